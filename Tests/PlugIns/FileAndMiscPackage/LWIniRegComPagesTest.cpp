// The INI, registry and COM class pages driven through the UI kit.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWIFCOMClassRegistered.h"
#include "PlugIns/FileAndMiscPackage/LWIniFile.h"
#include "PlugIns/FileAndMiscPackage/LWRegAction.h"

#include "Host/Pages.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"
#include "Platform/UI/Timers.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Creates the page from the first factory and passes ownership to the caller. The count check
// fails the test if an action gains a second page.
std::unique_ptr<IPropertyPage> OnlyPage(std::vector<TPropertyPageFactory> pages) {
  EXPECT_EQ(pages.size(), 1u);
  return pages.front()();
}

// Gives access to the controls of a page by name. The cast throws if the page is not a frame, and
// the reference is valid only while the page lives.
TFrame& Frame(IPropertyPage& page) { return dynamic_cast<TFrame&>(page); }

TEST(IniPages, ValueTypeSwitchingCarriesTheValue) {
  TReadIniFileAction action;
  action.SetValueType(vtInteger);
  action.DefaultValue = "7";
  auto page = OnlyPage(TReadIniFileActionPages());
  page->ReadActionData(&action);
  TFrame& f = Frame(*page);
  EXPECT_TRUE(f.Find<TNumericEdit>("txtInteger").Visible());
  // Expansion applies to text only, so the box stays disabled until the string type is chosen
  // further down.
  EXPECT_FALSE(f.Find<TCheckBox>("chkExpandVariables").IsEnabled());
  f.Find<TRadioButton>("optBoolean").UserClick();  // 7 > 0: checked
  EXPECT_TRUE(f.Find<TCheckBox>("chkBoolean").Checked());
  EXPECT_EQ(f.Find<TCheckBox>("chkBoolean").Caption(), "True");
  // The value travels through both switches: 7 became a checked box, and the box now becomes the
  // text "True", not the original 7.
  f.Find<TRadioButton>("optString").UserClick();
  EXPECT_EQ(f.Find<TEdit>("txtDefaultValue").Text(), "True");
  f.Find<TCheckBox>("chkExpandVariables").UserClick();
  page->WriteActionData(&action);
  EXPECT_EQ(action.GetValueType(), vtString);
  EXPECT_EQ(action.DefaultValue, "True");
  EXPECT_TRUE(action.ExpandVariablesInValue);

  // Erasing a section involves no value, so the panel with the write options must be hidden.
  TEraseIniFileSectionAction erase;
  auto writePage = OnlyPage(TEraseIniFileSectionActionPages());
  writePage->ReadActionData(&erase);
  EXPECT_FALSE(Frame(*writePage).Find<TPanel>("pnlWriteOptions").Visible());
}

TEST(RegistryPage, DeleteKeyEnablesRecursionInsteadOfTheValueName) {
  TDeleteRegValueAction action;
  action.RegRoot = 0x80000004u;  // not in the list: the first entry shows
  auto page = OnlyPage(TReadRegistryFramePages());
  page->ReadActionData(&action);
  TFrame& f = Frame(*page);
  EXPECT_EQ(f.Find<TComboBox>("cbRegRoot").ItemIndex(), 0);
  // The page reuses the chkAllowCreate box for deleting, with another caption; its state ends up
  // in DeleteKey below.
  EXPECT_EQ(f.Find<TCheckBox>("chkAllowCreate").Caption(), "Delete Key");
  EXPECT_FALSE(f.Find<TCheckBox>("CheckBoxRecursive").IsEnabled());
  // Deleting a whole key makes the value name pointless and recursion meaningful, so one click
  // switches both controls.
  f.Find<TCheckBox>("chkAllowCreate").UserClick();
  EXPECT_FALSE(f.Find<TEdit>("edtRegValueName").IsEnabled());
  EXPECT_TRUE(f.Find<TCheckBox>("CheckBoxRecursive").IsEnabled());
  // The root in the action had no entry in the list, so one is picked before writing back; index 1
  // stands for 0x80000001.
  f.Find<TComboBox>("cbRegRoot").UserSelect(1);
  page->WriteActionData(&action);
  EXPECT_TRUE(action.DeleteKey);
  EXPECT_EQ(action.RegRoot, 0x80000001);
}

TEST(RegRootEditor, ShowsAndStoresRootNames) {
  TSetRegValueAction action;
  auto editor = NewTRegRootPropertyEditor();
  auto& e = dynamic_cast<TDCDsgnOrdinalProperty&>(*editor);
  // The editor is bound to the property by name, so this must come before any value is read or
  // set.
  e.Attach(&action, "RegRoot");
  EXPECT_EQ(e.GetValue(), "HKEY_LOCAL_MACHINE");
  e.SetValue("HKEY_CLASSES_ROOT");
  EXPECT_EQ(action.RegRoot, 0x80000000);
  // An unknown name is ignored and the root stored before it stays.
  e.SetValue("HKEY_NOWHERE");
  EXPECT_EQ(action.RegRoot, 0x80000000);
}

TEST(ComClassPage, GuidWarningWaitsHalfASecond) {
  // Declared before the page so that it outlives the timer using it. Time moves only through
  // Advance, so the test never really waits.
  TTestClock clock;
  TLWIfCOMClassRegistered action;
  auto page = OnlyPage(TLWIfCOMClassRegisteredPages());
  TFrame& f = Frame(*page);
  f.Find<TTimer>("tmrWarning").SetClock(&clock);
  page->ReadActionData(&action);
  // Typing a class ID also selects its radio button, which is why UseProgID is false at the end
  // without a click on it.
  f.Find<TEdit>("txtClassID").UserType("1234");
  EXPECT_TRUE(f.Find<TRadioButton>("btnClassID").Checked());
  clock.Advance(400);
  EXPECT_FALSE(f.Find<TLabel>("lblWarning").Visible());
  // 400 ms is still short of the half second, and 200 more make 600, which is past it.
  clock.Advance(200);
  EXPECT_TRUE(f.Find<TLabel>("lblWarning").Visible());
  // A valid ID hides the warning at once, without the clock moving, and needs no braces.
  f.Find<TEdit>("txtClassID").UserType("00020906-0000-0000-C000-000000000046");
  EXPECT_FALSE(f.Find<TLabel>("lblWarning").Visible());
  f.Find<TCheckBox>("boxInvert").UserClick();
  EXPECT_EQ(f.Find<TCheckBox>("boxDoFail").Caption(), "Action fails if COM class registered");
  page->WriteActionData(&action);
  EXPECT_FALSE(action.UseProgID);
  EXPECT_TRUE(action.Invert);
}

}  // namespace
