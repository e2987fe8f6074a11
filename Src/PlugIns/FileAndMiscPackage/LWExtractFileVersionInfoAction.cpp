/*
 * Reads the version resource of a PE file and copies chosen fields into project variables. Each
 * VerInfoList entry has the form field=variable. Execute checks the variables and the file, loads
 * a TVersionRec through TVersionInfo, then builds a parallel list in which each field name becomes
 * name=value. The variables are set last, pairing the two lists by index, so both must keep the
 * same order and length.
 */
#include "PlugIns/FileAndMiscPackage/LWExtractFileVersionInfoAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/FileSystem.h"
#include "Platform/PeVersionInfo.h"
#include "Platform/RegEx.h"

namespace lw {
namespace {

// For "FileVersion=ver" this gives "FileVersion". Without "=" find returns npos and substr gives
// the whole entry.
std::string FieldOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }
// Splits at the first "=" and keeps later ones: "Comments=a=b" gives "a=b". That matters because
// Execute also uses this to take the value out of a name=value line.
std::string VariableOf(const std::string& entry) {
  size_t eq = entry.find('=');
  return eq == std::string::npos ? "" : entry.substr(eq + 1);
}

// The fallback applies only when FindString returns false; a string that is found but empty stays
// empty.
std::string StringOr(const TPeVersionInfo& info, const std::string& name, const std::string& fallback = "") {
  std::string value;
  return info.FindString(name, value) ? value : fallback;
}

}  // namespace

TVersionRec TVersionInfo::GetVersion(const std::string& fileName, TLWAction* action, TStatusTag tag) {
  TPeVersionInfo info;
  TVersionRec rec;
  if (!ReadPeVersionInfo(fileName, info)) {
    // With a null action the missing resource goes unreported, and the caller can tell only from
    // Found.
    if (action) action->SendMessage("No version information found in " + fileName, tag);
    return rec;
  }
  rec.Found = true;
  // The two versions fall back on the numbers of the fixed block when the resource has no such
  // string; the other strings stay empty.
  rec.FileVersion = StringOr(info, "FileVersion", info.FixedFileVersion());
  rec.ProductVersion = StringOr(info, "ProductVersion", info.FixedProductVersion());
  rec.CompanyName = StringOr(info, "CompanyName");
  rec.ProductName = StringOr(info, "ProductName");
  rec.FileDescription = StringOr(info, "FileDescription");
  rec.LegalCopyright = StringOr(info, "LegalCopyright");
  rec.LegalTrademarks = StringOr(info, "LegalTrademarks");
  rec.InternalName = StringOr(info, "InternalName");
  rec.OriginalFilename = StringOr(info, "OriginalFilename");
  rec.Comments = StringOr(info, "Comments");
  if (info.HasFixedInfo) {
    char hex[16];
    // Gives at least eight upper-case hex digits, padded with zeros: 0x1A becomes "0000001A".
    // Without a fixed block Signature stays empty and later counts as not found.
    std::snprintf(hex, sizeof hex, "%08X", info.Signature);
    rec.Signature = hex;
  }
  return rec;
}

// Reads the file's resource again on each call and logs nothing. An empty result can mean no
// resource, no such string or an empty string.
std::string TVersionInfo::GetCustomValue(const std::string& fileName, const std::string& name) {
  TPeVersionInfo info;
  if (!ReadPeVersionInfo(fileName, info)) return "";
  return StringOr(info, name);
}

const TClassInfo& TLWExtractFileVerInfoAction::ClassInfo() {
  using T = TLWExtractFileVerInfoAction;
  // Built once, on the first call, and shared afterwards. The default given for IgnoreIfNotFound
  // matches the member's initial value in the class.
  static const TClassInfo info = DefineClass<T>("TLWExtractFileVerInfoAction", "action.file.versioninfo.extract",
                                                &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("FileName", &T::FileName);
                                                  c.List("VerInfoList", &T::VerInfoList);
                                                  c.Boolean("IgnoreIfNotFound", &T::IgnoreIfNotFound, true);
                                                  c.Boolean("IgnoreVerBlockMissing", &T::IgnoreVerBlockMissing);
                                                });
  return info;
}

bool TLWExtractFileVerInfoAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (FileName.empty()) {
    errors.AddError("File Name", "Filename has not been set");
    ok = false;
  }
  return ok;
}

void TLWExtractFileVerInfoAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(),
               {"FileName=The name of the file to query for version information",
                "VerInfoList=Name=Value pairs of the information to retrieve and the variable to set",
                "IgnoreIfNotFound=Set to true to ignore any version information names that aren't found in the file."});
}

void TLWExtractFileVerInfoAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(),
               {"FileName=Filename", "VerInfoList=Version Info List", "IgnoreIfNotFound=Ignore If Not Found"});
}

