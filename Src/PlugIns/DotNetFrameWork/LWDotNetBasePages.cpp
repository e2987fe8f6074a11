/*
 * Shows the version and architecture choice of a .NET tool action and stores it back.
 * ReadActionData first has DoInitPage fit the panel to the tool type, then sets the radio buttons,
 * adds the default version to a caption and fills the version list. The tool type it remembers in
 * FDotNetToolType steers FillVersions and WriteActionData, so a page must be read before it is
 * written. The generic frame reduces the page to the panel.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetBasePages.h"

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

namespace lw {

namespace {

constexpr const char* kUseDefaultSDK = "Use default SDK version";
constexpr const char* kUseDefaultFramework = "Use default Framework version";

}  // namespace

bool GetFile(ILWAction* action, TEdit& edit, const std::string& filter) {
  return BrowseFileInto(action, edit, "Select File", filter, "", 0);
}

TDotNetToolBaseFrame::TDotNetToolBaseFrame(std::string pageName) : TLWFramePage(std::move(pageName)) {
  lblMain = &Control<TLabel>("lblMain", "Output file");
  bev1 = &Control<TBevel>("bev1");
  Image3 = &Control<TImage>("Image3");
  imageMain = &Control<TImage>("imageMain");
  // The version controls are children of this panel, so hiding or moving it takes them along.
  pnlSDKVersion = &Control<TPanel>("pnlSDKVersion");
  lblSDKVer = &AddCaptioned<TLabel>(*pnlSDKVersion, "lblSDKVer", "SDK version");
  rbUseDefaultSDK = &AddCaptioned<TRadioButton>(*pnlSDKVersion, "rbUseDefaultSDK", kUseDefaultSDK);
  rbUseSDK = &AddCaptioned<TRadioButton>(*pnlSDKVersion, "rbUseSDK", "Use");
  cbSDKs = &pnlSDKVersion->Add<TComboBox>("cbSDKs");
  cbSDKs->SetStyle(csDropDownList);
  // Picking a version from the list also switches the choice away from the default.
  cbSDKs->OnChange = [this] { rbUseSDK->SetChecked(true); };
  chkUse64BitTools = &AddCaptioned<TCheckBox>(*pnlSDKVersion, "chkUse64BitTools", "Use 64-bit tools");
}

void TDotNetToolBaseFrame::DoInitPage(ILWAction* action) {
  switch (ActionAs<TLWDotNetAction>(action).GetDotNetToolType()) {
    case TLWDotNetToolType::BareName: pnlSDKVersion->SetVisible(false); break;
    case TLWDotNetToolType::Framework:
      lblSDKVer->SetCaption("Framework Version");
      rbUseDefaultSDK->SetCaption(kUseDefaultFramework);
      break;
    case TLWDotNetToolType::SDK:
    case TLWDotNetToolType::FrameworkThenSDK: break;
  }
}

void TDotNetToolBaseFrame::ReadActionData(ILWAction* action) {
  TLWDotNetAction& dotNet = ActionAs<TLWDotNetAction>(action);
  FAction = &dotNet;
  Remember(action);
  DoInitPage(action);
  FDotNetToolType = dotNet.GetDotNetToolType();
  // The hidden panel is neither filled nor written back, so the action keeps its stored version
  // settings.
  if (FDotNetToolType == TLWDotNetToolType::BareName) return;

  if (dotNet.GetOverrideSDKDefault()) rbUseSDK->SetChecked(true);
  else rbUseDefaultSDK->SetChecked(true);
  const std::string defaultVersion =
      FDotNetToolType == TLWDotNetToolType::Framework ? GetDefaultFrameworkVersion() : GetDefaultSDKVersion();
  chkUse64BitTools->SetChecked(dotNet.GetArchitecture() == TLWDotNetArchitectureVer::dnArch64);
  if (defaultVersion != kNoDotNetVersion) {
    std::string caption = rbUseDefaultSDK->Caption() + " (" + defaultVersion + ")";
    // With a minimum of v2.0 and a default of v1.1, the default button is disabled and "Use" is
    // checked, whatever the action said. The next WriteActionData then stores the override.
    if (!dotNet.IsValidSDKVersion(defaultVersion)) {
      caption += " (Not a supported version for this action)";
      rbUseDefaultSDK->SetEnabled(false);
      rbUseSDK->SetChecked(true);
    }
    rbUseDefaultSDK->SetCaption(caption);
  } else {
    rbUseDefaultSDK->SetCaption(rbUseDefaultSDK->Caption() + " (No SDKs were found)");
  }
  FillVersions(dotNet);
}

void TDotNetToolBaseFrame::FillVersions(TLWDotNetAction& action) {
  cbSDKs->ClearItems();
  TDotNetFrameworkInfoService& service = DotNetFrameWorkInfoService();
  for (int index = 0; index < service.GetFrameworkCount(); ++index) {
    TDotNetFrameworkPtr framework = service.GetFrameworkByIndex(index);
    if (!framework) continue;
    // FrameworkThenSDK is not filtered, since a framework without an SDK may still hold its tool.
    if (FDotNetToolType == TLWDotNetToolType::SDK && framework->SDKPath().empty()) continue;
    const std::string& name = framework->VersionName();
    if (action.IsValidSDKVersion(name) && cbSDKs->IndexOf(name) < 0) cbSDKs->AddItem(name);
  }
  // Setting the index in code fires nothing, so the radio buttons keep
  // what the settings say.
  const int selected = cbSDKs->IndexOf(action.GetSDKVersion());
  // When the effective version is not listed, the first entry is selected, or nothing if the list
  // is empty.
  cbSDKs->SetItemIndex(selected >= 0 ? selected : (cbSDKs->Count() > 0 ? 0 : -1));
}

void TDotNetToolBaseFrame::WriteActionData(ILWAction* action) {
  if (FDotNetToolType == TLWDotNetToolType::BareName) return;
  TLWDotNetAction& dotNet = ActionAs<TLWDotNetAction>(action);
  // The override goes first because SetSDKVersion ignores a name while the default is in use.
  dotNet.SetOverrideSDKDefault(rbUseSDK->Checked());
  // With no version listed the stored version stays as it was.
  if (cbSDKs->ItemIndex() >= 0) dotNet.SetSDKVersion(cbSDKs->Text());
  dotNet.SetArchitecture(chkUse64BitTools->Checked() ? TLWDotNetArchitectureVer::dnArch64
                                                     : TLWDotNetArchitectureVer::dnArch32);
}

// The base gets no page name; PageName answers from FPageName instead, which holds a provisional
// title until the tool type is known.
TDotNetToolGenericVersionFrame::TDotNetToolGenericVersionFrame() : FPageName("Framework Version") {
  lblMain->SetVisible(false);
  bev1->SetVisible(false);
  imageMain->SetVisible(false);
  pnlSDKVersion->SetLeft(0);
  pnlSDKVersion->SetTop(0);
}

void TDotNetToolGenericVersionFrame::ReadActionData(ILWAction* action) {
  // The base call sets FDotNetToolType, which the title depends on.
  TDotNetToolBaseFrame::ReadActionData(action);
  FPageName = FDotNetToolType == TLWDotNetToolType::Framework ? "Framework Version" : "SDK Version";
}

}  // namespace lw
