/*
 * Runs loops over files, folders, lines of a text file, INI entries and typed lists.
 * BeforeFirstIteration collects the whole list into items_ and passes its size to
 * SetIterationCount; GetCurrentValue then picks the entry for the current iteration, counted from
 * 1. The INI iterator differs in setting its variables itself during that call. A list that cannot
 * be built ends the loop by a false result or an EIteratorException. File and folder searches also
 * note a stop request in stop_, and a file set may be read again between iterations, which changes
 * the list while the loop runs.
 */
#include "PlugIns/FileAndMiscPackage/LWIterators.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWProjectFileSet.h"

#include "Platform/DirectoryTree.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StringList.h"
#include "Platform/TextLines.h"

#include <algorithm>
#include <filesystem>

namespace lw {
namespace {

// A folder search also reports the folder itself and its parent under these names; they must not
// become items.
bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Every entry of a search, in the search's order; stop ends it early.
template <class Visit>
void ForEachEntry(const std::string& pathWithMask, uint32_t mask, Visit visit) {
  TSearchRec rec;
  // A result other than 0 means that no entry was found, so there is nothing to visit or to close.
  if (FindFirst(pathWithMask, mask, rec) != 0) return;
  // FindFirst has already filled rec with the first entry, so the visit comes before the first
  // FindNext.
  do {
    if (!visit(rec)) break;
  } while (FindNext(rec) == 0);
  // Reached both at the end of the entries and after a visit has returned false.
  FindClose(rec);
}

// The case-insensitive membership the string list's IndexOf gives.
bool Holds(const std::vector<std::string>& list, const std::string& entry) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& e) { return SameText(e, entry); });
}

// The relative form of a file-set entry: its folder relative to the set's
// base folder, then its name ("./sub/a.txt", "../other/b.txt").
std::string RelativeEntry(const std::string& base, const std::string& file) {
  namespace fs = std::filesystem;
  // Both paths are normalized as text, without reading the disk, so that parts such as "x/../" do
  // not spoil the comparison of the two.
  fs::path folder = fs::path(NativePath(ExtractFilePath(file))).lexically_normal();
  fs::path root = fs::path(NativePath(IncludeTrailingPathDelimiter(base))).lexically_normal();
  std::string rel = folder.lexically_relative(root).generic_string();
  // A file directly in the base folder gives ".", which becomes "./", as in "./a.txt".
  if (rel.empty() || rel == ".") rel = "./";
  else {
    if (rel.back() != '/') rel += '/';
    // A path that climbs out of the base already starts with ".." and stays as it is; "sub/"
    // becomes "./sub/".
    if (rel.rfind("..", 0) != 0) rel = "./" + rel;
  }
  std::string result = rel + ExtractFileName(file);
  // Entries are limited to 260 bytes, cut at the end. Lists from a later refresh pass through the
  // same cut, so they still compare equal.
  return result.substr(0, 260);
}

}  // namespace

// ---------------------------------------------------------- File/Fileset

const TClassInfo& TCustomFileIterator::ClassInfo() {
  // This base adds no properties of its own; TFileIterator publishes the shared members. The
  // static local is built once, on the first call.
  static const TClassInfo info = DefineClass<TCustomFileIterator>(
      "TCustomFileIterator", "", &TLWBaseIterator::ClassInfo(), [](TClassBuilder<TCustomFileIterator>&) {});
  return info;
}

// Publishes the properties under the names used for them elsewhere. Those with accessors go
// through the setters, so assigning one of them may change another: setting Recurse to true also
// sets IncludeFilePath.
const TClassInfo& TFileIterator::ClassInfo() {
  using T = TFileIterator;
  static const TClassInfo info = DefineClass<T>(
      "TFileIterator", "action.file.iterator", &TCustomFileIterator::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("FileSpec", &T::FileSpec);
        c.Boolean("Recurse", &T::GetRecurse, &T::SetRecurse);
        c.Boolean("IncludeFilePath", &T::GetIncludeFilePath, &T::SetIncludeFilePath, true);
        c.Boolean("FindAnyFile", &T::FindAnyFile);
        c.Boolean("UseFileSet", &T::UseFileSet);
        c.String("FileSetName", &T::FileSetName);
        c.Boolean("FileSetRefreshBefore", &T::FileSetRefreshBefore, true);
        c.Boolean("FileSetRefreshAfterEach", &T::FileSetRefreshAfterEach);
        c.Boolean("StrictExtensionMatch", &T::StrictExtensionMatch);
        c.Boolean("IncludeRelativePath", &T::GetIncludeRelativePath, &T::SetIncludeRelativePath);
        c.Integer("IncludedAttributes", &T::IncludedAttributes, 2);
        c.Boolean("DirectoriesOnly", &T::GetDirectoriesOnly, &T::SetDirectoriesOnly).stored = false;
        // The count and index describe a running loop, so they have no setter and are not stored.
        c.Integer("FileCount", &T::GetFileCount, nullptr).stored = false;
        c.Integer("FileIndex", &T::GetFileIndex, nullptr).stored = false;
      });
  return info;
}

