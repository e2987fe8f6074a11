// The compiler-version wizard on a loaded project: the dialog a user plays
// switches every Build Delphi and resource compiler action, children
// included, and the project saved through the project file keeps it.

#include "Host/Host.h"
#include "Host/ProjectFile.h"
#include "Host/Registration.h"
#include "Host/WizardService.h"
#include "PlugIns/DelphiPackage/LWBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionWizard.h"
#include "Platform/Registry.h"
#include "Platform/UI/Dialogs.h"
#include "Support/ProjectXml.h"
#include "Support/PackageRegistration.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <optional>

// Drives the version wizard through the dialog a user would see, against a project held in memory.
// The fixture starts the host and registers the package, each test loads a project and makes it
// the selected one, then queues a scripted answer before the wizard runs, since Execute shows the
// dialog and needs that answer waiting. The wizard, the modified flag and the search for actions
// all work on the one selected project in TCoreWizardService, so a test has to select a project
// before it asks about it.
extern "C" void LWStartup();

namespace {

using namespace lw;

class DelphiVersionWizardTest : public lwtest::DesignerSandboxTest {
 protected:
  DelphiVersionWizardTest() : DesignerSandboxTest("home") {}
  void SetUp() override {
    DesignerSandboxTest::SetUp();
    LWStartup();
    // Registration comes after LWStartup, and the optional makes that order possible: a plain
    // member would be constructed before SetUp had run.
    package_.emplace(true);
  }
  void TearDown() override {
    // The project is a local of the test body and is already destroyed when TearDown runs, so the
    // service's raw pointer is cleared before anything else is taken down.
    TCoreWizardService::SetSelectedProject(nullptr);
    package_.reset();
    DesignerSandboxTest::TearDown();
  }
  // The text is parsed directly; the path only tells the project where it belongs, and nothing is
  // on disk until a test saves it. Warnings from the load are dropped.
  std::unique_ptr<TProject> Load(const std::string& actions) {
    std::vector<TProjectWarning> warnings;
    return TProjectFile::LoadFromText("<Project><Actions>" + actions + "</Actions></Project>", dir_ / "p.lwproj",
                                      warnings);
  }
  std::unique_ptr<ILWWizard> Wizard() {
    for (const auto& w : TCoreWizardService::Wizards())
      if (w.caption == "Change Delphi Compiler Version") return w.factory();
    // ADD_FAILURE records the failure and lets the function go on to its return; FAIL would not
    // compile in a function that returns a value.
    ADD_FAILURE() << "the wizard is not registered";
    return nullptr;
  }

  std::optional<lwtest::TPackageRegistration> package_;
};

TEST_F(DelphiVersionWizardTest, OkSwitchesEveryActionAndTheSavedProjectKeepsIt) {
  // One build action sits at the top and another inside the iterator next to the resource compiler
  // action, so the expected counts of 2 and 1 are reached only if children are searched too.
  auto project =
      Load(lwtest::Action("action.delphi.build", {{"DelphiVersion", "DelphiXE2"}}) +
           lwtest::Action("action.bpg.iterator", {{"BPGFile", "g.bpg"}},
                          lwtest::Children(lwtest::Action("action.delphi.build", {{"DelphiVersion", "Delphi7"}}) +
                                           lwtest::Action("action.brcc32.execute", {{"CompilerVersion", "5"}}))));
  TCoreWizardService::SetSelectedProject(project.get());
  int offered = 0;
  std::string first, selected, delphiCount, rcCount;
  // The script runs while Execute is showing the form. It copies what it sees into locals, which
  // are checked once Execute has returned.
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TChangeDelphiVersionForm&>(form);
    offered = dialog.cboCompilerVersion->Count();
    first = dialog.cboCompilerVersion->Item(0);
    selected = dialog.cboCompilerVersion->Text();
    delphiCount = dialog.lblDelphiActionsFound->Caption();
    rcCount = dialog.lblRCActionsFound->Caption();
    dialog.cboCompilerVersion->UserSelect(dialog.cboCompilerVersion->IndexOf("Delphi 2007"));
    dialog.btnOK->UserClick();
  }));
  Wizard()->Execute();
  EXPECT_EQ(offered, 26);
  EXPECT_EQ(first, "Delphi 3");
  // The preselected entry is Delphi 13 although the project's actions use XE2 and 7, so it does
  // not come from the project.
  EXPECT_EQ(selected, CompilerVersionToString(TCompilerVersion::Delphi13));
  EXPECT_EQ(delphiCount, "2");
  EXPECT_EQ(rcCount, "1");
  EXPECT_TRUE(TCoreWizardService::SelectedProjectModified());

  ASSERT_TRUE(TProjectFile::Save(*project, dir_ / "p.lwproj"));
  std::vector<TProjectWarning> warnings;
  auto saved = TProjectFile::Load(dir_ / "p.lwproj", warnings);
  // The reloaded copy must be selected first, because GetActionsOfType takes no project and would
  // otherwise search the one still in memory.
  TCoreWizardService::SetSelectedProject(saved.get());
  for (TLWAction* a : TCoreWizardService::GetActionsOfType(TDelphiCompilerAction::ClassInfo()))
    EXPECT_EQ(static_cast<TDelphiCompilerAction*>(a)->GetDelphiVersion(), TCompilerVersion::Delphi2007);
  // Resource compiler actions store a number instead of the enumeration: choosing Delphi 2007
  // turns the 5 that was loaded into 12.
  for (TLWAction* a : TCoreWizardService::GetActionsOfType(TBorlandResourceCompilerAction::ClassInfo()))
    EXPECT_EQ(static_cast<TBorlandResourceCompilerAction*>(a)->CompilerVersion, 12);
}

TEST_F(DelphiVersionWizardTest, WithoutEitherKindOnlyCancelCloses) {
  auto project = Load(lwtest::Action("action.bpg.iterator", {{"BPGFile", "g.bpg"}}));
  TCoreWizardService::SetSelectedProject(project.get());
  // Both flags start as true, so finding them false afterwards also proves that the script ran and
  // read disabled controls.
  bool okEnabled = true, listEnabled = true;
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TChangeDelphiVersionForm&>(form);
    okEnabled = dialog.btnOK->IsEnabled();
    listEnabled = dialog.cboCompilerVersion->IsEnabled();
    dialog.btnCancel->UserClick();
  }));
  Wizard()->Execute();
  EXPECT_FALSE(okEnabled);
  EXPECT_FALSE(listEnabled);
  EXPECT_FALSE(TCoreWizardService::SelectedProjectModified());
}

TEST_F(DelphiVersionWizardTest, CancelChangesNothing) {
  // A lone resource compiler action is enough to enable OK, with no build action present.
  auto project = Load(lwtest::Action("action.brcc32.execute", {{"CompilerVersion", "21"}}));
  TCoreWizardService::SetSelectedProject(project.get());
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TChangeDelphiVersionForm&>(form);
    EXPECT_TRUE(dialog.btnOK->IsEnabled());
    dialog.btnCancel->UserClick();
  }));
  Wizard()->Execute();
  EXPECT_EQ(static_cast<TBorlandResourceCompilerAction*>(project->actions[0].get())->CompilerVersion, 21);
  EXPECT_FALSE(TCoreWizardService::SelectedProjectModified());
}

}  // namespace
