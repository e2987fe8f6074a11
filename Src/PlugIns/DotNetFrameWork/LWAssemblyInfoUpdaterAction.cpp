/*
 * Expands the selection into a list of files, then runs each one through a single AssemblyInfo
 * reader that calls back into this action. For every file the attribute lines and property set
 * versions are queued first, and ProcessFile then applies them, with the callbacks handing the
 * file and its entries to the build scripts. The list in files_ lasts for one run only. The first
 * failure ends the run, and files handled before it keep their changes.
 */
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterAction.h"

#include "Platform/FileAttributes.h"
#include "Platform/FileSearch.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <stdexcept>

namespace lw {

namespace {

const char kOnProcessFile[] = "OnProcessFile";
const char kOnProcessEntry[] = "OnProcessEntry";

// The value of an attribute line without the quotes around it.
std::string WithoutSurroundingQuotes(const std::string& value) {
  // Only the first character decides whether the value counts as quoted. The closing quote is
  // dropped only if it is the same character, so "1.0" in double quotes gives 1.0, while a lone
  // quote gives an empty string.
  if (value.empty() || (value[0] != '"' && value[0] != '\'')) return value;
  std::string inner = value.substr(1);
  if (!inner.empty() && inner.back() == value[0]) inner.pop_back();
  return inner;
}

// A project property set, given back to the project on every road.
class TPropertySetLookup {
 public:
  TPropertySetLookup(IProjectObjectService& service, const std::string& name) : service_(service) {
    object_ = service_.AcquireProjectObject(name, kPropertySetObject);
    // The cast yields null both when nothing was acquired and when the object is not a property
    // set, so callers need to test only Set().
    set_ = dynamic_cast<ILWPropertySet*>(object_.get());
  }
  ~TPropertySetLookup() {
    // The release depends on object_ and not on set_, so an object of the wrong type is given back
    // too.
    if (object_) service_.ReleaseProjectObject(object_);
  }
  // A copy would release the same object a second time.
  TPropertySetLookup(const TPropertySetLookup&) = delete;
  TPropertySetLookup& operator=(const TPropertySetLookup&) = delete;
  ILWPropertySet* Set() const { return set_; }

