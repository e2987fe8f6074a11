// The variable actions: save chosen variables to an INI section (values
// optionally enciphered with a key), load them back typed, log their
// values, and replace variable references in a file or a variable.
#pragma once

#include "Host/Action.h"

#include <string>

namespace lw {

// Common part of saving and loading: the file, section, variable list and key, with their
// validation and editor texts. The derived actions add their own switches and the run itself.
class TLWVariablesSaveLoadAction : public TLWAction, public IActionRenameVariableReferences {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // The base has nothing to run, and false makes a direct run count as failed. Both derived
  // actions override it.
  bool Execute() override { return false; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetHiddenProperties(TStringVector& names) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\VariablesSaveLoad.html"; }
  void RenameVariableReferences(const TStringVector& renames) override;
  // Removes from names every name this action uses.
  void SearchForUnusedVariables(TStringVector& names) const;

  // The key and its stored twin hold the same value.
  std::string GetEncryptionKey() const { return EncryptionKey; }
  // Reached through both the EncryptionKey and the Cookie property, so whichever is set last wins.
  void SetEncryptionKey(const std::string& key) { EncryptionKey = key; }

  // May contain variable references, which are expanded when the action runs.
  std::string INIFile;
  // Names without the percent signs. In the load action the position in this list also selects the
  // entry of VariableTypes, so reordering one means reordering the other.
  TStringVector Variables;
  std::string SectionName = "LWVariables";
  // Empty switches enciphering off for both directions.
  std::string EncryptionKey;

 protected:
  bool ExpandFileAndSection(std::string& file, std::string& section);
  // The text written for a value: enciphered for a string variable when a
  // key is set.
  std::string StoredValue(const std::string& name, const std::string& value);
};

// Writes variable values into the section, enciphering strings when a key is set.
class TLWVariablesSaveAction : public TLWVariablesSaveLoadAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  bool Execute() override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  int GetHelpTopicID() override { return 3170; }
  std::string GetActionName() override { return "Save Variables to INI"; }

  bool EraseSection = true;
  // When set, the run takes all project variables in name order and does not consult Variables.
  bool SaveAll = false;
};

// Reads the listed variables from the section and sets them according to their listed types.
class TLWVariablesLoadAction : public TLWVariablesSaveLoadAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  bool Execute() override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  int GetHelpTopicID() override { return 3180; }
  std::string GetActionName() override { return "Load Variables from INI"; }

  // When off, an undefined variable is still reported, and the action then tries to set it anyway.
  bool FailIfVariableNotDefined = true;
  bool FailIfVariableNotInIniFile = true;
  // Runs parallel to Variables. Accepted are String, Integer and Boolean in any case; other text
  // ends the run with an error.
  TStringVector VariableTypes;
  // Has an effect only while FailIfVariableNotInIniFile is off, because that one ends the run
  // first.
  bool CreateVarInINIifNotExists = false;
  bool IgnoreFileNotFound = false;
};

// Writes variable values to the log, either all of them or those in the list.
class TLWLogVariablesAction : public TLWAction, public IActionRenameVariableReferences {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  bool Execute() override;
  std::string GetFormattedDescription() override;
  void GetHiddenProperties(TStringVector& names) override { names.push_back("VariableStorageString"); }
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\LogVariableValues.html"; }
  int GetHelpTopicID() override { return 6170; }
  std::string GetActionName() override { return "Log Variable Values"; }
  void RenameVariableReferences(const TStringVector& renames) override;

  // The list stored as its lines joined by CRLF.
  std::string GetVariableStorageString() const;
  void SetVariableStorageString(const std::string& text);
  // Returns a copy, so changes to it do not reach the action.
  TStringVector GetVariablesToLog() const { return VariablesToLog; }

  TStringVector VariablesToLog;
  bool FailIfNotDefined = true;
  // When set, neither VariablesToLog nor FailIfNotDefined plays a part in the run.
  bool LogAllVariables = false;

 private:
  bool LogAllVariableValues();
  bool LogSelectedVariableValues();
};

// Says whether text comes from, or goes to, a variable or a file.
enum TLWReplaceDataType { rfVariable = 0, rfFile = 1 };

// Expands the variable references in a text and puts the result back where it came from or into a
// separate destination.
class TLWReplaceVariablesAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  bool Execute() override;
  std::string GetFormattedDescription() override;
  std::string GetQuickHelpFilename() override { return "Plugins\\ReplaceVars.html"; }
  int GetHelpTopicID() override { return 7770; }
  std::string GetActionName() override { return "Replace Variables"; }

  TLWReplaceDataType SourceType = rfFile;
  // Of the file and the variable only the one chosen by SourceType is used; the same holds for the
  // destination pair and DestType.
  std::string SourceFile;
  std::string SourceVariable;
  bool WriteBackToSource = true;
  // This and the two fields after it count only when WriteBackToSource is off.
  TLWReplaceDataType DestType = rfFile;
  std::string DestFile;
  std::string DestVariable;
  bool FailOnVariableErrors = true;
  bool WriteToLog = false;
  bool IgnoreDollarExpressions = false;
  bool IgnorePercentExpressions = false;

 private:
  // Throws for most failures and returns false for the others, so it is called through Execute,
  // which handles both.
  bool Run();
};

}  // namespace lw