// Keeps the rule that recursion implies full paths. Through SetIncludeFilePath it also clears the
// relative path.
void TCustomFileIterator::SetRecurse(bool value) {
  recurse_ = value;
  if (value) SetIncludeFilePath(true);
}

// Turning the path off ends recursion, which depends on it. Turning it on clears the relative
// path, since an entry can take only one of the two forms.
void TCustomFileIterator::SetIncludeFilePath(bool value) {
  includeFilePath_ = value;
  if (!value) recurse_ = false;
  else includeRelativePath_ = false;
}

// Turning this on ends recursion too: SetIncludeFilePath(false) clears recurse_. Turning it off
// does not bring the full path back, so entries are then bare names.
void TCustomFileIterator::SetIncludeRelativePath(bool value) {
  includeRelativePath_ = value;
  if (value) SetIncludeFilePath(false);
}

std::string TCustomFileIterator::GetFormattedDescription() {
  if (UseFileSet) return "Iterate FileSet [ " + FileSetName + " ]";
  return GetActionName() + " [ " + FileSpec + " ]";
}

// Checks only the source in use, and goes on after an error so that several problems are reported
// at once.
bool TCustomFileIterator::Validate(ILWActionValidationError& errors) {
  bool ok = TLWBaseIterator::Validate(errors);
  auto add = [&](const char* name, const char* message) {
    errors.AddError(name, message);
    ok = false;
  };
  if (!UseFileSet && FileSpec.empty()) add("File Spec", "File Spec has not been set");
  if (UseFileSet && FileSetName.empty()) add("FileSet", "FileSet name has not been set");
  // The setters clear one flag when the other is turned on, so this catches only flags that were
  // set in another way.
  if (includeFilePath_ && includeRelativePath_)
    add("Include Path", "Can not include the path and relative path at the same time.");
  return ok;
}

void TCustomFileIterator::GetHiddenProperties(TStringVector& names) {
  TLWBaseIterator::GetHiddenProperties(names);
  names.insert(names.end(), {"FileIndex", "FileCount"});
}

void TCustomFileIterator::GetPropertyHelp(TStringVector& lines) {
  TLWBaseIterator::GetPropertyHelp(lines);
  lines.insert(lines.end(),
               {"FileSpec=File specification to use to find files (eg. c:\\temp\\*.pdf)",
                "Recurse=Recurse subdirectories", "IncludeFilePath=Include the file path when setting the variable",
                "FindAnyFile=Include hidden and system files in the search",
                "UseFileSet=Use a pre-defined FileSet instead of specifying a file specification",
                "FileSetName=The name of the pre-defined FileSet",
                "FileSetRefreshBefore=Refresh the FileSet contents before the first iteration",
                "FileSetRefreshAfterEach=Refresh the FileSet contents after each iteration"});
}

void TCustomFileIterator::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(),
               {"FileSpec=File Spec", "Recurse=Recurse", "IncludeFilePath=Include File Path",
                "FindAnyFile=Find Any File", "UseFileSet=Use FileSet", "FileSetName=FileSet Name",
                "FileSetRefreshBefore=Refresh FileSet Before", "FileSetRefreshAfterEach=Refresh FileSet After"});
}

// Latches a stop in stop_. The searches end early without a result of their own, and
// BeforeFirstIteration reads the flag afterwards to tell a stopped search from a finished one.
bool TCustomFileIterator::StopSignalled() {
  bool stopped = TLWBaseIterator::StopSignalled();
  if (stopped) stop_ = true;
  return stopped;
}

// Iterations count from 1 and items_ from 0. Before the first iteration, 0 - 1 becomes a huge
// size_t, which fails the range test and gives an empty string.
std::string TCustomFileIterator::GetCurrentValue() {
  size_t i = static_cast<size_t>(GetCurrentIteration() - 1);
  return i < items_.size() ? StripQuotes(items_[i]) : "";
}