 private:
  IProjectObjectService& service_;
  std::shared_ptr<ILWProjectObject> object_;
  ILWPropertySet* set_ = nullptr;
};

// The version a property set holds under prefix + "MajorVersion" and the
// three names after it, joined with "."; a missing number reads as 0.
std::string VersionOf(const ILWPropertySet& set, const std::string& prefix) {
  std::string version;
  // The order of the names is the order of the numbers. With 2 and 1 in the first two, an empty
  // build number and no revision, the result is 2.1.0.0. The prefix "File" reads FileMajorVersion
  // and its companions instead.
  for (const char* part : {"MajorVersion", "MinorVersion", "BuildVersion", "RevisionVersion"}) {
    std::string value;
    if (!set.GetValue(prefix + part, value) || value.empty()) value = "0";
    version += (version.empty() ? "" : ".") + value;
  }
  return version;
}

}  // namespace

TLWAssemblyInfoUpdaterAction::TLWAssemblyInfoUpdaterAction() {
  // The events are registered under the same constants that the callbacks later use to look up
  // their scripts.
  AddScript(kOnProcessFile);
  AddScript(kOnProcessEntry);
  SetCanTerminate(true);
}

const TClassInfo& TLWAssemblyInfoUpdaterAction::ClassInfo() {
  // The description is a function-local static, so it is built once, on the first call. Each entry
  // ties a property name to the field that holds it.
  static const TClassInfo info = DefineClass<TLWAssemblyInfoUpdaterAction>(
      "TLWAssemblyInfoUpdaterAction", "action.assemblyinfo.update", &TLWAction::ClassInfo(),
      [](TClassBuilder<TLWAssemblyInfoUpdaterAction>& c) {
        using T = TLWAssemblyInfoUpdaterAction;
        c.List("Selection", &T::Selection);
        c.Boolean("BackupFiles", &T::BackupFiles, true);
        c.Boolean("Recurse", &T::Recurse);
        c.List("Attributes", &T::Attributes);
        c.Boolean("FullyQualifyPropSet", &T::FullyQualifyPropSet);
        c.Boolean("UpdateOnly", &T::UpdateOnly);
        c.Boolean("UpdateAssemblyVersion", &T::UpdateAssemblyVersion);
        c.Boolean("UpdateAssemblyFileVersion", &T::UpdateAssemblyFileVersion);
        c.String("PropertySetForVersion", &T::PropertySetForVersion);
      });
  return info;
}

std::string TLWAssemblyInfoUpdaterAction::GetFormattedDescription() {
  if (Selection.empty()) return GetActionName();
  if (Selection.size() == 1) return GetActionName() + " [ " + Selection[0] + " ]";
  return GetActionName() + " [ Files: " + std::to_string(Selection.size()) + " ]";
}

bool TLWAssemblyInfoUpdaterAction::Validate(ILWActionValidationError& errors) {
  // Checks continue after a failure so that all problems are reported together. With both version
  // options on and no property set chosen, two errors are added.
  bool valid = true;
  if (Selection.empty()) {
    errors.AddError("Files", "No files have been added for updating", nullptr);
    valid = false;
  }
  if (UpdateAssemblyVersion && PropertySetForVersion.empty()) {
    errors.AddError("PropertySet Name", "No property set has been specified for the AssemblyVersion.", nullptr);
    valid = false;
  }
  if (UpdateAssemblyFileVersion && PropertySetForVersion.empty()) {
    errors.AddError("PropertySet Name", "No property set has been specified for the AssemblyFileVersion.", nullptr);
    valid = false;
  }
  return valid;
}

void TLWAssemblyInfoUpdaterAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  // The parameter names declared here must match those the callbacks fill in before running a
  // script. EntryValue is the one parameter that is read back afterwards.
  TLWAction::InitialiseScriptParams(event, params);
  if (SameText(event, kOnProcessEntry)) {
    params.Add("Action", TScriptParamType::None);
    params.Add("FileName", TScriptParamType::String);
    params.Add("EntryName", TScriptParamType::String);
    params.Add("EntryValue", TScriptParamType::String, true);
  } else if (SameText(event, kOnProcessFile)) {
    params.Add("Action", TScriptParamType::None);
    params.Add("FileName", TScriptParamType::String);
    params.Add("AssemblyInfo", TScriptParamType::Object);
  }
}

void TLWAssemblyInfoUpdaterAction::RenameVariableReferences(const TStringVector& renames) {
  for (const std::string& rename : renames) {
    size_t eq = rename.find('=');
    if (eq == std::string::npos) continue;
    const std::string oldName = rename.substr(0, eq);
    const std::string newName = rename.substr(eq + 1);
    // An empty old name would turn the search text into "%%" and "$()", and so change text that
    // refers to no variable.
    if (oldName.empty()) continue;
    // The whole line is searched, so references in the attribute name are renamed as well. The
    // rename Ver=Version turns %Ver% into %Version% and $(Ver) into $(Version).
    for (std::string& line : Attributes) {
      line = ReplaceAll(line, "%" + oldName + "%", "%" + newName + "%");
      line = ReplaceAll(line, "$(" + oldName + ")", "$(" + newName + ")");
    }
  }
}

void TLWAssemblyInfoUpdaterAction::AddMatchingFiles(const std::string& folder, const std::string& mask) {
  TSearchRec rec;
  // The folder and mask are simply joined, so the folder must be empty or end with a delimiter. A
  // result of 0 means a match was found.
  if (FindFirst(folder + mask, faReadOnly | faHidden | faSysFile | faArchive, rec) == 0) {
    do {
      if ((rec.Attr & faDirectory) == 0) files_.push_back(folder + rec.Name);
    } while (FindNext(rec) == 0);
  }
  FindClose(rec);
  if (!Recurse) return;
  std::vector<std::string> subfolders;
  // Subfolders need a second search with "*", since a mask such as AssemblyInfo.* would not match
  // the names of most folders. The names are collected first, so the search is closed before the
  // recursion starts and deep trees don't hold one open search per level.
  if (FindFirst(folder + "*", faDirectory | faHidden | faSysFile | faReadOnly | faArchive, rec) == 0) {
    do {
      // Links to folders are not followed, so a link loop cannot recurse forever.
      if ((rec.Attr & faDirectory) != 0 && (rec.Attr & faSymLink) == 0 && rec.Name != "." && rec.Name != "..")
        subfolders.push_back(rec.Name);
    } while (FindNext(rec) == 0);
  }
  FindClose(rec);
  // Subfolders are written with the delimiter the selection used.
  const std::string delimiter = !folder.empty() && folder.back() == '\\' ? "\\" : "/";
  for (const std::string& sub : subfolders) {
    // A stop leaves the list incomplete without any signal from here. BuildFileList tests the flag
    // after the call and rejects the list.
    if (GetStopSignalled()) return;
    AddMatchingFiles(folder + sub + delimiter, mask);
  }
}

