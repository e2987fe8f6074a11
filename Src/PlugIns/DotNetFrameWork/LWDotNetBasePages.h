// The base page of the .NET tool actions that offer a version choice: a
// heading for the derived page's first group and the version panel, which
// edits the three settings of TLWDotNetAction (whether the default version
// is overridden, the version used, and whether the 64-bit tools are).
// Derived pages add their controls around the panel and call the
// inherited ReadActionData and WriteActionData first.
//
// TDotNetToolGenericVersionFrame is the panel alone, as a page of its own.
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/DotNetFrameworks.h"

#include <string>

namespace lw {

class TLWDotNetAction;

// The browse button of the .NET pages: a file dialog titled "Select File"
// with the filter, starting from the edit's text expanded through the
// action (empty when that expansion fails); the chosen file replaces the
// text. False on Cancel, leaving the edit as it was.
bool GetFile(ILWAction* action, TEdit& edit, const std::string& filter);

class TDotNetToolBaseFrame : public TLWFramePage {
 public:
  // Every derived page passes its own name; the base page has none.
  explicit TDotNetToolBaseFrame(std::string pageName = "");

  // Sets the captions of the version panel for the action's tool type.
  virtual void DoInitPage(ILWAction* action);
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLabel* lblMain = nullptr;
  TBevel* bev1 = nullptr;
  TImage* Image3 = nullptr;
  TImage* imageMain = nullptr;
  TPanel* pnlSDKVersion = nullptr;
  TLabel* lblSDKVer = nullptr;
  TRadioButton* rbUseDefaultSDK = nullptr;
  TRadioButton* rbUseSDK = nullptr;
  TComboBox* cbSDKs = nullptr;
  TCheckBox* chkUse64BitTools = nullptr;

 protected:
  TLWDotNetAction* FAction = nullptr;
  TLWDotNetToolType FDotNetToolType = TLWDotNetToolType::BareName;

 private:
  void FillVersions(TLWDotNetAction& action);
};

class TDotNetToolGenericVersionFrame : public TDotNetToolBaseFrame {
 public:
  TDotNetToolGenericVersionFrame();
  std::string PageName() override { return FPageName; }
  void ReadActionData(ILWAction* action) override;

 private:
  std::string FPageName;
};

}  // namespace lw
