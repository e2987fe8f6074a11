// "Details" page of Copy File(s) and Move File(s), and the one of Delete File(s).
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWSettingBindings.h"
#include "PlugIns/FileAndMiscPackage/LWCopyMove.h"
#include "PlugIns/FileAndMiscPackage/LWDeleteFilesAction.h"

#include "Host/Pages.h"
#include "Platform/UI/StdControls.h"

namespace lw {

// Works on the common base class of both actions, so a setting added there needs one control and
// one binding here to reach both.
class TCopyFrame : public TLWFramePage {
 public:
  TCopyFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  // Point to controls that the constructor adds to the group boxes; the frame does not own them
  // through these pointers.
  TButtonEdit* edtSource;
  TButtonEdit* edtDestination;
  TCheckBox* chkTargetIsDir;
  TCheckBox* chkForce;
  TCheckBox* chkRecurse;
  TCheckBox* chkClearAttributes;
  TCheckBox* chkFailIfZeroFiles;
  TCheckBox* chkLogFiles;
  TRadioButton* rbFailIfExists;
  TRadioButton* rbSkipExisting;
  TRadioButton* rbOverwrite;
  TCheckBox* chkOverwriteReadOnly;

 private:
  void BindSettings();
  // The source's wildcards and the recursion decide the destination boxes.
  void UpdateOptions();
  void UpdateOverwriteReadOnly();
  void BrowseDestination();

  // Filled once, in the constructor. Its callbacks capture this frame's address, so the frame must
  // not be copied or moved.
  TSettingBindings<TCustomCopyFilesAction> bindings_;
  // True while ReadActionData puts the settings into the controls.
  bool filling_ = false;
  // True while UpdateOptions runs, to stop it from re-entering.
  bool updating_ = false;
};

class TDeleteFilesFrame : public TLWFramePage {
 public:
  TDeleteFilesFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtFileSpec;
  TCheckBox* chkDeleteReadOnly;
  TCheckBox* chkDeleteHidden;
  TCheckBox* chkFailIfNoFile;

 private:
  TSettingBindings<TCustomDeleteFilesAction> bindings_;
};

}  // namespace lw