bool TLWAssemblyInfoUpdaterAction::BuildFileList() {
  for (const std::string& line : Selection) {
    if (line.empty()) continue;
    std::string expanded;
    if (!TryExpandExpression("Selection", line, expanded, false)) return false;
    // Wildcards are looked for after expansion, so a variable can supply them. Lines without one
    // are taken as they are: Recurse has no effect on them, and a missing file shows up only when
    // it is processed. A file named by two lines is listed twice.
    if (expanded.find_first_of("*?") != std::string::npos)
      AddMatchingFiles(ExtractFilePath(expanded), ExtractFileName(expanded));
    else files_.push_back(expanded);
    if (GetStopSignalled()) return false;
  }
  return true;
}

bool TLWAssemblyInfoUpdaterAction::QueuePropertySetVersions(ICorvaneAssemblyInfoUpdater& updater) {
  const std::string prefix = FullyQualifyPropSet ? "System.Reflection." : "";
  if (UpdateAssemblyVersion) {
    // Each lookup lives only inside its own block, so the property set is released before the next
    // one is acquired.
    TPropertySetLookup lookup(GetProjectObjectService(), PropertySetForVersion);
    if (!lookup.Set()) {
      SendMessage("PropertySet not found : " + PropertySetForVersion, stError);
      return false;
    }
    SendMessage("Updating AssemblyVersion from Property Set \"" + PropertySetForVersion + "\"");
    updater.AddEntry(prefix + "AssemblyVersion", VersionOf(*lookup.Set(), ""), true);
  }
  if (UpdateAssemblyFileVersion) {
    TPropertySetLookup lookup(GetProjectObjectService(), PropertySetForVersion);
    if (!lookup.Set()) {
      SendMessage("PropertySet not found : " + PropertySetForVersion, stError);
      return false;
    }
    std::string link;
    // With LinkFileVersion set to True, in any case, the file version takes the unprefixed numbers
    // and so equals the assembly version. Otherwise the File... numbers are used.
    const bool linked = lookup.Set()->GetValue("LinkFileVersion", link) && SameText(link, "True");
    SendMessage("Updating AssemblyFileVersion from Property Set \"" + PropertySetForVersion + "\"");
    updater.AddEntry(prefix + "AssemblyFileVersion", VersionOf(*lookup.Set(), linked ? "" : "File"), true);
  }
  return true;
}

