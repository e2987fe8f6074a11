// The pages of the GAC actions: install and uninstall on the version page
// base, and the download-cache page, a frame of its own with its own
// version choice.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetGACAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

namespace lw {

// What the install and uninstall pages share: the force and reference
// count check boxes and the reference panel, enabled only with reference
// counting.
template <class A>
class TGACAssemblyFrame : public TBoundToolPage<A>, public IPropertyPageValidation {
 public:
  explicit TGACAssemblyFrame(std::string pageName);

  TPanel* pnlAssembly;
  TButtonEdit* txtAssemblyPath = nullptr;
  TButtonEdit* txtAssemblyListFile = nullptr;
  TCheckBox* chkReinstall = nullptr;
  TCheckBox* chkRefCount = nullptr;
  TPanel* pnlReference = nullptr;
  TEdit* txtScheme = nullptr;
  TEdit* txtID = nullptr;
  TEdit* txtDescription = nullptr;

 protected:
  // Adds the options and the reference panel after the page's own controls.
  void AddOptions(const char* forceCaption, const char* refCountCaption);
  void AfterRead(A&) override { UpdateReferencePanel(); }
  void UpdateReferencePanel();
  // The reference texts the tool needs with reference counting.
  bool ValidateReference();
};

class TGACInstallFrame : public TGACAssemblyFrame<TGACInstallAction> {
 public:
  TGACInstallFrame();
  bool Validate() override;

  TRadioButton* rbAssemblyPath;
  TRadioButton* rbAssemblyListfile;
};

class TGACUninstallFrame : public TGACAssemblyFrame<TGACUninstallAction> {
 public:
  TGACUninstallFrame();
  bool Validate() override;

  TRadioButton* rbAssemblyName;
  TRadioButton* rbAssemblyListfile;
  TRadioButton* rbAssemblyPath;
  TEdit* txtAssemblyName;

 protected:
  void AfterRead(TGACUninstallAction& action) override;
  void AfterWrite(TGACUninstallAction& action) override;
};

// The download-cache page lists every framework the host knows, whatever
// its version or SDK.
class TGACListFrame : public TBoundToolPage<TGACListAction, TLWFramePage> {
 public:
  TGACListFrame();

  TRadioButton* rbUseDefaultSDK;
  TRadioButton* rbUseSDK;
  TComboBox* cbSDKs;
  TRadioButton* rbList;
  TRadioButton* rbDelete;

 protected:
  void AfterRead(TGACListAction& action) override;
  void AfterWrite(TGACListAction& action) override;
};

}  // namespace lw
