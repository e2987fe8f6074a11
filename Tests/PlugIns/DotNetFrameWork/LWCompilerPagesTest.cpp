// The compiler pages through the UI kit: every setting survives a read and
// write, the lists map to their settings, the code page name, the project
// page's configurations, the resource list editor and the code page picker.

#include "PlugIns/DotNetFrameWork/LWCompilerPages.h"

#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/CodePageNames.h"
#include "PlugIns/DotNetFrameWork/LWCodePagePicker.h"
#include "PlugIns/DotNetFrameWork/LWDotNetReg.h"
#include "PlugIns/DotNetFrameWork/LWDotNetResourceListForm.h"
#include "PlugIns/DotNetFrameWork/LWProjectCompilerPages.h"
#include "PlugIns/DotNetFrameWork/LWProjectCompilerActions.h"
#include "Support/PackageRegistration.h"
#include "Support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace lw;
using ::testing::ElementsAre;

// Checks the compiler pages by passing settings from an action through a page and back, and by
// playing the user's clicks, typing and dialog answers. A generic round trip walks an action's
// published properties, changes them from their defaults, sends them through the five pages of a
// language and compares all readable settings as text. The other tests take single controls, the
// two pop-up editors and the registered page list. The host is installed as the current one for
// the length of a test, and each queued dialog answer must be used up by its end.
class CompilerPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCurrentHost(&host_);
    UIDialogs().Reset();
  }
  void TearDown() override {
    // An answer left in the queue means that a dialog the test expected never opened. This has to
    // be checked before Reset empties the queue.
    EXPECT_EQ(UIDialogs().Pending(), 0u);
    UIDialogs().Reset();
    // The host is a member of the fixture and dies with it, so the global pointer is cleared
    // first.
    SetCurrentHost(nullptr);
  }

  // Every published setting of the action given a value unlike its default.
  static void SetEverySetting(TSerializableObject& action) {
    for (const TPropInfo* p : action.GetClassInfo().Properties()) {
      // A property without both accessors cannot be set here and compared later.
      if (!p->set || !p->get) continue;
      // The framework settings have their own panel tests; the response
      // file choice and the J# modules are kept by the inspector alone.
      if (p->name == "OverrideSDKDefault" || p->name == "SDKVersion" || p->name == "Architecture" ||
          p->name == "KeepResponseFile" || (p->name == "Modules" && dynamic_cast<TJSharpAction*>(&action))) {
        continue;
      }
      switch (p->kind) {
        // The property's name is part of its value, so a page that swaps two text settings fails
        // the comparison.
        case TPropKind::String: action.SetPropertyValue(p->name, TValue(std::string("value of ") + p->name)); break;
        case TPropKind::Boolean: action.SetPropertyValue(p->name, TValue(!std::get<bool>(p->defaultValue))); break;
        case TPropKind::Enum: {
          // Takes the value after the default and wraps at the end: with four names and a default
          // of 3, (3 + 1) % 4 gives 0, so the index stays within the names.
          const int64_t next = (std::get<int64_t>(p->defaultValue) + 1) % static_cast<int64_t>(p->enumNames.size());
          action.SetPropertyValue(p->name, TValue(next));
          break;
        }
        case TPropKind::StringList:
          // Entries have the name=value form so that they also survive a page that splits them
          // into the two columns of a grid, as the J# packages are.
          action.SetPropertyValue(p->name, TValue(TStringVector{"com.x=X", "com.y=Y"}));
          break;
        // Properties of other kinds keep their default, so the round trip proves nothing about
        // them.
        default: break;
      }
    }
  }
  static std::vector<std::pair<std::string, std::string>> Texts(const TSerializableObject& action) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const TPropInfo* p : action.GetClassInfo().Properties()) {
      // The settings skipped by SetEverySetting are compared too: the source holds their defaults,
      // so a page that alters one of them in the target is caught.
      if (p->get) texts.emplace_back(p->name, action.GetPropertyText(p->name));
    }
    return texts;
  }
  // Reads the action into the five pages and writes them into a new action.
  template <class Action, class... Pages>
  void RoundTrip() {
    // One target collects the output of all five pages. A setting that no page carries keeps its
    // default there and shows up as a difference; so does one that a later page overwrites with
    // something else.
    Action source, target;
    SetEverySetting(source);
    // The page is a by-value parameter, so each call works on a fresh page that is destroyed
    // before the next one is made.
    auto copy = [&](auto page) {
      page.ReadActionData(&source);
      page.WriteActionData(&target);
    };
    (copy(Pages()), ...);
    EXPECT_EQ(Texts(target), Texts(source));
  }

  THost host_;
  lwtest::TempDir dir_;
};