bool TLWAssemblyInfoUpdaterAction::QueueEntries(ICorvaneAssemblyInfoUpdater& updater) {
  for (const std::string& line : Attributes) {
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    // The split is at the first "=", so Title=a=b gives the name Title and the value a=b. Without
    // "=", the whole line is the name and the value is empty.
    const std::string rawName = line.substr(0, eq);
    const std::string rawValue = eq == std::string::npos ? "" : line.substr(eq + 1);
    std::string name, value;
    // Name and value are expanded after the split, so a "=" inside a variable's value can't move
    // the boundary between them.
    if (!TryExpandExpression("Attributes", rawName, name, true)) return false;
    if (!TryExpandExpression("AttributeValue", rawValue, value, false)) return false;
    // The property set takes precedence over a line for the same attribute. Skipping the line
    // keeps two competing values out of the queue.
    if (name == "AssemblyVersion" && UpdateAssemblyVersion) {
      SendMessage(
          "Warning: AssemblyVersion is specified as an attribute to update, and 'Update AssemblyVersion from "
          "PropertySet' is also enabled. The attribute value will be ignored",
          stWarning);
      continue;
    }
    if (name == "AssemblyFileVersion" && UpdateAssemblyFileVersion) {
      SendMessage(
          "Warning: AssemblyFileVersion is specified as an attribute to update, and 'Update AssemblyFileVersion from "
          "PropertySet' is also enabled. The attribute value will be ignored",
          stWarning);
      continue;
    }
    // This is decided before the quotes are stripped, because the entry carries its bare text and
    // the quoted flag separately. An unquoted true is queued as true without the flag.
    const bool quoted = !value.empty() && (value[0] == '"' || value[0] == '\'');
    updater.AddEntry(name, WithoutSurroundingQuotes(value), quoted);
  }
  return QueuePropertySetVersions(updater);
}

bool TLWAssemblyInfoUpdaterAction::Execute() {
  files_.clear();
  // The destructor empties the list on every way out, including the early returns below and an
  // exception.
  struct TClearFiles {
    std::vector<std::string>& files;
    ~TClearFiles() { files.clear(); }
  } clearFiles{files_};

  if (!BuildFileList()) {
    // A failed expansion also ends up here, but only a stop gets this message.
    if (GetStopSignalled()) SendMessage("Stopped before any AssemblyInfo file was updated.", stError);
    return false;
  }
  auto reader = std::make_shared<TCorvaneAssemblyInfo>();
  reader->SetCallBack(this);
  for (size_t i = 0; i < files_.size(); ++i) {
    const std::string& file = files_[i];
    SendMessage("Processing File : " + file);
    // Entries are queued again for each file, so variables are expanded anew and a script that
    // changes one while a file is processed can affect the next file.
    if (!QueueEntries(*reader)) return false;
    try {
      if (!reader->ProcessFile(file, BackupFiles, false, UpdateOnly)) {
        SendMessage("Could not update AssemblyInfo file : " + file, stError);
        return false;
      }
    } catch (const std::exception& e) {
      SendMessage("Could not update AssemblyInfo file.", stError);
      SendMessage(e.what(), stError);
      return false;
    }
    // A stop counts as a failure only while files remain. If it arrives during the last file, all
    // the work is done and the run succeeds.
    if (GetStopSignalled() && i + 1 < files_.size()) {
      SendMessage("Stopped before every AssemblyInfo file was updated.", stError);
      return false;
    }
  }
  return true;
}

void TLWAssemblyInfoUpdaterAction::RunEvent(const std::string& event) {
  bool result = true;
  if (!ExecuteScript(event, result)) throw std::runtime_error("The " + event + " script failed.");
}

void TLWAssemblyInfoUpdaterAction::OnProcessFile(const std::string& fileName, ICorvaneAssemblyInfoUpdater& updater) {
  // Without a script for the event there is nothing to run, and the queued entries stay as they
  // are.
  if (!GetScriptByName(kOnProcessFile)) return;
  TScriptParams& params = ScriptParams(kOnProcessFile);
  params.SetObject("Action", this);
  params.Set("FileName", fileName);
  params.SetObject("AssemblyInfo", &updater.GetImplementation());
  RunEvent(kOnProcessFile);
}

void TLWAssemblyInfoUpdaterAction::AssemblyInfoProcessMessage(const std::string& message) { SendMessage(message); }

void TLWAssemblyInfoUpdaterAction::AssemblyInfoProcessEntry(const std::string& fileName, const std::string& name,
                                                            std::string& value) {
  if (!GetScriptByName(kOnProcessEntry)) return;
  TScriptParams& params = ScriptParams(kOnProcessEntry);
  params.SetObject("Action", this);
  params.Set("FileName", fileName);
  params.Set("EntryName", name);
  params.Set("EntryValue", value);
  RunEvent(kOnProcessEntry);
  // The value is passed by reference, so this hands the script's text back to the reader. A failed
  // script throws before this point and leaves the value unchanged.
  value = ValueToText(params.Get("EntryValue"));
}

}  // namespace lw
