// Folder actions: "Create Directory" and "Delete Directory" (on the shared
// base TFileOrDirectoryAction), "Move Directory" and "Rename File or
// Directory".
#pragma once

#include "Host/Action.h"

#include <string>

namespace lw {

// Page flag bits of TFileOrDirectoryAction::GetFlags.
constexpr int kFileOrDirShowForce = 0x10;

// Shared base for actions that work on one path. A descendant supplies its name and its GetFlags
// bits, and the common Details page reads those bits through this type to decide which options to
// show, so a new descendant can reuse the page without changes there.
class TFileOrDirectoryAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  // A descendant's GetActionName feeds this text, so "Delete Directory" with C:/Temp would read
  // "Delete Directory [ C:/Temp ]" unless the descendant overrides it.
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + FileOrDirectory + " ]"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  // What the page shows (kFileOrDirShowForce).
  virtual int GetFlags() = 0;

  std::string FileOrDirectory;
  // The Details page copies this back only while its checkbox is visible, so an action whose flags
  // lack kFileOrDirShowForce keeps the stored value.
  bool Force = false;
};

class TCreateDirectoryAction : public TFileOrDirectoryAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Create Directory"; }
  std::string GetFormattedDescription() override { return "Create Directory [ " + FileOrDirectory + " ]"; }
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 552; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CreateDirectory.html"; }
  std::string GetActionKeywords() override { return "Folder"; }
  // 17 is 0x11, which contains kFileOrDirShowForce (0x10), so the page shows the Force checkbox
  // for this action.
  int GetFlags() override { return 17; }
  bool Execute() override;
};

class TDeleteDirectoryAction : public TFileOrDirectoryAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Delete Directory"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  // Force is inherited from the base, so it has to be named here to be reported as hidden for this
  // action.
  void GetHiddenProperties(TStringVector& names) override { names.push_back("Force"); }
  int GetHelpTopicID() override { return 553; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DeleteDirectory.html"; }
  std::string GetActionKeywords() override { return "Folder"; }
  // 1 & 0x10 is 0, so the page keeps the Force checkbox out of sight.
  int GetFlags() override { return 1; }
  bool Execute() override;

  bool DeleteTree = false;
  bool DeleteReadOnly = false;
  bool DeleteHidden = false;
  bool LogDeletedFiles = false;
  // The delete page neither loads nor saves this option, so editing the action there leaves its
  // value unchanged.
  bool EnableDelay = false;
  bool FailIfNoDirectory = false;

 private:
  void EmptyTree(const std::string& folder);
  void Pause(int milliseconds);
};

class TLWMoveDirectoryAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Move Directory"; }
  std::string GetFormattedDescription() override {
    return GetActionName() + " [" + Directory + " -> " + DestinationDirectory + "]";
  }
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 3110; }
  std::string GetQuickHelpFilename() override { return "Plugins\\MoveDirectory.html"; }
  std::string GetActionKeywords() override { return "Folder"; }
  bool Execute() override;

  std::string Directory;
  std::string DestinationDirectory;
};

class TRenameDirAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Rename File or Directory"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 2460; }
  std::string GetQuickHelpFilename() override { return "Plugins\\RenameDirectory.html"; }
  bool Execute() override;

  std::string SourceDirectory;
  // The page has one New name box for both modes, so this holds the new name of a file as well as
  // that of a directory.
  std::string NewDirName;
  std::string SourceFile;
  // Selects which source the page treats as active: SourceDirectory when true, SourceFile when
  // false. Both texts are kept whichever mode is set.
  bool RenameDir = true;
  // The page lets the user change this in file mode only, but saves the checkbox state in both
  // modes.
  bool OverWriteExisting = false;
};

// True when name can only rename in place: no "/", "\" or ":", and not
// "." or "..".
bool IsPlainNewName(const std::string& name);

}  // namespace lw
