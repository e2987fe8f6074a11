// The base of the Build Delphi pages: disabling a page whose settings come
// from the project file, enabling it again, and the broadcast that reaches
// every page of the container.

#include "Host/Pages.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"
#include "Platform/UI/StdControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lw;

constexpr TLWUseProjectSettings Bit(TLWUseProjectSetting s) { return 1u << static_cast<int>(s); }

// A page of the linker group with a nested panel and one control the page
// itself keeps disabled.
class TLinkerLikePage : public TLWDelphiEditFrame {
 public:
  explicit TLinkerLikePage(std::string name, std::vector<std::string>* calls = nullptr)
      : TLWDelphiEditFrame(std::move(name)), calls_(calls) {
    chkMap = &Add<TCheckBox>("chkMap");
    auto& panel = Add<TPanel>("pnlInner");
    edtSize = &panel.Add<TEdit>("edtSize");
    edtLocked = &panel.Add<TEdit>("edtLocked");
    edtLocked->SetEnabled(false);
  }
  void ReadActionData(ILWAction*) override {}
  void WriteActionData(ILWAction*) override {}
  TLWUseProjectSettings GetFrameSettingType() override { return Bit(TLWUseProjectSetting::usLinker); }
  void DoUpdateState() override { ++updates; }
  void LoadSettingsFromProject(const std::string& file, IDelphiCompilerOptions&) override { Record("load " + file); }
  void DelphiVersionChange(TCompilerVersion v, TPlatform p, const std::string& config, bool reload) override {
    Record("version " + std::to_string(static_cast<int>(v)) + " " + std::to_string(static_cast<int>(p)) + " " + config +
           (reload ? " reload" : ""));
  }

  TCheckBox* chkMap;
  TEdit* edtSize;
  TEdit* edtLocked;
  int updates = 0;

 private:
  void Record(const std::string& what) {
    if (calls_) calls_->push_back(PageName() + ": " + what);
  }
  std::vector<std::string>* calls_;
};

// A page of the action that is not a Build Delphi page.
class TOtherPage : public IPropertyPage {
 public:
  std::string PageName() override { return "Other"; }
  void ReadActionData(ILWAction*) override {}
  void WriteActionData(ILWAction*) override {}
};

TEST(DelphiEditFrame, APageOfAGroupFromTheProjectIsDisabledAndEnabledAgainAsItWas) {
  TLinkerLikePage page("Linker");
  EXPECT_EQ(page.lblDisabled->Caption(),
            "This page is disabled,  settings will be loaded from the project file (see Project tab.)");
  EXPECT_FALSE(page.lblDisabled->Visible());

  page.SettingsSourceChanged(Bit(TLWUseProjectSetting::usCompiler));  // another group: stays enabled
  EXPECT_TRUE(page.chkMap->IsEnabled());
  EXPECT_FALSE(page.lblDisabled->Visible());
  EXPECT_EQ(page.updates, 1);

  page.SettingsSourceChanged(Bit(TLWUseProjectSetting::usLinker) | Bit(TLWUseProjectSetting::usCompiler));
  EXPECT_FALSE(page.chkMap->Enabled());
  EXPECT_FALSE(page.edtSize->Enabled());
  EXPECT_TRUE(page.lblDisabled->Visible());
  EXPECT_TRUE(page.lblDisabled->Enabled());
  EXPECT_EQ(page.updates, 1);
  const std::vector<std::string> recorded = page.DisabledControlNames();
  // The frame first, then its controls depth first; the locked edit was not
  // enabled, so it is not recorded.
  EXPECT_EQ(recorded, (std::vector<std::string>{"Linker", "lblDisabled", "chkMap", "pnlInner", "edtSize"}));

  // A second disabling records nothing new: the list is not taken again
  // from controls the page disabled itself.
  page.SettingsSourceChanged(Bit(TLWUseProjectSetting::usLinker));
  EXPECT_EQ(page.DisabledControlNames(), recorded);

  page.SettingsSourceChanged(0);
  EXPECT_TRUE(page.chkMap->IsEnabled());
  EXPECT_TRUE(page.edtSize->IsEnabled());
  EXPECT_FALSE(page.edtLocked->Enabled());
  EXPECT_FALSE(page.lblDisabled->Visible());
  EXPECT_TRUE(page.DisabledControlNames().empty());
  EXPECT_EQ(page.updates, 2);
}

TEST(DelphiEditFrame, BroadcastReachesEveryBuildDelphiPageInOrder) {
  TDelphiCompilerAction action;
  std::vector<std::string> calls;
  TPropertyPageContainer container(
      action, {[&] { return std::unique_ptr<IPropertyPage>(std::make_unique<TLinkerLikePage>("First", &calls)); },
               [] { return std::unique_ptr<IPropertyPage>(std::make_unique<TOtherPage>()); },
               [&] { return std::unique_ptr<IPropertyPage>(std::make_unique<TLinkerLikePage>("Second", &calls)); }});

  BroadcastToDelphiPages(&container, [](ILWDelphiEditFrame& frame) {
    frame.DelphiVersionChange(TCompilerVersion::DelphiXE2, TPlatform::Win64, "Release", true);
  });
  TDelphiCompilerOptions options;
  BroadcastToDelphiPages(&container,
                         [&](ILWDelphiEditFrame& frame) { frame.LoadSettingsFromProject("App.dpr", options); });
  BroadcastToDelphiPages(
      &container, [](ILWDelphiEditFrame& frame) { frame.SettingsSourceChanged(Bit(TLWUseProjectSetting::usLinker)); });
  EXPECT_EQ(calls,
            (std::vector<std::string>{"First: version 16 1 Release reload", "Second: version 16 1 Release reload",
                                      "First: load App.dpr", "Second: load App.dpr"}));
  for (int i : {0, 2}) EXPECT_FALSE(dynamic_cast<TLinkerLikePage*>(container.GetPage(i))->chkMap->IsEnabled()) << i;

  // Without a container nothing is called.
  calls.clear();
  BroadcastToDelphiPages(nullptr, [](ILWDelphiEditFrame& frame) { frame.DelphiConfigChange("Debug", true); });
  EXPECT_TRUE(calls.empty());
}

}  // namespace