TEST_F(CompilerPagesTest, EverySettingOfEachCompilerSurvivesItsFivePages) {
  RoundTrip<TLWCSharpCompilerAction, TCSharpCompilerMainFrame, TCSharpCompilerOptionsFrame,
            TCSharpCompilerDebuggingFrame, TCSharpCompilerAssembliesFrame, TCSharpCompilerResourcesFrame>();
  RoundTrip<TLWVBDotNetCompilerAction, TVBDOTNETCompilerMainFrame, TVBDotNetCompilerOptionsFrame,
            TVBDotNetDebuggingFrame, TVBDotNetCompilerAssembliesFrame, TVBDotNetCompilerResourcesFrame>();
  RoundTrip<TLWJSharpCompilerAction, TJSharpCompilerMainFrame, TJSharpCompilerOptionsFrame,
            TJSharpCompilerDebuggingFrame, TJSharpCompilerAssembliesFrame, TJSharpCompilerResourcesFrame>();
}

TEST_F(CompilerPagesTest, EachLanguageShowsOnlyItsCompilersControls) {
  TJSharpCompilerMainFrame jsharpFiles;
  TJSharpCompilerResourcesFrame jsharpResources;
  TVBDOTNETCompilerMainFrame vbFiles;
  TVBDotNetCompilerResourcesFrame vbResources;
  TCSharpCompilerResourcesFrame csResources;
  // A control that a language lacks is a null pointer, not a hidden control, so code shared by the
  // languages must test the pointer before using it.
  EXPECT_EQ(jsharpFiles.chkTargetCF, nullptr);
  EXPECT_EQ(jsharpResources.edtIcon, nullptr);
  EXPECT_NE(vbFiles.chkTargetCF, nullptr);
  EXPECT_EQ(vbResources.PageName(), "Resources && Language");
  EXPECT_EQ(csResources.PageName(), "Resources");
  EXPECT_EQ(jsharpFiles.PageName(), "Files && Directories");
}

TEST_F(CompilerPagesTest, TheTargetListStoresWindowsExecutableAndShowsItAgain) {
  TLWCSharpCompilerAction action;
  TCSharpCompilerMainFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.cbTarget->Text(), "Library");
  // Item 3 is the Windows executable. The stored value is compared by its enum name, and a second
  // page then maps it back to the text, so both directions of the mapping are covered.
  page.cbTarget->UserSelect(3);
  page.WriteActionData(&action);
  EXPECT_EQ(action.Target, TDotNetTarget::WindowsExe);
  TCSharpCompilerMainFrame reopened;
  reopened.ReadActionData(&action);
  EXPECT_EQ(reopened.cbTarget->Text(), "Windows Executable");
}

TEST_F(CompilerPagesTest, TheCodePageNameFollowsTheTypedNumber) {
  TLWCSharpCompilerAction action;
  TCSharpCompilerOptionsFrame page;
  page.ReadActionData(&action);
  page.edtCodePage->UserType("65001");
  EXPECT_EQ(page.lblCodePageName->Caption(), "Unicode (UTF-8)");
  // An empty box clears the name instead of leaving that of the last number.
  page.edtCodePage->UserType("");
  EXPECT_EQ(page.lblCodePageName->Caption(), "");
}

