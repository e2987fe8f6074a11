// Shell Execute, Generate Random Number, Clean Directory and Get DateTime
// Difference.
#pragma once

#include "Host/Action.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// Hands a file to its registered handler for a verb (open, print, ...):
// the association comes from the registry stand-in (HKCR\.<ext> names a
// ProgID whose shell\<verb>\command holds the command line), and the
// program is started directly with the command split into arguments.
class TLWShellExecute : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Shell Execute"; }
  int GetHelpTopicID() override { return 3200; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ShellExecute.html"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + action_ + " " + fileSpec_ + " ]"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;

  std::string GetFileSpec() const { return fileSpec_; }
  // Refuses a value with "*" or "?": in the designer with a message box
  // (keeping the old value), elsewhere by raising std::invalid_argument.
  void SetFileSpec(const std::string& value);
  std::string GetAction() const { return action_; }
  void SetAction(const std::string& value) { action_ = value; }
  std::string GetParameters() const { return parameters_; }
  void SetParameters(const std::string& value) { parameters_ = value; }
  std::string GetWorkingDir() const { return workingDir_; }
  void SetWorkingDir(const std::string& value) { workingDir_ = value; }
  bool WaitForCompletion = false;

  static constexpr int kWaitMs = 60000;

 private:
  std::string fileSpec_, action_ = "print", parameters_, workingDir_;
};

// The argv of a registered command for a file: %1 and %L become the file,
// %* the parameters (split); without %1 the file is appended, and
// parameters not placed by %* follow. Empty when there is no association.
std::vector<std::string> ShellCommandFor(const std::string& file, const std::string& verb,
                                         const std::string& parameters);

class TLWRandomNumberAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Generate Random Number"; }
  int GetHelpTopicID() override { return 9000; }
  std::string GetQuickHelpFilename() override { return "Plugins\\GenerateRandomNumber.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;

  std::string Variable;
  bool RandInt = true;
  int LowerRange = 0;
  int Range = 100;
};

class TCleanDirectoryAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Clean Directory"; }
  std::string GetActionKeywords() override { return "Folder Directory Clean"; }
  int GetHelpTopicID() override { return 5531; }
  std::string GetFormattedDescription() override { return "Clean Directory [ " + Directory + " ]"; }
  bool Execute() override;

  std::string Directory;
  bool FailIfNoDirectory = true;
  bool EnableDelay = false;

 private:
  // Deletes everything inside folder; links are removed, never followed.
  void EmptyFolder(const std::string& folder);
};

enum TEndDateSource { dsNow = 0, dsVariable = 1 };
// The units carry a prefix: the date/time action's units (LWDateTimeAction.h) use the
// bare names in the same namespace.
enum TResultType { Formatted = 0, drYears, drMonths, drDays, drHours, drMinutes, drSeconds, MilliSeconds };
enum TTimeFormat { tfDefault = 0, tfFull, tfShortAbbreviated, tfShortColon, tfShortColonPadded, tfFullTimeAbbreviated };

// A span of milliseconds as text in one of the six formats.
std::string FormatTimeSpan(int64_t spanMs, TTimeFormat format);

class TDateDiffAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Get DateTime Difference"; }
  bool Execute() override;

  std::string StartDateVariableName, EndDateVariableName, ResultVariableName;
  TEndDateSource EndDateSource = dsNow;
  TResultType ResultType = Formatted;
  TTimeFormat TimeFormat = tfDefault;

 private:
  double ReadDateTime(const std::string& variable);
};

}  // namespace lw
