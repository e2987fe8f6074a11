// The pages of the native image actions: the assembly page and the options
// page of install and uninstall, and the options page of update.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"
#include "PlugIns/DotNetFrameWork/LWNGen20Actions.h"

namespace lw {

class TNGen20AssemblyFrame : public TBoundToolPage<TLWNGen20BaseAction> {
 public:
  TNGen20AssemblyFrame();

  TRadioButton* btnUseAssPath;
  TButtonEdit* txtAssPath;
  TRadioButton* btnUseAssName;
  TMemo* txtAssName;

 protected:
  void AfterRead(TLWNGen20BaseAction& action) override;
  void AfterWrite(TLWNGen20BaseAction& action) override;
};

// The queue priority is offered for an install only; other commands leave
// it as stored.
class TNGen20OptionsFrame : public TBoundToolPage<TLWNGen20BaseAction, TLWFramePage> {
 public:
  TNGen20OptionsFrame();

  TCheckBox* boxDebug;
  TCheckBox* boxProfile;
  TCheckBox* boxNoDep;
  TCheckBox* boxExeConfig;
  TButtonEdit* txtExeConfig;
  TCheckBox* boxAppBase;
  TButtonEdit* txtAppBase;
  TCheckBox* boxQueue;
  TLabel* lblPriority;
  TComboBox* cmbQueuePriority;
  TCheckBox* boxVerbose;

 protected:
  void AfterRead(TLWNGen20BaseAction& action) override;
  void AfterWrite(TLWNGen20BaseAction& action) override;
};

class TNGen20UpdateFrame : public TBoundToolPage<TLWNGen20BaseAction> {
 public:
  TNGen20UpdateFrame();

  TCheckBox* boxQueue;
  TCheckBox* boxVerbose;
};

}  // namespace lw
