// The Build Delphi linker page: the memory sizes shown in hexadecimal and
// checked before the pages are accepted, the map-file buttons, the
// separate-symbol-file switch of newer releases, and linker settings loaded
// from a project's settings file.

#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/Registry.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiLinkerPages.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;

// Each test reads an action into TDelphiLinkerFrame, types or clicks, and writes the page back to
// compare the options. Number fields show hexadecimal text but also take decimal. Validate reports
// bad text in message boxes, while WriteActionData stores what it can and keeps the old option for
// the rest. Release broadcasts decide whether the separate symbol file is offered, and a mask of
// project-supplied settings locks the whole page. The fixture adds nothing to the sandbox it
// derives from.
class DelphiLinkerPageTest : public lwtest::DesignerSandboxTest {};

TEST_F(DelphiLinkerPageTest, NumbersShowAsEightHexDigitsAndEitherFormStoresTheSameValue) {
  TDelphiCompilerAction action;
  TDelphiLinkerFrame page;
  EXPECT_EQ(page.PageName(), "Linker");
  page.ReadActionData(&action);
  // The defaults in decimal are 16384, 1048576 and 4194304, each padded to eight hexadecimal
  // digits behind the dollar sign.
  EXPECT_EQ(page.txtStackSize->Text(), "$00004000");
  EXPECT_EQ(page.txtMaxStackSize->Text(), "$00100000");
  EXPECT_EQ(page.txtImageBase->Text(), "$00400000");

  for (const char* typed : {"4194304", "$400000"}) {
    // Set to a different value before each round, so the check fails if the write does nothing.
    // Both texts mean 4194304, or 0x400000.
    action.Options().SetImageBase(0x10000000u);
    page.txtImageBase->UserType(typed);
    EXPECT_TRUE(page.Validate()) << typed;
    page.WriteActionData(&action);
    EXPECT_EQ(action.Options().GetImageBase(), 0x00400000u) << typed;
  }
  EXPECT_TRUE(UIDialogs().Asked().empty());
}

// Validate accepts the whole numbers the option can hold and names every
// other text; writing the page anyway keeps the option's previous value.
TEST_F(DelphiLinkerPageTest, ValidateRefusesWhatTheOptionCannotHold) {
  struct Case {
    const char* text;
    bool valid;
    uint32_t stored;
  };
  // Differs from every valid row's value, so an option that was kept can be told from one that was
  // written.
  const uint32_t previous = 0x00123000u;
  // The limit is the unsigned 32-bit range: 4294967295 passes and 4294967296 does not. The value
  // counts, not the number of digits, so the nine digits of $000000010 pass as 16. Outer blanks
  // are accepted, but signs, inner blanks, the 0x form and a lone dollar sign are refused.
  const Case cases[] = {
      {"0", true, 0},
      {"$0", true, 0},
      {"4294967295", true, 0xFFFFFFFFu},
      {"$FFFFFFFF", true, 0xFFFFFFFFu},
      {"$ffffffff", true, 0xFFFFFFFFu},
      {"$000000010", true, 16},
      {" 65536 ", true, 65536},
      {"4294967296", false, previous},
      {"$100000000", false, previous},
      {"99999999999999999999", false, previous},
      {"-1", false, previous},
      {"+16", false, previous},
      {"", false, previous},
      {"$", false, previous},
      {"16k", false, previous},
      {"$40G000", false, previous},
      {"0x400000", false, previous},
      {"1 024", false, previous},
  };
  TDelphiCompilerAction action;
  TDelphiLinkerFrame page;
  page.ReadActionData(&action);
  for (const Case& c : cases) {
    UIDialogs().Reset();
    action.Options().SetMaxStackSize(previous);
    page.txtMaxStackSize->UserType(c.text);
    // An answer is queued only where a box is expected, so the queue matches what Validate should
    // ask.
    if (!c.valid) UIDialogs().Push(TDialogAnswer::Ok());
    EXPECT_EQ(page.Validate(), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_TRUE(UIDialogs().Asked().empty()) << c.text;
    } else {
      // Stops here if there was no box, since LastAsked below needs a request to return.
      ASSERT_EQ(UIDialogs().Asked().size(), 1u) << c.text;
      const TDialogRequest& box = UIDialogs().LastAsked();
      EXPECT_EQ(box.Text, std::string("Invalid integer value for Max Stack Size: ") + c.text);
      EXPECT_EQ(box.Type, mtError);
      EXPECT_EQ(box.Buttons, std::vector<TModalResult>{mrOk});
    }
    // Written even after a refusal: the malformed text must leave the previous value in the
    // option.
    page.WriteActionData(&action);
    EXPECT_EQ(action.Options().GetMaxStackSize(), c.stored) << '"' << c.text << '"';
  }
}

