#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <algorithm>

namespace lw {

void BroadcastToDelphiPages(IPropertyPageContainer* container, const std::function<void(ILWDelphiEditFrame&)>& op) {
  if (!container) return;
  for (int i = 0; i < container->GetPageCount(); ++i)
    if (auto* frame = dynamic_cast<ILWDelphiEditFrame*>(container->GetPage(i))) op(*frame);
}

TLWDelphiEditFrame::TLWDelphiEditFrame(std::string pageName) : TLWFramePage(std::move(pageName)) {
  lblDisabled = &Add<TLabel>("lblDisabled");
  lblDisabled->SetCaption(kDisabledCaption);
  lblDisabled->SetColor(clRed);
  lblDisabled->SetVisible(false);
}

void TLWDelphiEditFrame::Broadcast(const std::function<void(ILWDelphiEditFrame&)>& op) {
  BroadcastToDelphiPages(IPropertyPage::Owner(), op);
}

void TLWDelphiEditFrame::SettingsSourceChanged(TLWUseProjectSettings value) {
  const bool fromProject = (GetFrameSettingType() & value) != 0;
  if (fromProject) {
    DisableControls();
  } else {
    EnableControls();
    DoUpdateState();
  }
  lblDisabled->SetVisible(fromProject);
  lblDisabled->SetEnabled(true);
}

namespace {

// The control and everything below it, depth first, the control itself first.
void Walk(TControl& control, const std::function<void(TControl&)>& visit) {
  visit(control);
  for (TControl* child : control.Controls()) Walk(*child, visit);
}

}  // namespace

void TLWDelphiEditFrame::DisableControls() {
  // A page disabled already has its list; taking the names again would
  // record the controls it disabled itself, which would then stay disabled.
  if (!disabledNames_.empty()) return;
  Walk(*this, [this](TControl& control) {
    if (!control.Enabled()) return;
    disabledNames_.push_back(control.Name());
    control.SetEnabled(false);
  });
}

void TLWDelphiEditFrame::EnableControls() {
  // Only what the page disabled: a control disabled for its own reasons
  // keeps its state.
  Walk(*this, [this](TControl& control) {
    if (std::find(disabledNames_.begin(), disabledNames_.end(), control.Name()) != disabledNames_.end())
      control.SetEnabled(true);
  });
  disabledNames_.clear();
}

}  // namespace lw
