/*
 * Builds the file system image for a disc burn from a list of files or selections, and turns codes
 * for media types, write steps, media states and errors into text. CreateMediaFileSystem hands its
 * parameters to a TImageBuild, which sets up the image, imports earlier sessions if there are any,
 * adds the files, creates the result and checks its size. The parameters carry input and output
 * alike: stream, block size and block count are written back only once the whole build has
 * succeeded. Action has to be set throughout, since messages and expression expansion go through
 * it. The Aborting flag is polled between files and steps, and FailIfFilesMissing decides whether
 * a file that cannot be added ends the build or is only logged.
 */
#include "PlugIns/CDBurner/LWIMAPI2Utils.h"

#include "Forms/LWFileSelections.h"
#include "Host/Action.h"
#include "Platform/AtomicFile.h"
#include "Platform/DirectoryTree.h"
#include "Platform/Disc/DiscStreams.h"
#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileMask.h"
#include "Platform/FileSystem.h"
#include "Platform/FileTimes.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"

#include <algorithm>
#include <cstdio>

namespace lw {

using disc::EDiscError;

// Lets go of the action, the recorder, the image stream and the session interfaces; the file list
// and the options stay as they are. After this the Send methods and TryExpandExpression have no
// Action to call, so it belongs after the last message.
void TCreateFileSystemParams::Cleanup() {
  Action = nullptr;
  recorder.reset();
  DataStream.reset();
  MultiSessionInterfaces.reset();
}

void TCreateFileSystemParams::SendMessage(const std::string& text, int tag) const {
  Action->SendMessage(text, static_cast<TStatusTag>(tag));
}

void TCreateFileSystemParams::SendProgress(const std::string& text, int percent) const {
  Action->SendProgress(text, percent);
}

// Passes the request on to Action, whose parameter order differs: the result comes before the
// required flag. The builder treats a false answer as the end of the build.
bool TCreateFileSystemParams::TryExpandExpression(const std::string& caption, const std::string& text, bool required,
                                                  std::string& expanded) const {
  return Action->TryExpandExpression(caption, text, expanded, required);
}

// Logs the messages in order and answers whether the image is complete. Only an Error makes the
// answer false; warnings are logged and let the build go on, and an empty list answers true.
bool TCreateFileSystemParams::ReportImageMessages(const std::vector<disc::TImageMessage>& messages) const {
  bool complete = true;
  for (const disc::TImageMessage& message : messages) {
    SendMessage(message.text, message.kind == disc::TImageMessage::Warning ? stWarning : stError);
    if (message.kind == disc::TImageMessage::Error) complete = false;
  }
  return complete;
}

namespace {

// Typed as 64 bits so that a size limit multiplied by it is computed in 64 bits too.
constexpr int64_t kMegabyte = 1048576;

// One build: the image, the folders made in it, the folder prepared last.
class TImageBuild {
 public:
  // Keeps a reference, not a copy: the parameters must outlive the build, and its results are
  // written straight into them.
  explicit TImageBuild(TCreateFileSystemParams& p) : p_(p) {}

  bool Run();

 private:
  bool Build();
  // Sends its message each time it finds the flag set, so a caller should return at once on true
  // rather than ask again.
  bool Aborted() {
    if (!p_.Aborting) return false;
    p_.SendMessage("Aborting.", stError);
    return true;
  }
  bool AddDirectoryChain(const std::string& path);
  bool AddFileToImage(const std::string& file, const std::string& folder);
  bool AddFolderToImage(const std::string& imageFolder, const std::string& sourceFolder, const std::string& mask,
                        bool recurse, uint32_t attributes);
  bool SetBootImage();
  bool AddFileSet();
  bool AddSelections();
  bool MissingFile(const std::string& name);  // false when the build must end
  // A file entry whose path is a folder: a file entry names one file, so the
  // folder is not added; treated as a missing file, under its own text.
  bool FolderGivenAsFile(const std::string& name);  // false when the build must end

