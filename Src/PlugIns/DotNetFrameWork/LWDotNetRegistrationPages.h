// The pages of the COM registration actions: regasm's mode and options on
// the version page base, and regsvcs's options on a plain frame (its
// version is a page of its own).
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetRegistrationActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

namespace lw {

class TLWRegasmActionFrame : public TBoundToolPage<TLWRegasmAction> {
 public:
  TLWRegasmActionFrame();

  TRadioButton* rbAssemblyReg;
  TRadioButton* rbUnreg;
  TButtonEdit* txtAssemblyPath;
  TCheckBox* cbGenRegFile;
  TButtonEdit* txtRegFile;
  TCheckBox* cbTlb;
  TButtonEdit* txtTlbFile;
  TCheckBox* chkCodebase;
  TCheckBox* chkRegistered;
  TCheckBox* chkNoLogo;
  TCheckBox* chkSilent;
  TCheckBox* chkVerbose;

 protected:
  void AfterRead(TLWRegasmAction& action) override;
  void AfterWrite(TLWRegasmAction& action) override;
  // The captions and enabled states that follow the mode.
  void UpdateMode();
};

class TRegSvcsFrame : public TBoundToolPage<TRegsvcsAction, TLWFramePage> {
 public:
  TRegSvcsFrame();

  TButtonEdit* txtAssemblyPath;
  TRadioButton* rbFindCreate;
  TRadioButton* rbFindRegister;
  TRadioButton* rbCreateRegister;
  TRadioButton* rbUninstall;
  TEdit* edtAppName;
  TEdit* edtAppDir;
  TEdit* edtParName;
  TCheckBox* cbNoReconfig;
  TButtonEdit* txtTLBFile;
  TCheckBox* cbExtlb;
  TCheckBox* cbCompOnly;

 private:
  void BrowseAssembly();
  // A type library in the assembly's folder (or below it) is stored
  // relative to it, since the tool runs in that folder.
  void BrowseTypeLibrary();
};

}  // namespace lw