// Fills items_ from the file set or from the file specification and reports its size. A stop
// returns false; a failure becomes an EIteratorException whose text names the stage that failed.
bool TCustomFileIterator::BeforeFirstIteration() {
  stop_ = false;
  std::string spec;
  try {
    spec = ExpandExpression(FileSpec, true);
  } catch (const std::exception& e) {
    throw EIteratorException(std::string("Error Setting File Spec : ") + e.what());
  }
  if (UseFileSet) {
    try {
      PopulateFileList_FileSet(false);
    } catch (const EIteratorException&) {
      // Passed on unchanged, so that a message such as the one for a file set that was not found
      // does not get the prefix added below.
      throw;
    } catch (const std::exception& e) {
      throw EIteratorException(std::string("Error while evaluating fileset : ") + e.what());
    }
    // stop_ shows a stop noted while the set was read; the call asks once more before the loop
    // begins.
    if (stop_ || StopSignalled()) return false;
    StartMessageGroup("FileSet " + FileSetName + " contents (" + std::to_string(items_.size()) + " files)");
    SendMessage(JoinStrings(items_, "\r\n"));
    EndMessageGroup();
    SetIterationCount(static_cast<int>(items_.size()));
    return true;
  }
  SendMessage("Searching for Files...");
  items_.clear();
  try {
    PopulateFileList_FileSpec(spec);
  } catch (const std::exception& e) {
    throw EIteratorException(std::string("Error while searching for files : ") + e.what());
  }
  // The search asks for a stop at each entry it visits, so reading the latched flag is enough
  // here.
  if (stop_) return false;
  SendMessage("Found " + std::to_string(items_.size()) + " Files.");
  if (!items_.empty()) SendMessage(JoinStrings(items_, "\r\n"));
  SetIterationCount(static_cast<int>(items_.size()));
  return true;
}

// Searches one folder or, with recurse_, the whole tree below it. The specification is split
// first: "c:\temp\*.pdf" gives the folder "c:\temp\", the pattern "*.pdf" and the extension
// ".pdf". The mask only decides what the search may report; the choice between files and
// directories is made again for each entry.
void TCustomFileIterator::PopulateFileList_FileSpec(const std::string& spec) {
  const uint32_t mask = FindAnyFile ? (IncludedAttributes == 0   ? 495u
                                       : IncludedAttributes == 1 ? 23u
                                                                 : 511u)
                                    : (IncludedAttributes == 0   ? 0u
                                       : IncludedAttributes == 1 ? 16u
                                                                 : 511u);
  const std::string folder = ExtractFilePath(spec);
  const std::string pattern = ExtractFileName(spec);
  const std::string specExt = ExtractFileExt(spec);

  // dir must be empty or end in a separator, as it is joined directly to the pattern and to the
  // names found. In the visit, returning true means go on to the next entry and false ends the
  // search of this folder.
  auto searchFolder = [&](const std::string& dir) {
    ForEachEntry(dir + pattern, mask, [&](const TSearchRec& rec) {
      if (stop_ || StopSignalled()) return false;
      if (IsDotEntry(rec.Name)) return true;
      // A Windows search for "*.htm" can also report "page.html". The strict test compares whole
      // extensions, ignoring case, and drops it.
      if (StrictExtensionMatch && !SameText(ExtractFileExt(rec.Name), specExt)) return true;
      const bool isDir = (rec.Attr & faDirectory) != 0;
      // With 0 directories are dropped and with 1 everything else is; with 2 neither test applies
      // and both kinds stay.
      if ((IncludedAttributes == 0 && isDir) || (IncludedAttributes == 1 && !isDir)) return true;
      items_.push_back(includeFilePath_ ? dir + rec.Name : rec.Name);
      return true;
    });
  };
  if (!recurse_) {
    searchFolder(folder);
    return;
  }
  // The folders of the tree in walk order (each before its subfolders);
  // links back up the tree are reported as loops and not entered.
  std::vector<std::string> folders = {folder};
  // A specification without a folder searches the current one. Only the walk uses the "."; the
  // results are built on the empty folder, giving "sub/a.txt" and not "./sub/a.txt".
  const std::string root = folder.empty() ? "." : folder;
  std::vector<std::string> skipped;
  // Results use the kind of separator found in the specification, while the walk reports relative
  // paths with '/'.
  const char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
  WalkTree(NativePath(root), [&](const TTreeEntry& entry) {
    if (stop_ || StopSignalled()) return false;
    if (!(entry.Attr & faDirectory) || entry.IsLoop) return true;
    // Returning true for a hidden folder does not keep the walk out of it, so its contents are
    // filtered here by prefix. The added "/" matters: skipping "a" drops "a/b" but not "ab/c".
    for (const std::string& s : skipped)
      if (entry.RelativePath.rfind(s + "/", 0) == 0) return true;
    // Without FindAnyFile a hidden or system folder is left out together with everything below it.
    if (!FindAnyFile && (entry.Attr & (faHidden | faSysFile))) {
      skipped.push_back(entry.RelativePath);
      return true;
    }
    std::string relative = entry.RelativePath;
    if (separator == '\\') std::replace(relative.begin(), relative.end(), '/', '\\');
    // With the folder "c:\temp\" the relative path "a/b" becomes "c:\temp\a\b\", ready to be
    // joined to the pattern.
    folders.push_back(IncludeTrailingPathDelimiter(folder + relative));
    return true;
  });
  // The pattern is applied only after the walk, folder by folder, so folders whose names do not
  // match it are still searched. The starting folder comes first.
  for (const std::string& dir : folders) {
    if (stop_) return;
    searchFolder(dir);
  }
}

