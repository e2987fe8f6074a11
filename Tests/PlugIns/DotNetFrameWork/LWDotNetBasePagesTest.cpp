// The version panel of the .NET tool pages: its captions for the host's
// default, the versions it lists and what accepting the page stores.

#include "PlugIns/DotNetFrameWork/DotNetFixture.h"

#include "PlugIns/DotNetFrameWork/LWDotNetBasePages.h"

namespace {

using namespace lw;
using dotnettest::DotNetTest;
using dotnettest::TTestDotNetAction;
using lwtest::DotNetFramework;
using lwtest::ScopedDotNetFrameworks;

// Each case sets up a framework list, loads an action into the page with ReadActionData, checks
// captions, list and buttons, and in part acts as the user and stores the result with
// WriteActionData. The tool type decides what the page counts as usable: an SDK, a framework,
// either of them, or nothing at all for a bare name. The framework list must be in place before
// the action is built and read, because both look at it.
class DotNetBaseFrameTest : public DotNetTest {
 protected:
  TDotNetToolBaseFrame page_;
};

TEST_F(DotNetBaseFrameTest, ADefaultOlderThanTheMinimumIsShownUnsupportedAndDisabled) {
  ScopedDotNetFrameworks frameworks({DotNetFramework("v1.1", "/f", "", "/s"), DotNetFramework("v2.0", "/f", "", "/s")},
                                    "v1.1");
  TTestDotNetAction action({TLWDotNetToolType::SDK, "ngen.exe", "v2.0"});
  // Building the action turned the override on, as the default v1.1 is below its minimum v2.0. It
  // is switched off here to show that the page moves to the list by itself when the default cannot
  // be used.
  action.SetOverrideSDKDefault(false);
  page_.ReadActionData(&action);
  EXPECT_EQ(page_.rbUseDefaultSDK->Caption(),
            "Use default SDK version (v1.1) (Not a supported version for this action)");
  EXPECT_FALSE(page_.rbUseDefaultSDK->Enabled());
  EXPECT_TRUE(page_.rbUseSDK->Checked());
  // v1.1 has an SDK too but is left out, because the list holds only versions that reach the
  // minimum.
  EXPECT_EQ(page_.cbSDKs->Items(), (std::vector<std::string>{"v2.0"}));
}

TEST_F(DotNetBaseFrameTest, WithoutAnySdkTheCaptionSaysSoAndAnSdkToolListsNothing) {
  // Both versions are frameworks without an SDK, which is of no use to an SDK tool.
  ScopedDotNetFrameworks frameworks({DotNetFramework("v2.0", "/f"), DotNetFramework("v4.0", "/f")}, "v4.0");
  TTestDotNetAction action({TLWDotNetToolType::SDK, "sn.exe", "v1.0"});
  page_.ReadActionData(&action);
  EXPECT_EQ(page_.lblSDKVer->Caption(), "SDK version");
  EXPECT_EQ(page_.rbUseDefaultSDK->Caption(), "Use default SDK version (No SDKs were found)");
  EXPECT_TRUE(page_.cbSDKs->Items().empty());
  // -1 means that no entry is selected.
  EXPECT_EQ(page_.cbSDKs->ItemIndex(), -1);
  // Accepting keeps the stored version: there is none to choose.
  page_.rbUseSDK->UserClick();
  page_.WriteActionData(&action);
  // The choice of the button is stored even though the list has no version to go with it.
  EXPECT_TRUE(action.GetOverrideSDKDefault());
}

TEST_F(DotNetBaseFrameTest, AFrameworkThenSdkToolListsEveryAcceptedFrameworkAndShowsTheDefaultSdk) {
  // v1.0 falls below the minimum v1.1. v2.0 and v4.0 have no SDK but are listed, since a framework
  // is enough for this tool type. The caption still names the default SDK, v1.1, the only version
  // that has one, and not the default framework v4.0.
  ScopedDotNetFrameworks frameworks({DotNetFramework("v1.0", "/f"), DotNetFramework("v1.1", "/f", "", "/s"),
                                     DotNetFramework("v2.0", "/f"), DotNetFramework("v4.0", "/f")},
                                    "v4.0");
  TTestDotNetAction action({TLWDotNetToolType::FrameworkThenSDK, "tool.exe", "v1.1"});
  page_.ReadActionData(&action);
  EXPECT_EQ(page_.rbUseDefaultSDK->Caption(), "Use default SDK version (v1.1)");
  EXPECT_EQ(page_.cbSDKs->Items(), (std::vector<std::string>{"v1.1", "v2.0", "v4.0"}));
}

TEST_F(DotNetBaseFrameTest, AFrameworkToolShowsFrameworkCaptions) {
  ScopedDotNetFrameworks frameworks({DotNetFramework("v2.0", "/f"), DotNetFramework("v4.0", "/f")}, "v4.0");
  TTestDotNetAction action({TLWDotNetToolType::Framework, "regasm.exe", "v1.0"});
  // Only shows up in the check box: the frameworks here have no 64-bit folder, and the combo box
  // still shows v4.0.
  action.SetArchitecture(TLWDotNetArchitectureVer::dnArch64);
  page_.ReadActionData(&action);
  EXPECT_EQ(page_.lblSDKVer->Caption(), "Framework Version");
  EXPECT_EQ(page_.rbUseDefaultSDK->Caption(), "Use default Framework version (v4.0)");
  EXPECT_TRUE(page_.rbUseDefaultSDK->Checked());
  EXPECT_TRUE(page_.chkUse64BitTools->Checked());
  EXPECT_EQ(page_.cbSDKs->Text(), "v4.0");
}

TEST_F(DotNetBaseFrameTest, ASavedVersionNoLongerInstalledIsReplacedByTheFirstListed) {
  ScopedDotNetFrameworks frameworks({DotNetFramework("v2.0", "/f"), DotNetFramework("v4.0", "/f")}, "v4.0");
  TTestDotNetAction action({TLWDotNetToolType::Framework, "tool.exe", "v1.0"});
  action.SetOverrideSDKDefault(true);
  action.SetSDKVersion("v3.0");
  page_.ReadActionData(&action);
  EXPECT_TRUE(page_.rbUseSDK->Checked());
  // The first entry steps in, not the host default v4.0. Accepting the page without touching
  // anything therefore changes the action from v3.0 to v2.0.
  EXPECT_EQ(page_.cbSDKs->Text(), "v2.0");
  page_.WriteActionData(&action);
  EXPECT_EQ(action.GetSDKVersion(), "v2.0");
  EXPECT_EQ(action.GetArchitecture(), TLWDotNetArchitectureVer::dnArch32);
}

TEST_F(DotNetBaseFrameTest, WithTheDefaultCheckedTheListEntryIsNotStoredAndChoosingOneChecksUse) {
  ScopedDotNetFrameworks frameworks({DotNetFramework("v2.0", "/f"), DotNetFramework("v4.0", "/f")}, "v4.0");
  TTestDotNetAction action({TLWDotNetToolType::Framework, "tool.exe", "v1.0"});
  page_.ReadActionData(&action);
  ASSERT_TRUE(page_.rbUseDefaultSDK->Checked());
  // Entry 0 is v2.0, which differs from the default, so storing it by mistake would be noticed.
  page_.cbSDKs->SetItemIndex(0);  // set in code: fires nothing
  page_.WriteActionData(&action);
  EXPECT_FALSE(action.GetOverrideSDKDefault());
  EXPECT_EQ(action.GetSDKVersion(), "v4.0");
  // Without the override the getter answers with the default and would hide a wrongly stored v2.0;
  // switching it on brings out the stored version.
  action.SetOverrideSDKDefault(true);
  EXPECT_EQ(action.GetSDKVersion(), "v4.0");  // the stored version stayed

  // Unlike the assignment in code above, a user's choice fires the event that moves the check to
  // "use".
  page_.cbSDKs->UserSelect(0);
  EXPECT_TRUE(page_.rbUseSDK->Checked());
  EXPECT_FALSE(page_.rbUseDefaultSDK->Checked());
  page_.chkUse64BitTools->UserClick();
  page_.WriteActionData(&action);
  EXPECT_EQ(action.GetSDKVersion(), "v2.0");
  EXPECT_EQ(action.GetArchitecture(), TLWDotNetArchitectureVer::dnArch64);
}

TEST_F(DotNetBaseFrameTest, ABareNameToolHidesThePanelAndStoresNothing) {
  ScopedDotNetFrameworks frameworks({DotNetFramework("v4.0", "/f")}, "v4.0");
  TTestDotNetAction action({TLWDotNetToolType::BareName, "nunit.exe", "v1.0"});
  page_.ReadActionData(&action);
  EXPECT_FALSE(page_.pnlSDKVersion->Visible());
  // Checked in code although the panel is hidden, to show that writing ignores the controls for
  // this tool type.
  page_.rbUseSDK->SetChecked(true);
  page_.WriteActionData(&action);
  EXPECT_FALSE(action.GetOverrideSDKDefault());
}

TEST_F(DotNetBaseFrameTest, TheGenericVersionPageIsNamedAfterTheToolType) {
  ScopedDotNetFrameworks frameworks({DotNetFramework("v4.0", "/f", "", "/s")}, "v4.0");
  TDotNetToolGenericVersionFrame page;
  // Before an action is read the page already has a name, the framework one; reading an SDK tool
  // changes it.
  EXPECT_EQ(page.PageName(), "Framework Version");
  EXPECT_FALSE(page.lblMain->Visible());
  TTestDotNetAction sdkTool({TLWDotNetToolType::SDK, "regsvcs.exe", "v1.0"});
  page.ReadActionData(&sdkTool);
  EXPECT_EQ(page.PageName(), "SDK Version");
  // A second page, so that the name left by the SDK tool plays no part.
  TDotNetToolGenericVersionFrame frameworkPage;
  TTestDotNetAction frameworkTool({TLWDotNetToolType::Framework, "regsvcs.exe", "v1.0"});
  frameworkPage.ReadActionData(&frameworkTool);
  EXPECT_EQ(frameworkPage.PageName(), "Framework Version");
  // The plain version panel has no name of its own; only the generic page derived from it gives
  // one.
  EXPECT_EQ(page_.PageName(), "");
}

}  // namespace