TEST_F(CompilerPagesTest, ThePickedCodePageReplacesTheTextAndOkNeedsASelection) {
  TLWJSharpCompilerAction action;
  TJSharpCompilerOptionsFrame page;
  page.ReadActionData(&action);
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& picker = dynamic_cast<TCodePageForm&>(form);
    EXPECT_EQ(picker.Caption(), "Choose a Code page");
    // Queued from inside the running form, because the message box opens during the click on the
    // next line, while the picker itself is still being answered.
    UIDialogs().Push(TDialogAnswer::Ok());
    picker.btnOK->UserClick();  // nothing selected: a message, and the picker stays open
    EXPECT_FALSE(picker.IsClosed());
    EXPECT_EQ(UIDialogs().LastAsked().Text, "Please select a code page.");
    int index = picker.lstCodePages->IndexOf("1252 - Western European (Windows)");
    // ASSERT leaves only this lambda, not the test; it keeps an index of -1 away from UserSelect.
    ASSERT_GE(index, 0);
    picker.lstCodePages->UserSelect(index);
    picker.btnOK->UserClick();
  }));
  page.edtCodePage->UserPressButton();
  // The list entry "1252 - Western European (Windows)" is divided: the number goes into the box
  // and the name into the label.
  EXPECT_EQ(page.edtCodePage->Text(), "1252");
  EXPECT_EQ(page.lblCodePageName->Caption(), "Western European (Windows)");
}

TEST_F(CompilerPagesTest, TheResourceListEditorKeepsFilesAndIdentifiersAsTheyWere) {
  TDotNetResourceListEditForm form;
  // Commas part the rows, and an equals sign parts the file from its identifier: row 0 is
  // a.resources with no identifier, row 1 is b.bmp with Logo. An empty identifier is written back
  // without an equals sign.
  form.SetResourceList("a.resources,b.bmp=Logo");
  ASSERT_EQ(form.vleResources->RowCount(), 2);
  EXPECT_EQ(form.vleResources->Key(1), "b.bmp");
  EXPECT_EQ(form.vleResources->Value(1), "Logo");
  EXPECT_EQ(form.GetResourceList(), "a.resources,b.bmp=Logo");

  // The ellipsis of a row browses for its file.
  UIDialogs().Push(TDialogAnswer::Confirm("/res/c.resources"));
  form.vleResources->UserSelectRow(0);
  form.vleResources->UserPressEditButton(0);
  // Browsing replaces only the file of row 0; the row with an identifier is unchanged.
  EXPECT_EQ(form.GetResourceList(), "/res/c.resources,b.bmp=Logo");
}

TEST_F(CompilerPagesTest, TheResourcesPageEditsItsListInTheEditor) {
  TLWVBDotNetCompilerAction action;
  action.Resources = "a.resources";
  TVBDotNetCompilerResourcesFrame page;
  page.ReadActionData(&action);
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& editor = dynamic_cast<TDotNetResourceListEditForm&>(form);
    EXPECT_EQ(editor.Caption(), "Resource Files");
    editor.btnAdd->UserClick();
    // The list came in with one file in row 0, so the row just added is row 1.
    editor.vleResources->UserEditKey(1, "b.bmp");
    editor.vleResources->UserEditValue(1, "Logo");
    editor.btnOK->UserClick();
  }));
  page.edtResources->UserPressButton();
  // The editor's OK changes only the page; the action gets the new list with this write.
  page.WriteActionData(&action);
  EXPECT_EQ(action.Resources, "a.resources,b.bmp=Logo");
}