// Reads the file set in two ways. Before the loop the result replaces items_; with refreshing set
// it is merged into the part of items_ that has not been iterated yet, so that the running loop
// keeps its place.
void TCustomFileIterator::PopulateFileList_FileSet(bool refreshing) {
  // Copied out because the file set is held only within the block below, while the text is still
  // needed after it.
  std::string text, base;
  {
    TAcquiredFileSet acquired(*this, FileSetName);
    ILWFileSet* fileSet = acquired.Get();
    if (!fileSet) throw EIteratorException("FileSet \"" + FileSetName + "\" not found.");
    // Each option governs its own moment: FileSetRefreshBefore the first read,
    // FileSetRefreshAfterEach the later ones. The refresh must come before the list is fetched, or
    // the old contents would be used.
    if ((!refreshing && FileSetRefreshBefore) || (refreshing && FileSetRefreshAfterEach)) {
      SendMessage("Refreshing fileset...");
      fileSet->RefreshFileSet(this);
    }
    text = fileSet->GetFileListText(2, "\r\n");
    base = fileSet->GetBaseFolder();
  }

  std::vector<std::string> lines = SplitLines(text);
  for (std::string& line : lines) {
    // The relative form is tested first, then the bare name. With only includeFilePath_ set the
    // line stays as the file set gave it.
    if (includeRelativePath_) line = RelativeEntry(base, line);
    else if (!includeFilePath_) line = ExtractFileName(line);
  }
  if (!refreshing) {
    items_ = lines;
    return;
  }
  // Entries below this index have had their turn and must stay, or later ones would move to other
  // iteration numbers. With the iteration at 2, the items a, b, c, d and a new list a, c, e, only
  // d is removed and e is added. The result is a, b, c, e, and iteration 3 still gets c.
  size_t from = static_cast<size_t>(std::max(0, GetCurrentIteration()));
  int removed = 0, added = 0;
  // Goes backwards so that an erase does not shift entries still to be checked.
  for (size_t i = items_.size(); i-- > from;) {
    if (!Holds(lines, items_[i])) {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      ++removed;
    }
  }
  for (const std::string& line : lines) {
    // Compared with the whole of items_, including entries already done, so a file that was
    // iterated is not queued a second time. New files go to the end.
    if (!Holds(items_, line)) {
      items_.push_back(line);
      ++added;
    }
  }
  if (removed > 0) SendMessage(std::to_string(removed) + " file(s) no longer appear in the fileset.");
  if (added > 0) SendMessage(std::to_string(added) + " new file(s) found in the fileset.");
  // The loop must learn the new length, or it would miss added files or run past the removed ones.
  SetIterationCount(static_cast<int>(items_.size()));
}

// This is what makes the list follow the disk during a loop; the refresh can lengthen or shorten
// the remaining part.
void TCustomFileIterator::AfterEachIteration() {
  TLWBaseIterator::AfterEachIteration();
  if (UseFileSet && FileSetRefreshAfterEach) PopulateFileList_FileSet(true);
}

// Later refreshes may have changed the list shown at the start, so the final one is sent as well.
// This has to happen before items_ is cleared.
void TCustomFileIterator::AfterLastIteration() {
  TLWBaseIterator::AfterLastIteration();
  if (FileSetRefreshAfterEach) {
    SendMessage("Final file list which was iterated (after all intermediate updates):");
    SendMessage(JoinStrings(items_, "\r\n"));
    SendMessage("(" + std::to_string(items_.size()) + " files.)");
  }
  items_.clear();
}

// ------------------------------------------------------------------ Folder