  TCreateFileSystemParams& p_;
  disc::TFileSystemImage image_;
  // Image paths that AddDirectoryChain has already handled, without a leading backslash. Folders
  // that came in from an earlier session are not listed here; they show up as duplicate names when
  // they are added.
  std::set<std::string> folders_;
  std::string lastFolder_;
};

// "\" for folder separators inside the image, whatever the source used.
std::string ImagePath(const std::string& path) { return ReplaceAll(path, "/", "\\"); }

// The answer says whether the build may go on, not whether the file was found: false after an
// error when FailIfFilesMissing is set, true after a warning otherwise.
bool TImageBuild::MissingFile(const std::string& name) {
  if (p_.FailIfFilesMissing) {
    p_.SendMessage("Error: " + name + " does not exist", stError);
    return false;
  }
  p_.SendMessage("Warning: " + name + " does not exist", stWarning);
  return true;
}

bool TImageBuild::FolderGivenAsFile(const std::string& name) {
  const std::string text = name + " is a folder, not a file (a folder is added by a folder selection)";
  if (p_.FailIfFilesMissing) {
    p_.SendMessage("Error: " + text, stError);
    return false;
  }
  p_.SendMessage("Warning: " + text, stWarning);
  return true;
}

// Creates every level of an image path from the top down, because a folder needs its parent first.
// For "A\B\C" it adds "A", then "A\B", then "A\B\C". An empty path stands for the image root: the
// loop does not run and the answer is true.
bool TImageBuild::AddDirectoryChain(const std::string& path) {
  if (folders_.count(path)) return true;
  std::string rest = path;
  // Paths built below the root start with a backslash, such as "\Sub". Without this step the first
  // component would be empty.
  if (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
  std::string prefix, component;
  // A level that exists already is no error: the chain goes on below it.
  auto addDirectory = [this](const std::string& folder) {
    try {
      image_.Root().AddDirectory(folder);
    } catch (const EDiscError& e) {
      // Only the duplicate name is swallowed. Any other library error is thrown again and reaches
      // the handlers around the loop, which log it and answer false.
      if (e.Code() != disc::kImageDupName) throw;
    }
  };
  try {
    while (!rest.empty()) {
      size_t slash = rest.find('\\');
      // On the last level there is no slash, and substr with npos takes all that remains; rest
      // then becomes empty and ends the loop.
      component = rest.substr(0, slash);
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
      if (!prefix.empty()) {
        std::string full = prefix + "\\" + component;
        folders_.insert(full);
        addDirectory(full);
      } else if (!component.empty() && !folders_.count(component)) {
        folders_.insert(component);
        addDirectory(component);
      }
      prefix = prefix.empty() ? component : prefix + "\\" + component;
    }
  } catch (const EDiscError& e) {
    p_.SendMessage(std::string("Error : ") + e.what(), stError);
    return false;
  } catch (const std::exception& e) {
    p_.SendMessage(std::string("Error in Force Directories  : ") + e.what() + "\r\nsDir = [" + component +
                       "]\r\nsFullPath = [" + rest + "]\r\nsRoot = [" + prefix + "]",
                   stError);
    return false;
  }
  return true;
}

// Adds one file under its own name to an image folder, where an empty folder means the root. A
// file that cannot be opened gives a warning and false, and the caller decides whether that ends
// the build. Exceptions from the library are not caught here; they pass up through Run.
bool TImageBuild::AddFileToImage(const std::string& file, const std::string& folder) {
  uint32_t code = 0;
  auto stream = disc::TFileReadStream::Open(NativePath(file), code);
  if (!stream) {
    // Always reported: a file left out of the image is never silent.
    p_.SendMessage("Failed to Add: " + file + " to : " + folder + " (" + SysErrorMessage(code & 0xFFFF) + ")",
                   stWarning);
    return false;
  }
  // Folder "Docs" and file "C:\Data\a.txt" give "Docs\a.txt"; an empty folder gives "\a.txt".
  std::string path = ImagePath(ExcludeTrailingPathDelimiter(folder)) + "\\" + ExtractFileName(file);
  image_.Root().AddFile(path, *stream);
  // The times are set on the image's own entry, looked up by path, so the file has to be added
  // first. If the source times cannot be read, the entry keeps the times it has and the file still
  // counts as added.
  if (p_.PreserveFileDateTime) {
    TFileTimes times;
    if (GetFileTimes(NativePath(file), times)) {
      disc::TFsiItem item = image_.Root().Item(path);
      item.SetLastAccessedTime(times.LastAccess);
      item.SetLastModifiedTime(times.LastWrite);
      item.SetCreationTime(times.Creation);
    }
  }
  stream.reset();
  if (p_.ReportFilesAdded) p_.SendMessage("Added: " + file + " to : " + folder, stInfo);
  return true;
}

// The walk adds each folder's subfolders before its own files: the files
// of a folder wait until the walk leaves it.
bool TImageBuild::AddFolderToImage(const std::string& imageFolder, const std::string& sourceFolder,
                                   const std::string& mask, bool recurse, uint32_t attributes) {
  if (!AddDirectoryChain(imageFolder)) return false;
  // Of the attributes passed in, only the hidden bit is used: it lets in both hidden files and
  // hidden folders.
  const bool withHidden = (attributes & faHidden) != 0;
  // A file that cannot be added is reported and the walk goes on; the
  // folder then does not answer success.
  bool allAdded = true;
  // Remembers that an abort was already reported inside the walk, so that the check after the walk
  // does not send the message a second time.
  bool aborted = false;
  auto imageFolderOf = [&](const std::string& relative) {
    return relative.empty() ? imageFolder : imageFolder + "\\" + ImagePath(relative);
  };
  // The files waiting in each folder of the walk's current path, by depth
  // below the source folder (0: its own files).
  struct TFolderFiles {
    std::string relative;
    std::vector<std::string> files;
  };
  std::vector<TFolderFiles> levels(1);
  auto addFiles = [&](TFolderFiles& level) {
    // For the root the image folder is empty, so a subfolder "a" becomes "\a"; AddDirectoryChain
    // drops that leading backslash.
    const std::string folder = imageFolderOf(level.relative);
    for (const std::string& file : level.files) {
      // Source folder and relative path are joined as they are, so the source folder must end with
      // a path delimiter. AddSelections sees to that.
      if (!AddFileToImage(sourceFolder + file, folder)) allAdded = false;
      if (Aborted()) {
        aborted = true;
        return false;
      }
    }
    // Emptied once added, so that the same files cannot be added again from this slot.
    level.files.clear();
    return true;
  };
  TTreeVisitor visitor;
  visitor.Visit = [&](const TTreeEntry& entry) {
    // Asked for every entry, so that an abort also takes effect in large folders where no file
    // matches the mask.
    if (Aborted()) {
      aborted = true;
      return TWalkStep::Stop;
    }
    // Checked before files and folders are told apart, so it keeps out both.
    if (IsPendingFileName(entry.Name)) return TWalkStep::SkipFolder;
    if (entry.Attr & faDirectory) {
      // Hidden folders only with hidden files, system folders never; a link
      // to a folder on the current path is a loop.
      if (!recurse || entry.IsLoop || (entry.Attr & faSysFile) || (!withHidden && (entry.Attr & faHidden)))
        return TWalkStep::SkipFolder;
      // The folder is made before any of its files are looked at. A folder in which nothing
      // matches the mask therefore still appears in the image, empty.
      if (!AddDirectoryChain(imageFolderOf(entry.RelativePath))) {
        allAdded = false;
        return TWalkStep::SkipFolder;
      }
      // A folder at depth 0 keeps its files in slot 1, because slot 0 belongs to the source folder
      // itself. For "a\b.txt", "a" has depth 0 and fills slot 1, "b.txt" has depth 1 and waits
      // there, and leaving "a" adds it.
      const size_t below = static_cast<size_t>(entry.Depth) + 1;
      if (levels.size() <= below) levels.resize(below + 1);
      // Sibling folders share a slot, so it is overwritten with the new folder's path and an empty
      // list.
      levels[below] = {entry.RelativePath, {}};
      return TWalkStep::Continue;
    }
    // The mask is tested against file names only; it does not keep the walk out of a folder.
    if ((withHidden || !(entry.Attr & faHidden)) && MatchesMask(entry.Name, mask))
      levels[static_cast<size_t>(entry.Depth)].files.push_back(entry.RelativePath);
    return TWalkStep::Continue;
  };
  visitor.Leave = [&](const TTreeEntry& entry) { return addFiles(levels[static_cast<size_t>(entry.Depth) + 1]); };
  // A source folder that cannot be read adds nothing.
  WalkTree(sourceFolder, visitor);
  if (aborted) return false;
  if (Aborted()) return false;
  // The walk does not leave the source folder through the visitor, so the files lying directly in
  // it are added here, last of all.
  if (!addFiles(levels[0])) return false;
  return allAdded;
}

// Opens the boot image only to find out whether it can be read, which gives a clear system message
// before the library is involved. What the image receives is the path, not this stream.
bool TImageBuild::SetBootImage() {
  disc::TBootOptions options;
  options.manufacturer = "Loomwright";
  options.emulation = 0;
  options.platformId = 0;
  p_.SendMessage("Opening boot image", stInfo);
  uint32_t code = 0;
  std::string file = NativePath(p_.BootImageFile);
  auto stream = disc::TFileReadStream::Open(file, code);
  if (!stream) {
    // Only the low 16 bits are looked up: 0x80070005, for instance, is looked up as 5.
    p_.SendMessage(SysErrorMessage(code & 0xFFFF), stError);
    return false;
  }
  p_.SendMessage("Assigning boot image", stInfo);
  options.bootImageFile = file;
  image_.SetBootImageOptions(options);
  return true;
}

// Treats each list entry as a plain file name and derives its image folder from its source path.
// With the base "C:\Data\", the file "C:\Data\Sub\x.txt" goes to "Sub".
bool TImageBuild::AddFileSet() {
  for (const std::string& name : p_.FileList) {
    if (Aborted()) return false;
    std::string folder = ExtractFilePath(name);
    size_t at = PosText(p_.FileSetBaseDir, folder);
    if (!p_.FileSetBaseDir.empty() && at != std::string::npos) folder.erase(at, p_.FileSetBaseDir.size());
    folder = ImagePath(ExcludeTrailingPathDelimiter(folder));
    // A path that still has its drive loses the first three characters: without a base directory
    // "C:\Data\Sub" becomes "Data\Sub". This has to follow the removal of the base, which is
    // compared with the full path.
    if (folder.size() > 1 && folder[1] == ':') folder.erase(0, std::min<size_t>(3, folder.size()));
    if (FileExists(name)) {
      // Files that follow one another from the same folder need the chain only once. An empty
      // folder is the image root, which needs no creating.
      if (!folder.empty() && folder != lastFolder_) {
        if (AddDirectoryChain(folder)) lastFolder_ = folder;
        else if (p_.ReportFilesAdded) p_.SendMessage("Failed to create Directory : " + folder, stInfo);
      }
      // AddFileToImage has already logged the reason, so nothing more is sent before the build
      // ends.
      if (!AddFileToImage(name, folder) && p_.FailIfFilesMissing) return false;
    } else if (p_.FailIfFilesMissing) {
      p_.SendMessage("Error : " + name + " does not exist", stError);
      return false;
    } else {
      p_.SendMessage("Warning: " + name + " does not exist", stWarning);
    }
  }
  return true;
}

// Handles three kinds of entry: a folder searched by regular expression, a folder walked with a
// file mask, and a single file. Paths and destinations are expanded first, and an expansion that
// fails ends the build whatever FailIfFilesMissing says. A destination of "\" means the image root
// and is passed on as an empty folder.
bool TImageBuild::AddSelections() {
  TFileSelectionList list(p_.FileList);
  for (int i = 0; i < list.GetSelectionCount(); ++i) {
    if (Aborted()) return false;
    TFileSelection& sel = list.GetSelectionAtIndex(i);
    if (sel.IsFolder() && sel.IsRegExpr()) {
      std::string path, pattern;
      if (!p_.TryExpandExpression("Path", sel.Path(), false, path)) return false;
      if (!p_.TryExpandExpression("Regular Expression", sel.GetRegExprPattern(), false, pattern)) return false;
      TStringList files;
      try {
        // The search gathers the complete list before the first file is added. An exception from
        // it ends the build even when missing files are allowed.
        TFileSelection::ProcessFolder(files, path, pattern, sel.Recurse(), sel.IsRegExpr(), p_.IncludeHiddenFiles);
      } catch (const std::exception& e) {
        p_.SendMessage(std::string("Error processing folder: ") + e.what(), stError);
        return false;
      }
      for (int k = 0; k < files.Count(); ++k) {
        if (Aborted()) return false;
        std::string dest, file, selPath;
        if (!p_.TryExpandExpression("Destination", sel.Destination(), false, dest)) return false;
        if (!p_.TryExpandExpression("file", files[k], false, file)) return false;
        if (!p_.TryExpandExpression("path", sel.Path(), false, selPath)) return false;
        if (FileExists(file)) {
          if (dest != "\\" && dest != lastFolder_) {
            if (!AddDirectoryChain(dest) && p_.ReportFilesAdded)
              p_.SendMessage("Failed to create Directory : " + dest, stInfo);
          }
          // All matches of a regular expression selection go directly into the destination under
          // their bare file names; their subfolders are not rebuilt, unlike in a mask selection.
          if (!AddFileToImage(file, dest == "\\" ? "" : dest) && p_.FailIfFilesMissing) return false;
        } else if (!MissingFile(file)) {
          return false;
        }
      }
    } else if (sel.IsFolder()) {
      std::string dest, pattern, folder;
      if (!p_.TryExpandExpression("Destination", sel.Destination(), false, dest)) return false;
      std::string rawPattern = sel.GetRegExprPattern();
      // A folder selection without a pattern takes "*.*" as its mask.
      if (!p_.TryExpandExpression("RegExpr", rawPattern.empty() ? "*.*" : rawPattern, false, pattern)) return false;
      if (!p_.TryExpandExpression("Path", sel.Path(), false, folder)) return false;
      // Tested before the walk, because a source folder that cannot be read would simply add
      // nothing and go unnoticed.
      if (!DirectoryExists(folder)) {
        if (!MissingFile(folder)) return false;
        continue;
      }
      if (folder != lastFolder_) {
        if (!AddDirectoryChain(dest) && p_.ReportFilesAdded)
          p_.SendMessage("Failed to create Directory : " + dest, stInfo);
        lastFolder_ = folder;
      }
      // Hidden files are left out by clearing their bit, which AddFolderToImage reads back.
      uint32_t attributes = p_.IncludeHiddenFiles ? faAnyFile : (faAnyFile & ~faHidden);
      std::string source = IncludeTrailingPathDelimiter(folder);
      std::string imageFolder = dest == "\\" ? "" : dest;
      bool added = AddFolderToImage(imageFolder, source, pattern, sel.Recurse(), attributes);
      if (p_.ReportFilesAdded) p_.SendMessage("Added FileSpec : " + source + pattern, stInfo);
      // An abort also makes the result false, but it is not a failure to add. It is left to the
      // next abort check, in this loop or in Build, so that no misleading error is logged.
      if (!added && !p_.Aborting && p_.FailIfFilesMissing) {
        p_.SendMessage("Error: not every file of " + source + pattern + " could be added", stError);
        return false;
      }
    } else {
      std::string dest, file;
      if (!p_.TryExpandExpression("Destination", sel.Destination(), false, dest)) return false;
      if (!p_.TryExpandExpression("Path", sel.Path(), false, file)) return false;
      if (FileExists(file)) {
        if (dest != "\\" && !AddDirectoryChain(dest) && p_.ReportFilesAdded)
          p_.SendMessage("Error : Failed to create Directory : " + dest, stInfo);
        std::string folder = dest == "\\" ? "" : dest;
        if (AddFileToImage(file, folder)) {
          if (p_.ReportFilesAdded) p_.SendMessage("Added File: " + file + " to : " + dest, stInfo);
        } else {
          p_.SendMessage("Failed to add File: " + file + " to : " + dest, stWarning);
          if (p_.FailIfFilesMissing) return false;
        }
      } else if (DirectoryExists(file) ? !FolderGivenAsFile(file) : !MissingFile(file)) {
        return false;
      }
    }
  }
  return true;
}

// The library's messages reach the log whatever ends the build.
bool TImageBuild::Run() {
  try {
    const bool built = Build();
    // A successful build has already logged its messages after creating the result, so only a
    // failed one may have some left. The answer is ignored, as the build has failed anyway.
    if (!built) p_.ReportImageMessages(image_.TakeMessages());
    return built;
  } catch (...) {
    p_.ReportImageMessages(image_.TakeMessages());
    // The exception goes on to the caller of CreateMediaFileSystem, which must be ready for it.
    throw;
  }
}

// The order matters: media limits, volume name and file systems are set first, then earlier
// sessions are imported, and only then are new files added, so that they join the folders already
// on the disc. Each step that fails returns false before any result is stored.
bool TImageBuild::Build() {
  // With a recorder the limits come from the device; without one the image takes the defaults for
  // a plain disk.
  if (p_.recorder) image_.SetMaxMediaBlocksFromDevice(*p_.recorder);
  else image_.ChooseImageDefaultsForMediaType(disc::mtDisk);
  image_.SetFreeMediaBlocks(0);
  image_.SetVolumeName(p_.VolumeName);
  image_.SetFileSystemsToCreate(p_.FileSystems);
  if (!p_.BootImageFile.empty() && !SetBootImage()) return false;
  if (p_.MultiSessionInterfaces) {
    p_.SendMessage("Importing previous sessions...", stInfo);
    image_.SetMultisessionInterfaces(p_.MultiSessionInterfaces);
    image_.ImportFileSystem();
    // Warnings from the import are only logged; an error stops here, before files are added to an
    // incomplete earlier session.
    if (!p_.ReportImageMessages(image_.TakeMessages())) return false;
    p_.SendMessage("Importing previous sessions...done", stInfo);
  }
  if (!(p_.UseFileSet ? AddFileSet() : AddSelections())) return false;
  if (Aborted()) return false;
  disc::TFileSystemImageResult result = image_.CreateResultImage();
  // What the library left out of a tree fails the image here.
  if (!p_.ReportImageMessages(image_.TakeMessages())) return false;
  // The cast makes the product 64 bits wide, as images can exceed 4 GB. For example, 358400 blocks
  // of 2048 bytes are 734003200 bytes, exactly 700 MB.
  int64_t size = result.TotalBlocks * static_cast<int64_t>(result.BlockSize);
  // MaxImageSize is in megabytes of 1048576 bytes. An image of exactly the limit passes; one block
  // more fails.
  if (p_.FailIfImageTooBig && size > p_.MaxImageSize * kMegabyte) {
    p_.SendMessage("Image Size is too big : " + std::to_string(size / kMegabyte) + "MB - Max set at " +
                       std::to_string(p_.MaxImageSize) + "MB",
                   stError);
    return false;
  }
  if (Aborted()) return false;
  // Whole-number division rounds down: 1048576 bytes show as 1024KB, and one and a half megabytes
  // as 1MB.
  if (size <= kMegabyte) p_.SendMessage("Image Size is : " + std::to_string(size / 1024) + "KB", stInfo);
  else p_.SendMessage("Image Size is : " + std::to_string(size / kMegabyte) + "MB", stInfo);
  // Reached only after the last check, so a failed or aborted build leaves these three fields as
  // they were.
  p_.BlockSize = result.BlockSize;
  p_.TotalBlocks = result.TotalBlocks;
  p_.DataStream = result.ImageStream;
  return true;
}

}  // namespace

// An empty list is refused before an image is made. A true answer means that the parameters now
// hold the stream and its block figures.
bool TIMAPI2Utils::CreateMediaFileSystem(TCreateFileSystemParams& params) {
  if (params.FileList.empty()) {
    params.SendMessage("No files selected to burn!", stError);
    return false;
  }
  TImageBuild build(params);
  return build.Run();
}

// The type is the index into the table, so the order of the names is fixed: 2 gives "CD-R", 12
// gives "Disk". Values outside the table get the first name.
std::string TIMAPI2Utils::GetMediaTypeString(int type) {
  static const char* const names[] = {"Unknown Media Type",
                                      "CD-ROM",
                                      "CD-R",
                                      "CD-RW",
                                      "DVD ROM",
                                      "DVD-RAM",
                                      "DVD+R",
                                      "DVD+RW",
                                      "DVD+R Dual Layer",
                                      "DVD-R",
                                      "DVD-RW",
                                      "DVD-R Dual Layer",
                                      "Disk",
                                      "DVD+RW DL",
                                      "HD DVD-ROM",
                                      "HD DVD-R",
                                      "HD DVD-RAM",
                                      "Blu-ray DVD (BD-ROM)",
                                      "Blu-ray media",
                                      "Blu-ray Rewritable media"};
  if (type < 0 || type >= static_cast<int>(std::size(names))) return names[0];
  return names[type];
}

// Also an index into a table, but a value outside it gives an empty string rather than a name.
std::string TIMAPI2Utils::FormatDataWriteActionToString(int action) {
  static const char* const names[] = {"Validating Media",  "Formatting Media", "Initializing Hardware",
                                      "Calibrating Power", "Writing Data",     "Finalization",
                                      "Completed",         "Verifying"};
  if (action < 0 || action >= static_cast<int>(std::size(names))) return "";
  return names[action];
}

// Compares the whole value and does not take bits apart: 2 is "Blank" and 4 is "Appendable", but
// 6, both together, falls to the default. The two mask entries are sums of bits, 15 being 1 + 2 +
// 4 + 8.
std::string TIMAPI2Utils::MediaStateToString(int state) {
  switch (state) {
    case 0: return "Unknown";
    case 1: return "Randomly Writable";
    case 2: return "Blank";
    case 4: return "Appendable";
    case 8: return "Final Session";
    case 15: return "InformationalMask";
    case 1024: return "DAMAGED";
    case 2048: return "Erase Required";
    case 4096: return "Non Empty_Session";
    case 8192: return "Write Protected";
    case 16384: return "Finalized";
    case 32768: return "Unsupported Media";
    case 64512: return "Unsupported Mask";
    default: return "Unknown media state";
  }
}

// Codes without a description are shown as eight hex digits, padded with zeros: 5 becomes "Unknown
// Error : 0x00000005". The buffer of 16 has ample room for the digits and the closing zero.
std::string TIMAPI2Utils::GetIMAPIErrorString(uint32_t code) {
  std::string text;
  if (disc::DiscErrorDescription(code, text)) return text;
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(code));
  return std::string("Unknown Error : 0x") + hex;
}

// Any level other than quick or full gives 0.
int TIMAPI2Utils::GetBurnVerificationLevel(int level) { return level == bvlQuick ? 1 : level == bvlFull ? 2 : 0; }

}  // namespace lw