TEST_F(CompilerPagesTest, TheProjectPageListsTheProjectsConfigurationsAndKeepsTheChoice) {
  auto project = [&](const std::string& name, const std::vector<std::string>& configs) {
    // Builds the smallest project file the page needs here: one Config element with a Name for
    // each configuration.
    std::string text = "<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"><Build><Settings>";
    for (const auto& c : configs) text += "<Config Name=\"" + c + "\"/>";
    return dir_.Write(name, text + "</Settings></Build></CSHARP></VisualStudioProject>");
  };
  std::string first = project("First.csproj", {"Debug", "Release"});
  std::string second = project("Second.csproj", {"Release", "Profile"});

  TLWCSProjCompilerAction action;
  action.ProjectFile = first;
  action.ConfigName = "Release";
  TProjectCompilerFrame page;
  page.ReadActionData(&action);
  EXPECT_THAT(page.cbConfiguration->Items(), ElementsAre("Debug", "Release"));
  EXPECT_EQ(page.cbConfiguration->Text(), "Release");

  UIDialogs().Push(TDialogAnswer::Confirm(second));
  page.edtProjectFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Filter, action.GetProjectFilter());
  EXPECT_THAT(page.cbConfiguration->Items(), ElementsAre("Release", "Profile"));
  // The choice is kept by name, not by position: Release was item 1 in the first project and is
  // item 0 in the second.
  EXPECT_EQ(page.cbConfiguration->Text(), "Release");

  page.edtProjectFile->UserType(dir_ / "missing.csproj");
  // Reloading from a file that does not exist empties both the list and the text, so the write
  // below stores an empty configuration rather than the old Release.
  page.btnReload->UserClick();
  EXPECT_TRUE(page.cbConfiguration->Items().empty());
  EXPECT_EQ(page.cbConfiguration->Text(), "");
  page.WriteActionData(&action);
  EXPECT_EQ(action.ConfigName, "");
  EXPECT_EQ(action.ProjectFile, dir_ / "missing.csproj");
}

TEST_F(CompilerPagesTest, TheJSharpPackageGridAddsRowsOnlyAfterANamedOne) {
  TLWJSharpCompilerAction action;
  TJSharpCompilerOptionsFrame page;
  page.ReadActionData(&action);
  // An empty grid may grow. Once a row is added, the button stays disabled until that row has a
  // name, so unnamed rows cannot pile up.
  EXPECT_TRUE(page.btnAdd->Action()->Enabled());
  page.btnAdd->UserClick();
  EXPECT_FALSE(page.btnAdd->Action()->Enabled());
  page.vlePackages->UserEditKey(0, "com.ms.wfc");
  page.vlePackages->UserEditValue(0, "System.Windows.Forms");
  EXPECT_TRUE(page.btnAdd->Action()->Enabled());
  page.WriteActionData(&action);
  EXPECT_THAT(action.JCPA, ElementsAre("com.ms.wfc=System.Windows.Forms"));
}

TEST_F(CompilerPagesTest, TheDesignerShowsTheCompilersPagesInTabOrderAndTheProjectFileEditor) {
  // The package has to be registered before the lookups below, which read the shared
  // registrations.
  lwtest::TPackageRegistration package(true);
  std::vector<std::string> names;
  for (const auto& factory : TRegistrations::Instance().PagesFor(TLWCSharpCompilerAction::ClassInfo())) {
    // Each factory builds a page just to ask its name, and the order of the factories is the order
    // of the tabs.
    names.push_back(factory()->PageName());
  }
  EXPECT_THAT(names, ElementsAre("Files && Directories", "Options", "Debugging", "Assemblies", "Resources"));
  auto vbProject = TRegistrations::Instance().PagesFor(TLWVBProjCompilerAction::ClassInfo());
  ASSERT_EQ(vbProject.size(), 1u);
  EXPECT_EQ(vbProject[0]()->PageName(), "VB.NET Project");
  bool editor = false;
  for (const auto& e : TRegistrations::Instance().editors) {
    // The owner is compared by address, which relies on ClassInfo returning the same object on
    // each call.
    editor = editor || (e.propertyName == "ProjectFile" && e.ownerClass == &TLWCSProjCompilerAction::ClassInfo());
  }
  EXPECT_TRUE(editor);
}

}  // namespace