const TClassInfo& TFolderIterator::ClassInfo() {
  using T = TFolderIterator;
  // VariableName is offered as a property but not stored.
  static const TClassInfo info = DefineClass<T>(
      "TFolderIterator", "action.folder.iterator", &TLWBaseIterator::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("VariableName", &T::GetVariableName, &T::SetVariableName).stored = false;
        c.String("StartingFolder", &T::StartingFolder);
        c.Boolean("Recurse", &T::GetRecurse, &T::SetRecurse);
        c.Boolean("IncludeFolderPath", &T::GetIncludeFolderPath, &T::SetIncludeFolderPath, true);
        c.Boolean("IncludeHiddenSystem", &T::IncludeHiddenSystem);
      });
  return info;
}

// Same rule as for files: recursion implies the full path. SetIncludeFolderPath keeps it from the
// other side by ending recursion when the path is turned off.
void TFolderIterator::SetRecurse(bool value) {
  recurse_ = value;
  if (value) includeFolderPath_ = true;
}

void TFolderIterator::SetIncludeFolderPath(bool value) {
  includeFolderPath_ = value;
  if (!value) recurse_ = false;
}

// Tests only that a folder was entered. The text may hold an expression, which is not expanded
// until the loop starts.
bool TFolderIterator::Validate(ILWActionValidationError& errors) {
  bool ok = TLWBaseIterator::Validate(errors);
  if (StartingFolder.empty()) {
    errors.AddError("Starting Folder", "A starting folder has not been set");
    ok = false;
  }
  return ok;
}

void TFolderIterator::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(),
               {"VariableName=The name of the variable to set to the folder name for each iteration",
                "StartingFolder=Enter the root folder to begin the search from.",
                "Recurse=Select recurse to recurse into subfolders.",
                "IncludeHiddenSystem=Set this option to also include directories marked with the hidden and/or system "
                "attributes.",
                "IncludeFolderPath=If this property is set then the variable will be set to the complete path to the "
                "folder.  Eg. \"c:\\temp\\myfolder\", instead of just the folder name ie \"myfolder\""});
}

void TFolderIterator::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(), {"VariableName=Iterator Variable", "StartingFolder=Starting Folder", "Recurse=Recurse",
                             "IncludeFolderPath=Include Folder Path", "IncludeHiddenSystem=Include Hidden and System"});
}

// Latches the stop, so the search callbacks can test stop_ before asking again.
bool TFolderIterator::StopSignalled() {
  bool stopped = TLWBaseIterator::StopSignalled();
  if (stopped) stop_ = true;
  return stopped;
}

std::string TFolderIterator::GetCurrentValue() {
  size_t i = static_cast<size_t>(GetCurrentIteration() - 1);
  return i < items_.size() ? items_[i] : "";
}

// Expands the starting folder, collects the folders and reports their number. An expansion that
// fails returns false, whereas errors during the search leave as EIteratorException.
bool TFolderIterator::BeforeFirstIteration() {
  if (!TLWBaseIterator::BeforeFirstIteration()) return false;
  stop_ = false;
  std::string folder;
  if (!TryExpandExpression("Starting Folder", StartingFolder, folder, true)) return false;
  try {
    SendMessage("Searching for Folders...");
    items_.clear();
    PopulateFolderList(folder);
    StartMessageGroup("Found " + std::to_string(items_.size()) + " Folders");
    if (!items_.empty()) SendMessage(JoinStrings(items_, "\r\n"));
    EndMessageGroup();
    SetIterationCount(static_cast<int>(items_.size()));
    return true;
  } catch (const EIteratorException&) {
    // A stop during the search arrives here too, as the exception thrown by PopulateFolderList,
    // and keeps its own text.
    throw;
  } catch (const std::exception& e) {
    throw EIteratorException(std::string("Error while searching for folders : ") + e.what());
  }
}