// The first and third fields are wrong and the middle one is right. Validate must go on after the
// first error, so both boxes appear, in the order of the fields.
TEST_F(DelphiLinkerPageTest, EveryMalformedFieldGetsItsOwnBoxInFieldOrder) {
  TDelphiCompilerAction action;
  TDelphiLinkerFrame page;
  page.ReadActionData(&action);
  page.txtStackSize->UserType("big");
  page.txtMaxStackSize->UserType("$10000");
  page.txtImageBase->UserType("-4");
  // Two answers are queued because each of the two boxes takes one.
  UIDialogs().Push(TDialogAnswer::Ok());
  UIDialogs().Push(TDialogAnswer::Ok());
  EXPECT_FALSE(page.Validate());
  ASSERT_EQ(UIDialogs().Asked().size(), 2u);
  EXPECT_EQ(UIDialogs().Asked()[0].Text, "Invalid integer value for Stack Size: big");
  EXPECT_EQ(UIDialogs().Asked()[1].Text, "Invalid integer value for Image Base: -4");
  page.WriteActionData(&action);
  // The two refused fields keep the action's defaults, while the valid $10000 between them is
  // stored as 65536.
  EXPECT_EQ(action.Options().GetMinStackSize(), 16384u);
  EXPECT_EQ(action.Options().GetMaxStackSize(), 0x10000u);
  EXPECT_EQ(action.Options().GetImageBase(), 0x00400000u);
}

// Sets options that differ from one another, checks the controls they lead to, then changes most
// of them and writes back. Remote symbols are left alone to show that an untouched switch keeps
// its value.
TEST_F(DelphiLinkerPageTest, TheMapFileButtonsAndSwitchesGoBackToTheOptions) {
  TDelphiCompilerAction action;
  IDelphiCompilerOptions& options = action.Options();
  options.SetMapfile(static_cast<int>(TMapFileType::mfPublics));
  options.SetConsoleApp(true);
  options.SetIncludeRemoteSymbols(true);
  options.SetExternalTD32(false);
  options.SetExeDescription("Tool of ours");
  TDelphiLinkerFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(page.rbMapSegPubs->Checked());
  EXPECT_FALSE(page.rbMapFileOff->Checked());
  EXPECT_TRUE(page.cbConsoleApp->Checked());
  EXPECT_TRUE(page.cbRemoteDebug->Checked());
  EXPECT_FALSE(page.cbIncludeTD32->Checked());
  EXPECT_FALSE(page.cbExternalTD32->Checked());
  EXPECT_EQ(page.txtExeDescription->Text(), "Tool of ours");

  // The separate symbol file is enabled only from Delphi XE on, so this broadcast has to come
  // before the click on that box.
  page.DelphiVersionChange(V::DelphiXE, TPlatform::Win32, "", true);
  page.rbMapDetailed->UserClick();
  page.cbIncludeTD32->UserClick();
  page.cbExternalTD32->UserClick();
  page.cbConsoleApp->UserClick();
  page.txtExeDescription->UserType("Renamed");
  page.WriteActionData(&action);
  EXPECT_EQ(options.GetMapfile(), static_cast<int>(TMapFileType::mfDetailed));
  EXPECT_TRUE(options.GetIncludeTD32());
  EXPECT_TRUE(options.GetExternalTD32());
  EXPECT_FALSE(options.GetConsoleApp());
  EXPECT_TRUE(options.GetIncludeRemoteSymbols());
  EXPECT_EQ(options.GetExeDescription(), "Renamed");
}

// No radio button stands for 5. The page then shows none checked, and a write must leave the
// option at 5 instead of falling back to another value.
TEST_F(DelphiLinkerPageTest, AMapFileValueWithoutAButtonIsLeftAsItWas) {
  TDelphiCompilerAction action;
  action.Options().SetMapfile(5);
  TDelphiLinkerFrame page;
  page.ReadActionData(&action);
  for (TRadioButton* button : {page.rbMapFileOff, page.rbMapSegOnly, page.rbMapSegPubs, page.rbMapDetailed})
    EXPECT_FALSE(button->Checked()) << button->Name();
  page.WriteActionData(&action);
  EXPECT_EQ(action.Options().GetMapfile(), 5);

  // A page that showed another value keeps its button when 5 comes in.
  action.Options().SetMapfile(1);
  page.ReadActionData(&action);
  action.Options().SetMapfile(5);
  page.ReadActionData(&action);
  EXPECT_TRUE(page.rbMapSegOnly->Checked());
}

