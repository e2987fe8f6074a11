// "Extract Version Info": copies fields of a PE file's version resource
// (standard strings, versions, or custom strings) into project variables.
#pragma once

#include "Host/Action.h"

#include <string>

namespace lw {

// The standard strings of a version resource and whether there was one.
struct TVersionRec {
  bool Found = false;
  std::string FileVersion, ProductVersion, CompanyName, ProductName, FileDescription, LegalCopyright, LegalTrademarks,
      InternalName, OriginalFilename, Comments, Signature;
};

class TVersionInfo {
 public:
  // The record of a file; a file without a resource is logged through the
  // action with tag and gives Found false. Raises for unreadable files.
  static TVersionRec GetVersion(const std::string& fileName, TLWAction* action, TStatusTag tag);
  // A string of the resource by name; empty when absent.
  static std::string GetCustomValue(const std::string& fileName, const std::string& name);
};

class TLWExtractFileVerInfoAction : public TLWAction, public IActionRenameVariableReferences {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  std::string GetFormattedDescription() override { return GetActionName() + " [" + FileName + "]"; }
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\ExtractFileVersion.html"; }
  int GetHelpTopicID() override { return 3280; }
  std::string GetActionName() override { return "Extract Version Info"; }
  void RenameVariableReferences(const TStringVector& renames) override;

  void GetFileVersionInfo(const std::string& fileName, TVersionRec& record);
  // Replaces each name of fields by name=value; false when a field was not
  // found and IgnoreIfNotFound is off (or the lookup failed).
  bool GetFileVersionStrings(const std::string& fileName, TStringVector& fields, const TVersionRec& record,
                             bool ignoreIfNotFound);

  std::string FileName;
  TStringVector VerInfoList;  // field=variable
  bool IgnoreIfNotFound = true;
  bool IgnoreVerBlockMissing = false;
};

}  // namespace lw