// Lists the direct subfolders or, with recurse_, the whole tree. Unlike the file search, a stop is
// raised as an exception, which ends the search and BeforeFirstIteration together.
void TFolderIterator::PopulateFolderList(const std::string& folder) {
  const std::string root = IncludeTrailingPathDelimiter(folder);
  const char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
  if (!recurse_) {
    // The folder's own subfolders only: one search, the tree below is not read.
    ForEachEntry(root + "*.*", IncludeHiddenSystem ? 511u : 16u, [&](const TSearchRec& rec) {
      if (stop_ || StopSignalled()) throw EIteratorException("Stopping folder search.");
      // The search may report plain files as well, so the attribute is tested for each entry.
      if (!(rec.Attr & faDirectory) || IsDotEntry(rec.Name)) return true;
      // Removing the delimiter and adding the chosen one gives the same result for "c:\temp" and
      // "c:\temp\": "c:\temp\a".
      items_.push_back(includeFolderPath_ ? ExcludeTrailingPathDelimiter(root) + separator + rec.Name : rec.Name);
      return true;
    });
    return;
  }
  // Links back up the tree are reported as loops by the walk and not entered.
  std::vector<std::string> skipped;
  WalkTree(NativePath(root), [&](const TTreeEntry& entry) {
    if (stop_ || StopSignalled()) throw EIteratorException("Stopping folder search.");
    if (!(entry.Attr & faDirectory)) return true;
    for (const std::string& s : skipped)
      if (entry.RelativePath.rfind(s + "/", 0) == 0) return true;
    // A hidden or system folder is left out, and noting it in skipped drops everything below it by
    // the prefix test above.
    if (!IncludeHiddenSystem && (entry.Attr & (faHidden | faSysFile))) {
      skipped.push_back(entry.RelativePath);
      return true;
    }
    // A looping link is itself listed as a folder, but nothing below it is.
    if (entry.IsLoop) skipped.push_back(entry.RelativePath);
    std::string relative = entry.RelativePath;
    if (separator == '\\') std::replace(relative.begin(), relative.end(), '/', '\\');
    items_.push_back(includeFolderPath_ ? ExcludeTrailingPathDelimiter(root) + separator + relative : entry.Name);
    return true;
  });
}

// stop_ is reset as well as the list, so a stop in this run does not carry over.
void TFolderIterator::AfterLastIteration() {
  TLWBaseIterator::AfterLastIteration();
  items_.clear();
  stop_ = false;
}

// ------------------------------------------------------------ File contents

const TClassInfo& TReadTextFileIterator::ClassInfo() {
  using T = TReadTextFileIterator;
  static const TClassInfo info = DefineClass<T>(
      "TReadTextFileIterator", "action.textfile.iterator", &TLWBaseIterator::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("TextFileName", &T::TextFileName);
        c.String("VariableName", &T::GetVariableName, &T::SetVariableName).stored = false;
        // Line count and index belong to a running loop: no setter, not stored.
        c.Integer("LineCount", &T::GetLineCount, nullptr).stored = false;
        c.Integer("LineIndex", &T::GetLineIndex, nullptr).stored = false;
      });
  return info;
}

bool TReadTextFileIterator::Validate(ILWActionValidationError& errors) {
  bool ok = TLWBaseIterator::Validate(errors);
  if (TextFileName.empty()) {
    errors.AddError("Filename", "A filename has not been set");
    ok = false;
  }
  return ok;
}

void TReadTextFileIterator::GetHiddenProperties(TStringVector& names) {
  names.insert(names.end(), {"LineIndex", "LineCount", "VariableName"});
}

std::string TReadTextFileIterator::GetCurrentValue() {
  size_t i = static_cast<size_t>(GetCurrentIteration() - 1);
  return i < items_.size() ? items_[i] : "";
}

// Loads the whole file before the loop, so later changes to it are not seen by the iterations. An
// empty file gives a count of 0.
bool TReadTextFileIterator::BeforeFirstIteration() {
  if (!TLWBaseIterator::BeforeFirstIteration()) return false;
  try {
    SendMessage("Reading file...");
    items_.clear();
    std::string file;
    if (!TryExpandExpression("Filename", TextFileName, file, true)) return false;
    // A missing file is reported as an error and ends the loop with false, whereas the INI
    // iterator treats one as empty.
    if (!FileExists(file)) {
      SendMessage("File doesn't exist", stError);
      return false;
    }
    TStringList list;
    list.LoadFromFile(file);
    for (int i = 0; i < list.Count(); ++i) items_.push_back(list[i]);
    SendMessage("File contains " + std::to_string(items_.size()) + " lines");
    SetIterationCount(static_cast<int>(items_.size()));
    return true;
  } catch (const std::exception& e) {
    throw EIteratorException(std::string("Error while reading file : ") + e.what());
  }
}

// --------------------------------------------------------------------- INI

