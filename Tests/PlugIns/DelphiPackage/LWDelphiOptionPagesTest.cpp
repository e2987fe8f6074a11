// The option pages of the global Delphi options in one page set, as the
// options dialog shows them: the registry switch passed to every
// library-path page, library paths edited in the path-list dialog, and the
// general page's lists, labels and write-back.

#include "Forms/LWOptionPageSet.h"
#include "Forms/LWPathEditor.h"
#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/Registry.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Forms.h"
#include "PlugIns/DelphiPackage/LWDelphiOptionPages.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "Support/PackageRegistration.h"
#include "Support/SettingsSandbox.h"

#include "Platform/CodePageNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using namespace lw;
using V = TCompilerVersion;
using P = TPlatform;

// Drives the option pages the way a user would, from filled options through the controls and back.
// RegisteredPages loads the package as the designer does and builds a page set from the entry
// whose option key is "BorlandDelphi". A test then fills a TLWDelphiOptions, calls Read to show
// it, clicks and types in the controls, calls Write and looks at the same options object. Dialog
// answers are queued before the button that opens the dialog is pressed, because the answer runs
// while the dialog is open.
class DelphiOptionPagesTest : public lwtest::DesignerSandboxTest {
 protected:
  // The pages as registered in the designer, over options.
  std::unique_ptr<TLWOptionPageSet> RegisteredPages(TLWDelphiOptions& options) {
    // The entries searched below exist only while this registration is alive, so it is made first
    // and kept in the fixture.
    package_.emplace(true);
    for (const auto& entry : TRegistrations::Instance().options)
      if (entry.object->GetOptionKey() == "BorlandDelphi")
        return std::make_unique<TLWOptionPageSet>(options, entry.pages);
    // ADD_FAILURE records the failure without leaving the function, so an empty page set still has
    // to be returned.
    ADD_FAILURE() << "the Delphi options are not registered";
    return std::make_unique<TLWOptionPageSet>(options, std::vector<TOptionPageFactory>{});
  }
  void TearDown() override {
    // The registration was made after the sandbox was set up, so it goes first.
    package_.reset();
    DesignerSandboxTest::TearDown();
  }
  // Keeps the order of the set but leaves out the general page, so an index here is one less than
  // in the set: "Lib Paths 3" is GetPage(3) and element 2 of the result.
  static std::vector<TLWDelphiLibPathOptFrame*> PathPages(TLWOptionPageSet& set) {
    std::vector<TLWDelphiLibPathOptFrame*> pages;
    for (int i = 0; i < set.GetPageCount(); ++i)
      if (auto* page = dynamic_cast<TLWDelphiLibPathOptFrame*>(set.GetPage(i))) pages.push_back(page);
    return pages;
  }
  // True only if the group box and all path edits of the page have the asked state. A page with
  // mixed states gives false for both values of enabled, so a test asks for the state it wants and
  // does not negate the other.
  static bool AllPathEditsEnabled(TLWDelphiLibPathOptFrame& page, bool enabled) {
    if (page.gbPaths->Enabled() != enabled) return false;
    for (const auto& field : page.Fields())
      if (page.PathEdit(field.version, field.platform).Enabled() != enabled) return false;
    return true;
  }

  std::optional<lwtest::TPackageRegistration> package_;
};

TEST_F(DelphiOptionPagesTest, TheDesignerRegistersSevenPagesInOrder) {
  TLWDelphiOptions options;
  auto set = RegisteredPages(options);
  std::vector<std::string> names;
  for (int i = 0; i < set->GetPageCount(); ++i) names.push_back(set->GetPage(i)->GetPageName());
  EXPECT_EQ(names, (std::vector<std::string>{"General Options", "Lib Paths", "Lib Paths 2", "Lib Paths 3",
                                             "Lib Paths 4", "Lib Paths 5", "Lib Paths 6"}));
  // Every stored library path appears on exactly one page, and nothing else.
  int shown = 0;
  for (auto* page : PathPages(*set)) {
    for (const auto& field : page->Fields()) {
      EXPECT_TRUE(IsPersistedLibraryPath(field.version, field.platform))
          << LibraryPathPropertyName(field.version, field.platform);
      ++shown;
    }
  }
  // The expected number is counted from the release and platform enums, not written down, so a
  // stored path that is added without a place on a page makes the two counts differ.
  int persisted = 0;
  for (int v = 0; v < kCompilerVersionCount; ++v)
    for (int p = 0; p < kPlatformCount; ++p)
      if (IsPersistedLibraryPath(static_cast<V>(v), static_cast<P>(p))) ++persisted;
  EXPECT_EQ(shown, persisted);
}