// Each rename is a line old=new. Variable names are compared without regard to case and the field
// part is kept, so "oldVar=newVar" turns "FileVersion=OldVar" into "FileVersion=newVar".
void TLWExtractFileVerInfoAction::RenameVariableReferences(const TStringVector& renames) {
  for (const std::string& line : renames) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    for (std::string& entry : VerInfoList)
      if (SameText(VariableOf(entry), line.substr(0, eq))) entry = FieldOf(entry) + "=" + line.substr(eq + 1);
  }
}

void TLWExtractFileVerInfoAction::GetFileVersionInfo(const std::string& fileName, TVersionRec& record) {
  try {
    // The same missing resource is logged as a warning when the action tolerates it and as an
    // error when it does not.
    record = TVersionInfo::GetVersion(fileName, this, IgnoreVerBlockMissing ? stWarning : stError);
  } catch (const std::exception& e) {
    SendMessage(std::string("GetFileVersionInfo failed : ") + e.what(), stError);
    // An empty record has Found false, so Execute sees a failed read whatever the caller's record
    // held before.
    record = TVersionRec();
  }
}

bool TLWExtractFileVerInfoAction::GetFileVersionStrings(const std::string& fileName, TStringVector& fields,
                                                        const TVersionRec& record, bool ignoreIfNotFound) {
  bool complete = true;
  try {
    // The names are changed in place, so each entry keeps its index, which Execute relies on.
    for (std::string& name : fields) {
      std::string value;
      // Exact names come first and are case-sensitive. Then two patterns accept looser spellings
      // of the versions, so "File Version" and "fileversion" both give FileVersion. Any other name
      // is looked up in the file itself.
      if (name == "FileVersion") value = record.FileVersion;
      else if (name == "ProductVersion") value = record.ProductVersion;
      else if (name == "CompanyName") value = record.CompanyName;
      else if (name == "ProductName") value = record.ProductName;
      else if (name == "FileDescription") value = record.FileDescription;
      else if (name == "LegalCopyright") value = record.LegalCopyright;
      else if (name == "LegalTrademarks") value = record.LegalTrademarks;
      else if (name == "InternalName") value = record.InternalName;
      else if (name == "OriginalFilename") value = record.OriginalFilename;
      else if (name == "Comments") value = record.Comments;
      else if (name == "Signature") value = record.Signature;
      else if (RegEx::IsMatch(name, "file\\s*version", roIgnoreCase)) value = record.FileVersion;
      else if (RegEx::IsMatch(name, "product\\s*version", roIgnoreCase)) value = record.ProductVersion;
      else value = TVersionInfo::GetCustomValue(fileName, name);
      // An empty value counts as not found, even when the resource has the string.
      if (!value.empty()) {
        SendMessage(name + " is " + value);
      } else {
        SendMessage("Version Information " + name + " not found", ignoreIfNotFound ? stWarning : stError);
        // The loop goes on after a miss, so one run reports all the missing fields.
        complete = false;
      }
      // Appended for missing fields too, giving "Comments=", from which Execute takes an empty
      // value.
      name += "=" + value;
    }
  } catch (const std::exception& e) {
    SendMessage("GetFileVersionStrings failed", stError);
    SendMessage(e.what(), stError);
    return false;
  }
  return complete || ignoreIfNotFound;
}

bool TLWExtractFileVerInfoAction::Execute() {
  std::string file;
  if (!TryExpandExpression("Filename", FileName, file, true)) return false;
  // All target variables are checked before the file is read, so an undefined one stops the action
  // before anything is set.
  for (const std::string& entry : VerInfoList) {
    if (!IsVariableDefined(VariableOf(entry))) {
      SendMessage("Variable : " + VariableOf(entry) + " - is not defined", stError);
      return false;
    }
  }
  if (!FileExists(file)) {
    SendMessage("File " + file + " does not exist", stError);
    return false;
  }
  if (VerInfoList.empty()) {
    SendMessage("No version info fields configured", stError);
    return false;
  }
  SendMessage("Getting file version information for " + file);
  TVersionRec record;
  GetFileVersionInfo(file, record);
  if (!record.Found) {
    if (IgnoreVerBlockMissing) {
      // The variables are emptied, so no value from an earlier run remains when a missing resource
      // is tolerated.
      for (const std::string& entry : VerInfoList)
        if (!SetVariable(VariableOf(entry), "")) return false;
      SendMessage("Version information successfully retrieved", stSuccess);
      return true;
    }
    SendMessage("Getting file version information failed", stError);
    return false;
  }
  TStringVector fields;
  for (const std::string& entry : VerInfoList) fields.push_back(FieldOf(entry));
  if (!GetFileVersionStrings(file, fields, record, IgnoreIfNotFound)) {
    SendMessage("Getting file version information failed", stError);
    return false;
  }
  for (size_t i = 0; i < VerInfoList.size(); ++i)
    if (!SetVariable(VariableOf(VerInfoList[i]), VariableOf(fields[i]))) return false;
  SendMessage("Version information successfully retrieved", stSuccess);
  return true;
}

}  // namespace lw