const TClassInfo& TIniFileIterator::ClassInfo() {
  using T = TIniFileIterator;
  // Item count and index are read-only and not stored, like those of the other iterators.
  static const TClassInfo info = DefineClass<T>(
      "TIniFileIterator", "action.inifile.iterator", &TLWBaseIterator::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("IniFilename", &T::IniFilename);
        c.Enum("IteratorMode", &T::IteratorMode, {"iiSections", "iiValues"}, iiSections);
        c.Variable("SectionsVar", &T::SectionsVar);
        c.String("SectionName", &T::SectionName);
        c.Variable("NameVariable", &T::NameVariable);
        c.Variable("ValueVariable", &T::ValueVariable);
        c.Integer("ItemCount", &T::GetItemCount, nullptr).stored = false;
        c.Integer("ItemIndex", &T::GetItemIndex, nullptr).stored = false;
        // The iterator sets its own variables; the loop variable is unused.
        TPropInfo& loopVariable = c.String("LWVariable", &T::GetLoopVariable, &T::SetLoopVariable);
        loopVariable.kind = TPropKind::VariableName;
        loopVariable.stored = false;
      });
  return info;
}

// Sections mode needs its variable; values mode needs at least one of the name and value
// variables, so either may be left empty.
bool TIniFileIterator::Validate(ILWActionValidationError& errors) {
  bool ok = TLWBaseIterator::Validate(errors);
  auto add = [&](const char* name, const char* message) {
    errors.AddError(name, message);
    ok = false;
  };
  if (IniFilename.empty()) add("Inifile", "An INI file has not been set");
  if (IteratorMode == iiSections && SectionsVar.empty())
    add("Sections Variable", "The Sections Variable has not been set");
  if (IteratorMode == iiValues && NameVariable.empty() && ValueVariable.empty())
    add("Variable", "Both Name variable and Values variable has not been set");
  return ok;
}

void TIniFileIterator::GetHiddenProperties(TStringVector& names) {
  names.insert(names.end(), {"ItemCount", "ItemIndex", "LWVariable"});
}

bool TIniFileIterator::BeforeFirstIteration() {
  // The same conditions as in Validate, tested again at run time: without a variable to fill, the
  // loop would have no effect.
  if (IteratorMode == iiSections && SectionsVar.empty()) throw EIteratorException("Sections Variable not set");
  if (IteratorMode == iiValues && NameVariable.empty() && ValueVariable.empty())
    throw EIteratorException("Name and Value variables not set");
  std::string file;
  // Outside the try block, so a failed expansion returns false and does not become an exception.
  if (!TryExpandExpression("Ini File", IniFilename, file, true)) return false;
  try {
    SendMessage("Searching for items...");
    items_.clear();
    // A section name that cannot be expanded gives false here. Throwing inside the try block lets
    // the handler below turn it into an EIteratorException with the usual prefix.
    if (!PopulateItemList(file)) throw std::runtime_error("Failed to populate list from Ini file.");
  } catch (const std::exception& e) {
    throw EIteratorException(std::string("Error while searching for items : ") + e.what());
  }
  SendMessage("Found " + std::to_string(items_.size()) + " Items");
  SetIterationCount(static_cast<int>(items_.size()));
  return true;
}

// A missing file reads as an empty one: no items, so the loop runs its
// children no time and succeeds.
bool TIniFileIterator::PopulateItemList(const std::string& iniFile) {
  TMemIniFile ini(iniFile);
  if (IteratorMode == iiSections) {
    items_ = ini.ReadSections();
    return true;
  }
  std::string section;
  if (!TryExpandExpression("Section Name", SectionName, section, true)) return false;
  // In this mode the items are "name=value" lines, which GetCurrentValue takes apart.
  items_ = ini.ReadSectionValues(section);
  return true;
}

// Works by side effect: it sets the variables chosen for the mode and returns an empty string, as
// the loop variable is not used. Calling it again for the same iteration sets the same variables
// again.
std::string TIniFileIterator::GetCurrentValue() {
  size_t i = static_cast<size_t>(GetCurrentIteration() - 1);
  if (i >= items_.size()) return "";
  const std::string& item = items_[i];
  auto set = [&](const std::string& name, const std::string& value) {
    // A refused value ends the loop with an exception, so the children do not run with an old
    // value.
    if (!SetVariable(name, value)) throw EIteratorException("Error Setting Variable: " + name + " refused the value");
  };
  if (IteratorMode == iiSections) {
    set(SectionsVar, item);
  } else {
    // Split at the first '=', so "Path=a=b" gives the name "Path" and the value "a=b". Without '='
    // the whole item is the name and the value is empty.
    size_t eq = item.find('=');
    if (!NameVariable.empty()) set(NameVariable, item.substr(0, eq));
    if (!ValueVariable.empty()) set(ValueVariable, eq == std::string::npos ? "" : item.substr(eq + 1));
  }
  return "";
}

// -------------------------------------------------------------------- List