TEST_F(DelphiOptionPagesTest, TheRegistrySwitchDisablesAndEnablesEveryLibraryPathPage) {
  TLWDelphiOptions options;
  options.SetUseReg(false);
  options.SetLibraryPath(V::Delphi7, P::Win32, "C:\\D7\\Lib");
  options.SetLibraryPath(V::Delphi10Tokyo, P::Linux64, "/opt/tokyo");
  // The paths are already set when the switch goes on, so the disabled edits have text that must
  // survive the clicks below.
  options.SetUseReg(true);
  auto set = RegisteredPages(options);
  set->Read();
  const auto pages = PathPages(*set);
  // Stops the test here if a page is missing, since elements 0, 2 and 5 are used below.
  ASSERT_EQ(pages.size(), 6u);
  // Opening with the registry in use shows every page disabled from the start.
  for (auto* page : pages) EXPECT_TRUE(AllPathEditsEnabled(*page, false)) << page->GetPageName();
  // The check box that is clicked sits on the first library-path page, while the state is checked
  // on all six. A click that reached only its own page would fail.
  auto& first = dynamic_cast<TLWDelphiLibPathOptFrame1&>(*pages[0]);
  EXPECT_TRUE(first.chkUseReg->Checked());

  first.chkUseReg->UserClick();
  for (auto* page : pages) EXPECT_TRUE(AllPathEditsEnabled(*page, true)) << page->GetPageName();
  first.chkUseReg->UserClick();
  for (auto* page : pages) EXPECT_TRUE(AllPathEditsEnabled(*page, false)) << page->GetPageName();
  // The third click leaves the switch off (on, off, on, off), which is why Write is expected to
  // store false and both paths.
  first.chkUseReg->UserClick();

  EXPECT_EQ(pages[5]->PathEdit(V::Delphi7, P::Win32).Text(), "C:\\D7\\Lib");
  EXPECT_EQ(pages[2]->PathEdit(V::Delphi10Tokyo, P::Linux64).Text(), "/opt/tokyo");
  set->Write();
  EXPECT_FALSE(options.GetUseReg());
  EXPECT_EQ(options.GetLibraryPath(V::Delphi7, P::Win32), "C:\\D7\\Lib");
  EXPECT_EQ(options.GetLibraryPath(V::Delphi10Tokyo, P::Linux64), "/opt/tokyo");
}

TEST_F(DelphiOptionPagesTest, AFolderButtonEditsThePathInThePathListDialog) {
  TLWDelphiOptions options;
  options.SetUseReg(false);
  options.SetLibraryPath(V::Delphi11, P::OSXARM64, "C:\\Lib;D:\\Src");
  auto set = RegisteredPages(options);
  set->Read();
  // Element 1 is the page named "Lib Paths 2".
  auto& edit = PathPages(*set)[1]->PathEdit(V::Delphi11, P::OSXARM64);

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    EXPECT_EQ(d.Caption(), "Library Path");
    EXPECT_EQ(d.RzGroupBox1->Caption(), "Library Paths");
    // The dialog shows the semicolon-separated text as one item per folder, and OK joins the items
    // again with the new one at the end.
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"C:\\Lib", "D:\\Src"}));
    d.txtEditPath->UserType("E:\\Extra");
    // Gives the dialog an idle pass between the typing and the click, as it would have with a user
    // at the keyboard.
    Application().Idle();
    d.btnAdd->UserClick();
    d.btnOK->UserClick();
  }));
  edit.UserPressButton();
  EXPECT_EQ(edit.Text(), "C:\\Lib;D:\\Src;E:\\Extra");

  // The second visit deletes C:\Lib and then cancels. The edit must still hold all three folders,
  // so the dialog may not touch its text before OK.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    d.lstSPath->SetItemIndex(0);
    Application().Idle();
    d.btnDelete->UserClick();
    d.btnCancel->UserClick();
  }));
  edit.UserPressButton();
  EXPECT_EQ(edit.Text(), "C:\\Lib;D:\\Src;E:\\Extra");

  set->Write();
  EXPECT_EQ(options.GetLibraryPath(V::Delphi11, P::OSXARM64), "C:\\Lib;D:\\Src;E:\\Extra");
}

