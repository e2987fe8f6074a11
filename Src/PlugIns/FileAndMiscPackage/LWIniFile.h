// Read Ini File, Write Ini File and Erase Ini File Section: one value or one
// section of an INI file, through the platform's profile-file class.
#pragma once

#include "Host/Action.h"

#include <string>

namespace lw {

enum TIniValueType { vtString = 0, vtBool = 1, vtInteger = 2 };

class TCustomIniFileAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;

  TIniValueType GetValueType() const { return valueType_; }
  virtual void SetValueType(TIniValueType value) { valueType_ = value; }

  std::string IniFile, Section, ValueName;

 protected:
  // Expands text into expanded; false after the error lines when it fails.
  bool ExpandGuarded(const std::string& failureLine, const std::string& text, std::string& expanded);
  // Expands IniFile; false (after the error lines) when it fails or has no folder.
  bool ExpandIniPath(const std::string& failureLine, std::string& path);
  // Expands and trims Section; false after the error lines.
  bool ExpandSection(const std::string& failureLine, std::string& section);
  // Runs step; an exception becomes the two error lines.
  template <class F>
  bool Guarded(const std::string& failureLine, F step);

  TIniValueType valueType_ = vtString;
};

class TCustomReadIniFileAction : public TCustomIniFileAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Read Ini File"; }
  int GetHelpTopicID() override { return 930; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ReadIniFile.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;
  // Anything but vtString also clears ExpandVariablesInValue.
  void SetValueType(TIniValueType value) override;

  std::string VariableName, DefaultValue;
  bool ExpandVariablesInValue = false;
};

class TCustomWriteIniFileAction : public TCustomIniFileAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Write Ini File"; }
  int GetHelpTopicID() override { return 940; }
  std::string GetQuickHelpFilename() override { return "Plugins\\WriteIniFile.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;

  std::string NewValue;
  bool AllowCreate = false;
  bool DeleteIfBlank = false;
};

class TCustomEraseIniSectionAction : public TCustomIniFileAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Erase Ini File Section"; }
  bool Execute() override;
};

// The registered classes publish the settings.
class TReadIniFileAction : public TCustomReadIniFileAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};
class TWriteIniFileAction : public TCustomWriteIniFileAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};
class TEraseIniFileSectionAction : public TCustomEraseIniSectionAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