// One page goes through all the releases, so the switch has to follow each broadcast, and the C++
// Builder row must stay on the not-offered side.
TEST_F(DelphiLinkerPageTest, TheSeparateSymbolFileIsOfferedFromDelphiXEOn) {
  const std::pair<V, bool> cases[] = {
      {V::Delphi7, false}, {V::BCB6, false},     {V::Delphi2010, false},
      {V::DelphiXE, true}, {V::DelphiXE2, true}, {V::Delphi13, true},
  };
  TDelphiCompilerAction action;
  TDelphiLinkerFrame page;
  page.ReadActionData(&action);
  for (const auto& [version, offered] : cases) {
    page.DelphiVersionChange(version, TPlatform::Win32, "Release", false);
    EXPECT_EQ(page.cbExternalTD32->Enabled(), offered) << CompilerVersionToString(version);
    // Reading the options again keeps the broadcast release's state.
    page.ReadActionData(&action);
    EXPECT_EQ(page.cbExternalTD32->Enabled(), offered) << CompilerVersionToString(version);
  }
}

// The numbers in the .dof are decimal and the page shows them in hexadecimal: 32768 is $8000,
// 2097152 is $200000 and 268435456 is $10000000.
TEST_F(DelphiLinkerPageTest, LinkerSettingsLoadedFromAProjectReachTheControls) {
  const std::string project = dir_.Write("App.dpr", "program App;\r\nbegin\r\nend.\r\n");
  dir_.Write("App.dof",
             "[FileVersion]\r\nVersion=7.0\r\n"
             "[Linker]\r\nMapFile=1\r\nConsoleApp=0\r\nDebugInfo=1\r\nRemoteSymbols=0\r\n"
             "MinStackSize=32768\r\nMaxStackSize=2097152\r\nImageBase=268435456\r\nExeDescription=From the dof\r\n");
  TDelphiCompilerOptions loaded;
  std::string error;
  ASSERT_TRUE(CreateSettingsLoader(V::Delphi7)->LoadSettings(project, AllProjectSettings, "", "", loaded, error))
      << error;

  TDelphiCompilerAction action;
  TDelphiLinkerFrame page;
  page.ReadActionData(&action);
  page.LoadSettingsFromProject(project, loaded);
  EXPECT_TRUE(page.rbMapSegOnly->Checked());
  // The file's ConsoleApp value is inverted on the way in: ConsoleApp=0 ends as a checked box.
  EXPECT_TRUE(page.cbConsoleApp->Checked());
  EXPECT_TRUE(page.cbIncludeTD32->Checked());
  EXPECT_EQ(page.txtStackSize->Text(), "$00008000");
  EXPECT_EQ(page.txtMaxStackSize->Text(), "$00200000");
  EXPECT_EQ(page.txtImageBase->Text(), "$10000000");
  EXPECT_EQ(page.txtExeDescription->Text(), "From the dof");
  // The write shows that the loaded values are held by the controls and reach the action's options
  // from there.
  page.WriteActionData(&action);
  EXPECT_EQ(action.Options().GetImageBase(), 0x10000000u);
  EXPECT_EQ(action.Options().GetMapfile(), 1);
}

// While the project supplies the linker settings the page is locked, and a
// release announced meanwhile decides the symbol-file switch once it opens.
TEST_F(DelphiLinkerPageTest, ThePageIsSwitchedOffWhileTheProjectSuppliesLinkerSettings) {
  const auto bit = [](TLWUseProjectSetting s) { return static_cast<TLWUseProjectSettings>(1u << static_cast<int>(s)); };
  TDelphiCompilerAction action;
  TDelphiLinkerFrame page;
  page.ReadActionData(&action);
  // Starts on a release that offers the symbol file, so the later change to Delphi 2010 has a
  // visible effect.
  page.DelphiVersionChange(V::DelphiXE2, TPlatform::Win32, "Release", false);

  // The compiler flag belongs to another group of settings and must not lock this page.
  page.SettingsSourceChanged(bit(TLWUseProjectSetting::usCompiler));
  EXPECT_FALSE(page.lblDisabled->Visible());
  EXPECT_TRUE(page.cbExternalTD32->IsEnabled());

  page.SettingsSourceChanged(bit(TLWUseProjectSetting::usLinker));
  EXPECT_TRUE(page.lblDisabled->Visible());
  // A simulated user action on a locked control throws, which shows that the lock covers the
  // fields and not just the notice.
  EXPECT_THROW(page.txtImageBase->UserType("1"), EUIError);
  // The broadcast arrives while the page is locked. It must be remembered without enabling any
  // control.
  page.DelphiVersionChange(V::Delphi2010, TPlatform::Win32, "Release", true);
  EXPECT_FALSE(page.cbIncludeTD32->IsEnabled());

  // An empty mask means the project supplies nothing, so the page opens again.
  page.SettingsSourceChanged(0);
  EXPECT_FALSE(page.lblDisabled->Visible());
  EXPECT_TRUE(page.cbIncludeTD32->IsEnabled());
  EXPECT_TRUE(page.txtImageBase->IsEnabled());
  // The page is open, but Delphi 2010 was announced during the lock, so this box alone stays
  // disabled although it was enabled before.
  EXPECT_FALSE(page.cbExternalTD32->IsEnabled());
}

}  // namespace