TEST_F(DelphiOptionPagesTest, TheGeneralPageListsThirtyReleasesAndShowsLocaleAndCodePage) {
  TLWDelphiOptions options;
  options.SetDefaultLocale(3081);
  options.SetDefaultCodePage(1252);
  options.SetDefaultCompilerVersion(V::DelphiXE7);
  options.SetReadEnvironmentVars(V::Delphi2007, true);
  options.SetResourceCompilerLocation("C:\\VS\\rc.exe");
  auto set = RegisteredPages(options);
  auto& page = dynamic_cast<TLWDelphiOptFrame&>(*set->GetPage(0));
  set->Read();
  set->Read();  // reading again lists every language once

  // One less than the number of releases in the enum: C++ Builder 7 has no entry, as the next
  // check shows.
  EXPECT_EQ(page.cboCompilerVersion->Count(), 30);
  EXPECT_EQ(page.cboCompilerVersion->IndexOf("C++ Builder 7"), -1);
  EXPECT_EQ(page.cboCompilerVersion->Item(0), CompilerVersionToString(V::Delphi3));
  EXPECT_EQ(page.cboCompilerVersion->Text(), CompilerVersionToString(V::DelphiXE7));
  // The locale is shown as four hexadecimal digits: 3081 is 12 * 256 + 9, which gives $0C09.
  EXPECT_EQ(page.lblLocaleID->Caption(), "$0C09");
  const auto items = page.cbLocale->Items();
  // A set drops duplicates, so equal sizes mean that the second Read did not append the languages
  // again.
  EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), items.size());
  EXPECT_EQ(page.lblCodePage->Caption(), CodePageToString(1252));
  EXPECT_TRUE(page.EnvironmentBox(V::Delphi2007).Checked());
  EXPECT_EQ(page.EnvironmentBox(V::Delphi2007).Caption(), "BDS 2007");
  EXPECT_EQ(page.txtResourceCompiler->Text(), "C:\\VS\\rc.exe");

  page.neCodePage->SetText("65001");
  EXPECT_EQ(page.lblCodePage->Caption(), CodePageToString(65001));
  // The items carry the locale number as their object, so German is found by 0x0407 whatever the
  // language is called on this system.
  page.cbLocale->UserSelect(page.cbLocale->IndexOfObject(reinterpret_cast<void*>(intptr_t{0x0407})));
  EXPECT_EQ(page.lblLocaleID->Caption(), "$0407");
  page.cboCompilerVersion->UserSelect(page.cboCompilerVersion->IndexOf(CompilerVersionToString(V::BCB6)));
  // The box starts clear, so one click stores true. The 2007 box is left alone and must come back
  // from Write still set.
  page.EnvironmentBox(V::Delphi13).UserClick();

  UIDialogs().Push(TDialogAnswer::Confirm("/opt/rc/rc.exe"));
  page.txtResourceCompiler->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "MS Resource Compiler (rc.exe)|rc.exe");
  // The file dialog starts from the path that is in the edit at that moment.
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "C:\\VS\\rc.exe");

  set->Write();
  EXPECT_EQ(options.GetDefaultCodePage(), 65001);
  EXPECT_EQ(options.GetDefaultLocale(), 0x0407);
  EXPECT_EQ(options.GetDefaultCompilerVersion(), V::BCB6);
  EXPECT_TRUE(options.GetReadEnvironmentVars(V::Delphi13));
  EXPECT_TRUE(options.GetReadEnvironmentVars(V::Delphi2007));
  EXPECT_EQ(options.GetResourceCompilerLocation(), "/opt/rc/rc.exe");
}

TEST_F(DelphiOptionPagesTest, WithoutASelectionTheGeneralPageKeepsLocaleAndRelease) {
  TLWDelphiOptions options;
  options.SetDefaultLocale(0x7777);  // a locale the system does not know
  options.SetDefaultCompilerVersion(V::BCB7);
  auto set = RegisteredPages(options);
  auto& page = dynamic_cast<TLWDelphiOptFrame&>(*set->GetPage(0));
  set->Read();
  // Neither value has an item in its list, so both boxes have index -1. Write must then leave the
  // option as it was, not store a value taken from a missing selection.
  EXPECT_EQ(page.cbLocale->ItemIndex(), -1);
  EXPECT_EQ(page.cboCompilerVersion->ItemIndex(), -1);
  set->Write();
  EXPECT_EQ(options.GetDefaultLocale(), 0x7777);
  EXPECT_EQ(options.GetDefaultCompilerVersion(), V::BCB7);
}

}  // namespace