const TClassInfo& TLWListIterator::ClassInfo() {
  using T = TLWListIterator;
  static const TClassInfo info =
      DefineClass<T>("TLWListIterator", "action.list.iterator", &TLWBaseIterator::ClassInfo(), [](TClassBuilder<T>& c) {
        c.List("ListOfItems", &T::ListOfItems);
        c.Boolean("SkipBlankLines", &T::SkipBlankLines, true);
        c.Enum("ListSeparator", &T::ListSeparator, {"lsCRLF", "lsTab", "lsCharacter"}, lsCRLF);
        c.String("SeparatorChar", &T::SeparatorChar, ",");
        c.Integer("ItemCount", &T::GetItemCount, nullptr).stored = false;
        c.Integer("ItemIndex", &T::GetItemIndex, nullptr).stored = false;
      });
  return info;
}

void TLWListIterator::GetHiddenProperties(TStringVector& names) {
  names.insert(names.end(), {"ItemIndex", "ItemCount"});
}

void TLWListIterator::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(),
               {"ListOfItems=The list of items to iterate over",
                "SkipBlankLines=Blank items will be skipped if this option is checked",
                "ListSeparator=The character that separates each item in the list",
                "SeparatorChar=The character that separates each item in the list if Separator property is set to "
                "IsCharacter"});
}

void TLWListIterator::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(), {"ListOfItems=Item List", "SkipBlankLines=Skip blank lines", "ListSeparator=Separator",
                             "SeparatorChar=Custom separator"});
}

std::string TLWListIterator::GetCurrentValue() {
  size_t i = static_cast<size_t>(GetCurrentIteration() - 1);
  return i < items_.size() ? items_[i] : "";
}

// Expands and splits the list, drops blanks if asked, and reports the count last so that it
// matches what is left.
bool TLWListIterator::BeforeFirstIteration() {
  if (!TLWBaseIterator::BeforeFirstIteration()) return false;
  SendMessage("Setting items...");
  items_.clear();
  try {
    if (!ExpandItemList()) throw std::runtime_error("Failed to expand list of items.");
  } catch (const std::exception& e) {
    throw EIteratorException(std::string("Error while searching for items : ") + e.what());
  }
  // ExpandItemList only collapses doubled line breaks in the text, which can leave a blank where
  // several followed each other. This pass removes the rest.
  if (SkipBlankLines) RemoveBlankLines();
  SendMessage("Found " + std::to_string(items_.size()) + " Items");
  SetIterationCount(static_cast<int>(items_.size()));
  return true;
}

// Turns the chosen separator into line breaks and lets TStringList do the splitting. With "," and
// the lines "a,b" and "c", the joined text "a,b", break, "c" has its break replaced by the marker
// and its comma by a break. The items are then "a" and "b", break, "c", once the marker is turned
// back.
bool TLWListIterator::ExpandItemList() {
  // Stands in for real line breaks while the separator is being turned into breaks. The text must
  // not contain it, as each occurrence becomes a line break at the end.
  static const std::string kMarker = "<@@--!!LWESCAPED!!--@@>";
  std::string text;
  for (const std::string& line : ListOfItems) text += line + "\r\n";
  // The text is expanded as a whole and before splitting, so a variable that holds several lines
  // or separators yields several items.
  if (!TryExpandExpression("Item List", text, text, false)) return false;
  // Removes the break added after the last line, which would otherwise stay attached to the last
  // item when another separator is used.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
  if (ListSeparator != lsCRLF) {
    // Has to come before the separator is replaced; afterwards the two kinds of break could not be
    // told apart.
    text = ReplaceAll(text, "\r\n", kMarker);
    if (ListSeparator == lsTab) {
      text = ReplaceAll(text, "\t", "\r\n");
    } else {
      std::string separator;
      if (!TryExpandExpression("Custom Separator", SeparatorChar, separator, true)) return false;
      text = ReplaceAll(text, separator, "\r\n");
    }
  }
  if (SkipBlankLines) {
    text = ReplaceAll(text, "\r\n\r\n", "\r\n");
    // A leading break would make the first item blank.
    if (text.rfind("\r\n", 0) == 0) text.erase(0, 2);
  }
  TStringList list;
  list.SetText(text);
  for (int i = 0; i < list.Count(); ++i) {
    std::string item = list[i];
    // Gives items their original line breaks back, so one item can span several lines.
    if (ListSeparator != lsCRLF) item = ReplaceAll(item, kMarker, "\r\n");
    items_.push_back(item);
  }
  return true;
}

// Removes only empty items; one made of spaces stays. Going backwards keeps the remaining indexes
// valid after an erase.
void TLWListIterator::RemoveBlankLines() {
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].empty()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace lw
