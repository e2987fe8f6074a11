// The static analyser in the designer: the action's page (every setting
// read and written, the parse scope's buttons, the browse buttons and the
// folder lists' path dialog) and the option page, whose choices reach
// Options.ini and from there the next run through lwrun.

#include "Forms/LWPathEditor.h"
#include "Host/Host.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Forms.h"
#include "PlugIns/DelphiPackage/LWPALAction.h"
#include "PlugIns/DelphiPackage/LWPALActionPages.h"
#include "PlugIns/DelphiPackage/LWPALConst.h"
#include "PlugIns/DelphiPackage/LWPALOptions.h"
#include "PlugIns/DelphiPackage/LWPALOptionsPages.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/SettingsSandbox.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using A = TLWPALBaseAction;

// Plays a user on the analyser's two pages without a running designer. The action page is filled
// from an action, changed through its controls and written back, so both directions of every
// mapping are seen. Dialog answers are queued before the button that opens the dialog is pressed,
// and the request is inspected afterwards through LastAsked. The option page goes one step
// further: its values are saved to Options.ini in the sandbox's home folder, which a later lwrun
// call reads as its settings. A page changes its action or options only when the matching write
// method is called.
class PascalAnalyzerPagesTest : public lwtest::DesignerSandboxTest {
 protected:
  PascalAnalyzerPagesTest() : DesignerSandboxTest("home") {}
  // Selects by visible text, so tests do not depend on list positions. The assertion leaves this
  // helper when the text is missing, which keeps an index of -1 from reaching UserSelect.
  static void Choose(TComboBox& combo, const std::string& text) {
    const int index = combo.IndexOf(text);
    ASSERT_GE(index, 0) << text;
    combo.UserSelect(index);
  }
};

TEST_F(PascalAnalyzerPagesTest, EverySettingIsReadIntoItsControlAndWrittenBack) {
  TLWPALAction action;
  action.ProjectFile = "C:\\Src\\App.pap";
  action.SearchFolders = "C:\\Src;C:\\Lib\\";
  action.ExcludeFolders = "C:\\Src\\Old";
  action.LimitsFile = "limits.txt";
  action.Conditionals = "DEBUG;TRACE";
  action.ReportRoot = "%OUT%\\Reports";
  action.IncludeFormFiles = true;
  action.Quiet = false;
  action.Compiler = CXDXE3OSX;
  action.ReportFormat = HTML;
  TPALActionFrame page;
  EXPECT_EQ(page.PageName(), "Command Options");
  page.ReadActionData(&action);

  // Each row ties a control to the member it shows through a member pointer, so the same loops
  // check reading and writing, and a control wired to the wrong setting shows up under its own
  // name.
  const struct {
    TEdit* edit;
    std::string A::*setting;
  } texts[] = {{page.edtProjectFile, &A::ProjectFile},       {page.txtSearchFolders, &A::SearchFolders},
               {page.txtExcludeFolders, &A::ExcludeFolders}, {page.txtLimits, &A::LimitsFile},
               {page.txtConditionals, &A::Conditionals},     {page.txtReportsRoot, &A::ReportRoot}};
  std::vector<std::string> textsRead;
  for (const auto& row : texts) {
    EXPECT_EQ(row.edit->Text(), action.*row.setting) << row.edit->Name();
    // The text as read is kept because the control is changed next; the check after writing
    // expects it with the suffix, such as limits.txt;2 for the limits file.
    textsRead.push_back(row.edit->Text());
    row.edit->UserType(row.edit->Text() + ";2");
  }
  const struct {
    TCheckBox* box;
    bool A::*setting;
  } checks[] = {{page.cxIncludeFormFiles, &A::IncludeFormFiles}, {page.cxQuietMode, &A::Quiet}};
  std::vector<bool> checksRead;
  // The two settings start out opposite, form files on and quiet off, so the clicks test switching
  // off as well as switching on.
  for (const auto& row : checks) {
    EXPECT_EQ(row.box->Checked(), action.*row.setting) << row.box->Name();
    checksRead.push_back(row.box->Checked());
    row.box->UserClick();
  }
  EXPECT_EQ(page.cboCompiler->Count(), kPALCompilerCount);
  // The enumeration value doubles as the index into the display names, which is why the list must
  // keep the order of the enumeration.
  EXPECT_EQ(page.cboCompiler->Text(), PALCompilerDisplayNames()[CXDXE3OSX]);
  EXPECT_EQ(page.cboReportFormat->Text(), "HTML");
  Choose(*page.cboCompiler, "Delphi 11 for OSX ARM 64-bits");
  Choose(*page.cboReportFormat, "Default");

  page.WriteActionData(&action);
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(action.*texts[i].setting, textsRead[i] + ";2") << texts[i].edit->Name();
  for (size_t i = 0; i < std::size(checks); ++i)
    EXPECT_EQ(action.*checks[i].setting, !checksRead[i]) << checks[i].box->Name();
  EXPECT_EQ(action.Compiler, CD11OSXARM64);
  EXPECT_EQ(action.ReportFormat, Default);
  // Reading again lists the compilers once.
  page.ReadActionData(&action);
  EXPECT_EQ(page.cboCompiler->Count(), kPALCompilerCount);
}

