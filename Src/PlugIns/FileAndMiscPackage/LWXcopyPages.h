// The pages of the XCopy action: "Main" (locations, logging, mode),
// "Options", "Attributes && Security" and "Exclude Files".
#pragma once

#include "Forms/LWFileAndDirListFrame.h"
#include "Host/Pages.h"
#include "Forms/LWSettingBindings.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWXcopyAction.h"
#include "Platform/UI/Menus.h"

namespace lw {

class TXCopyMainFrame : public TLWFramePage {
 public:
  TXCopyMainFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtSource = nullptr;
  TButtonEdit* edtDestination = nullptr;
  TPopupMenu* pmSource = nullptr;
  TMenuItem* menuFile = nullptr;
  TMenuItem* menuFolder = nullptr;
  TRadioButton* rbLogNormal = nullptr;
  TRadioButton* rbLogQuiet = nullptr;
  TRadioButton* rbLogVerbose = nullptr;
  TRadioButton* rbModeNormal = nullptr;
  TRadioButton* rbModeRecursive = nullptr;
  TRadioButton* rbModeTest = nullptr;
  TRadioButton* rbModeDirStructure = nullptr;

 private:
  // The edit a popup choice fills: the destination when it has the focus.
  TButtonEdit& TargetEdit();
  void BrowseFile();
  void BrowseFolder();
  void BrowseDestination();
};

class TXCopyOptionsFrame : public TLWFramePage {
 public:
  TXCopyOptionsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TCheckBox* chkOnlyExisting = nullptr;
  TCheckBox* chkShortNames = nullptr;
  TCheckBox* chkNetworked = nullptr;
  TCheckBox* chkNewer = nullptr;
  TCheckBox* chkChangedAfter = nullptr;
  TDateTimePicker* dtChangedAfter = nullptr;
  TCheckBox* chkVerify = nullptr;
  TCheckBox* chkIgnoreErrors = nullptr;
  TCheckBox* chkEmptyDirs = nullptr;

 private:
  TSettingBindings<TLWXCopyAction> bindings_;
  bool loading_ = false;
};

class TXCopyAttribFrame : public TLWFramePage {
 public:
  TXCopyAttribFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TCheckBox* chkOnlyArchive = nullptr;
  TCheckBox* chkTurnOffArchive = nullptr;
  TCheckBox* chkHiddenAndSys = nullptr;
  TCheckBox* chkOverwriteReadOnly = nullptr;
  TCheckBox* chkCopyAttributes = nullptr;
  TCheckBox* chkOwnershipAndACL = nullptr;
  TCheckBox* chkAuditSettings = nullptr;
  TCheckBox* chkEncrypted = nullptr;

 private:
  void ApplyRules();
  TSettingBindings<TLWXCopyAction> bindings_;
};

class TLWXcopyExcludeFilesFrame : public TFilesAndDirListFrame {
 public:
  TLWXcopyExcludeFilesFrame();
  // Copies ExcludeFiles in; keeps no action.
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  // xcopy matches substrings, not wildcards: an entry with "*" is offered
  // without them (Yes), kept (No) or refused (Cancel).
  bool CheckFileName(std::string& name) override;
};

}  // namespace lw