TEST_F(PascalAnalyzerPagesTest, EachParseScopeChecksItsOwnButtonAndTheCheckedButtonIsWritten) {
  // One page serves all three actions, so each read must also clear the button left checked by the
  // round before. With three scopes read and three chosen after each, nine changes are covered.
  TPALActionFrame page;
  const struct {
    TPALParseOption scope;
    TRadioButton* button;
    const char* caption;
  } scopes[] = {{poAll, page.rbAllFiles, "All files"},
                {poMain, page.rbMainFile, "Main file only"},
                {poUsed, page.rbUsedUnits, "Main file && used units"}};
  for (const auto& read : scopes) {
    TLWPALAction action;
    action.ParseFiles = read.scope;
    page.ReadActionData(&action);
    // Comparing row addresses gives true for the one row being read, so exactly one button may be
    // checked.
    for (const auto& other : scopes) EXPECT_EQ(other.button->Checked(), &other == &read) << read.caption;
    for (const auto& chosen : scopes) {
      chosen.button->UserClick();
      page.WriteActionData(&action);
      EXPECT_EQ(action.ParseFiles, chosen.scope) << chosen.caption;
    }
  }
  // The caption is stored with a doubled ampersand, because a single one in a caption marks the
  // shortcut key and would not be shown.
  EXPECT_EQ(page.rbUsedUnits->Caption(), "Main file && used units");
}

TEST_F(PascalAnalyzerPagesTest, TheFileButtonsBrowseFromTheExpandedTextAndTheFolderListsOpenThePathDialog) {
  TLWPALAction action;
  action.ProjectFile = "/src/App.pap";
  action.SearchFolders = "/src;/lib";
  TPALActionFrame page;
  page.ReadActionData(&action);

  UIDialogs().Push(TDialogAnswer::Confirm("/src/Main.dpr"));
  page.edtProjectFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::BrowseForFile);
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Pascal Analyzer Project/Delphi Source File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter,
            "Pascal Analyzer Projects (*.pap)|*.pap|Embarcadero Source Files (*.dpr,*.dpk,*.pas)|*.dpr;*.dpk;*.pas|"
            "All Files (*.*)|*.*");
  // Browsing starts from the text now in the box, which holds no variables here and so is passed
  // on unchanged.
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/src/App.pap");
  EXPECT_EQ(page.edtProjectFile->Text(), "/src/Main.dpr");

  UIDialogs().Push(TDialogAnswer::Confirm("/src/limits.ini"));
  page.txtLimits->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Limits File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "All Files (*.*)|*.*");
  EXPECT_EQ(page.txtLimits->Text(), "/src/limits.ini");

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    EXPECT_EQ(d.Caption(), "Search Folders");
    // The semicolon list is split into one item per folder on opening, and OK joins the items
    // again, with the added folder last.
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"/src", "/lib"}));
    d.txtEditPath->UserType("/extra");
    // Idle processing gets its turn between typing and the click, as it would with a real user.
    Application().Idle();
    d.btnAdd->UserClick();
    d.btnOK->UserClick();
  }));
  page.txtSearchFolders->UserPressButton();
  EXPECT_EQ(page.txtSearchFolders->Text(), "/src;/lib;/extra");

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    EXPECT_EQ(d.Caption(), "Exclude Folders");
    EXPECT_TRUE(d.Items().empty());
    d.txtEditPath->UserType("/src/old");
    Application().Idle();
    d.btnAdd->UserClick();
    // A folder is added to the list before cancelling, so the empty text afterwards shows that the
    // dialog's changes are dropped as a whole.
    d.btnCancel->UserClick();
  }));
  page.txtExcludeFolders->UserPressButton();
  EXPECT_EQ(page.txtExcludeFolders->Text(), "");

  // The browsed texts have lived only in the controls so far; this call carries them into the
  // action.
  page.WriteActionData(&action);
  EXPECT_EQ(action.ProjectFile, "/src/Main.dpr");
  EXPECT_EQ(action.LimitsFile, "/src/limits.ini");
  EXPECT_EQ(action.SearchFolders, "/src;/lib;/extra");
  EXPECT_EQ(action.ExcludeFolders, "");
}

TEST_F(PascalAnalyzerPagesTest, TheOptionPageShowsOptionsIniAndItsChoicesReachTheNextRun) {
  // Each value differs from what a later check expects after the changes, apart from Quiet, which
  // is left at 1 and must survive the save.
  dir_.Write("home/Options.ini",
             "[PAL]\r\nPALPath=/opt/pal\r\nPALDebugLogging=0\r\nQuiet=1\r\nPALVersion=3\r\nDefaultCompiler=8\r\n");
  TOptionsService service;
  TPALOptions options;
  service.Load(options);
  TPALOptionsFrame page;
  EXPECT_EQ(page.GetPageName(), "Pascal Analyzer Options");
  page.ReadOptions(&options);
  EXPECT_EQ(page.edtBinaryLocation->Text(), "/opt/pal");
  EXPECT_FALSE(page.cxLogging->Checked());
  EXPECT_TRUE(page.cxQuietMode->Checked());
  EXPECT_EQ(page.cboPALVersion->Text(), "Version 3");
  EXPECT_EQ(page.cboCompiler->Count(), kPALCompilerCount);
  // The stored 8 is an index into the compiler names, and it selects Delphi 8 for .NET.
  EXPECT_EQ(page.cboCompiler->Text(), "Delphi 8 for .NET");

  // The location button asks for a folder, starting from the one set.
  const std::string tools = dir_ / "PAL";
  // The recording tool is set up in the folder about to be chosen, so the run at the end can find
  // palcmd.exe only if that choice reached Options.ini.
  lwtest::ToolStandIn pal(tools, "palcmd.exe");
  UIDialogs().Push(TDialogAnswer::Confirm(tools));
  page.edtBinaryLocation->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::BrowseForDirectory);
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Pascal Analyzer Location");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/opt/pal");
  // Logging was read as off, so one click turns it on; the expected log line at the end of the
  // test depends on it.
  page.cxLogging->UserClick();
  Choose(*page.cboPALVersion, "Version 2");
  Choose(*page.cboCompiler, "Delphi 2007 for Win32");
  page.WriteOptions(&options);
  EXPECT_TRUE(options.IsModified());
  service.Save(options);
  const std::string ini = lwtest::ReadFile(dir_ / "home/Options.ini");
  for (const std::string& line : {"PALPath=" + tools, std::string("PALDebugLogging=1"), std::string("PALVersion=2"),
                                  std::string("DefaultCompiler=13")})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;

  // A new action takes the default compiler and the quiet mode; the older
  // generation gets its own parse switch, and the run logs its command.
  const std::string project = dir_ / "Src/App.pap";
  const auto r = lwtest::RunProject(dir_,
                                    "<Project><Actions>" +
                                        lwtest::Action("action.pascal.analyzer.execute", {{"ProjectFile", project}}) +
                                        "</Actions></Project>",
                                    dir_ / "home", {"--log-json", dir_ / "log.json"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // Quiet=1 from the file gives /Q, compiler 13 gives /CD11W, and version 2 turns the new action's
  // parse scope into /F+. The action itself sets nothing but its project file.
  EXPECT_EQ(pal.LastCall().args, (std::vector<std::string>{project, "/A-", "/F+", "/Q", "/CD11W"}));
  EXPECT_EQ(lwtest::JsonLinesWith(lwtest::ReadFile(dir_ / "log.json"), {"Pascal Analyzer Command = "}).size(), 1u);
}

// The built-in version 9 matches no entry of the version list, so nothing is selected. Writing the
// page back without a choice stores 3, while the default compiler, which does have an entry, comes
// back unchanged.
TEST_F(PascalAnalyzerPagesTest, TheDefaultGenerationShowsNoVersionAndIsSavedAsThree) {
  TPALOptions options;
  EXPECT_EQ(options.GetPALVersion(), 9);
  TPALOptionsFrame page;
  page.ReadOptions(&options);
  EXPECT_EQ(page.cboPALVersion->ItemIndex(), -1);
  EXPECT_EQ(page.cboCompiler->Text(), "Delphi 11 for Win32");
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetPALVersion(), 3);
  EXPECT_EQ(options.GetDefaultCompiler(), CD11W32);
}

}  // namespace
