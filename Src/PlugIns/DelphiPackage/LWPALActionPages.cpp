/*
 * Shows the settings of a Pascal Analyzer action for editing and stores them back. The constructor
 * creates the controls and records in bindings_ how a setting and its control exchange values;
 * reading and writing the page then run those bindings in one direction or the other. The compiler
 * list is the exception to the one-time setup: it is refilled on every read, ahead of the
 * bindings, because selecting an index needs the items in place.
 */
#include "PlugIns/DelphiPackage/LWPALActionPages.h"

#include "Forms/LWPathEditor.h"
#include "PlugIns/DelphiPackage/LWPALAction.h"
#include "PlugIns/DelphiPackage/LWPALConst.h"

namespace lw {

TPALActionFrame::TPALActionFrame() : TLWFramePage("Command Options") {
  // The controls are created first because the bindings at the end dereference these member
  // pointers, which start as nullptr.
  edtProjectFile = &LabelledField<TButtonEdit>(*this, "ProjectFile", "Project/Source file :");
  BrowseFileButton(*edtProjectFile, "Select Pascal Analyzer Project/Delphi Source File",
                   "Pascal Analyzer Projects (*.pap)|*.pap|Embarcadero Source Files (*.dpr,*.dpk,*.pas)|"
                   "*.dpr;*.dpk;*.pas|All Files (*.*)|*.*");
  cboCompiler = &LabelledField<TComboBox>(*this, "Compiler", "Target compiler :", "cbo");
  cboCompiler->SetStyle(csDropDownList);
  cxIncludeFormFiles = &LabelledField<TCheckBox>(*this, "IncludeFormFiles", "Include DFM files :", "cx");
  cxQuietMode = &LabelledField<TCheckBox>(*this, "QuietMode", "Quiet mode :", "cx");

  auto& scope = AddCaptioned<TGroupBox>(*this, "gbParseFiles", "Parse files");
  rbAllFiles = &AddCaptioned<TRadioButton>(scope, "rbAllFiles", "All files");
  rbMainFile = &AddCaptioned<TRadioButton>(scope, "rbMainFile", "Main file only");
  // In Windows captions a doubled ampersand shows as one, while a single ampersand would mark the
  // next letter as the access key.
  rbUsedUnits = &AddCaptioned<TRadioButton>(scope, "rbUsedUnits", "Main file && used units");

  txtSearchFolders = &LabelledField<TButtonEdit>(*this, "SearchFolders", "Search folders :", "txt");
  txtSearchFolders->OnButtonClick = [this] { EditFolders(*txtSearchFolders, "Search Folders"); };
  txtExcludeFolders = &LabelledField<TButtonEdit>(*this, "ExcludeFolders", "Exclude folders :", "txt");
  txtExcludeFolders->OnButtonClick = [this] { EditFolders(*txtExcludeFolders, "Exclude Folders"); };
  txtLimits = &LabelledField<TButtonEdit>(*this, "Limits", "Limits file :", "txt");
  BrowseFileButton(*txtLimits, "Limits File", "All Files (*.*)|*.*");
  txtConditionals = &LabelledField<TEdit>(*this, "Conditionals", "Conditionals :", "txt");
  txtReportsRoot = &LabelledField<TButtonEdit>(*this, "ReportsRoot", "Reports folder :", "txt");
  BrowseFolderButton(*txtReportsRoot, "Reports folder");
  cboReportFormat = &LabelledField<TComboBox>(*this, "ReportFormat", "Report Format :", "cbo");
  cboReportFormat->SetStyle(csDropDownList);
  // The order must follow TPALReportFormat, since the index is cast straight to it: HTML is item 2
  // and ordinal 2.
  cboReportFormat->SetItems({"Default", "Text", "HTML", "XML"});

  using A = TLWPALBaseAction;
  bindings_.Text(*edtProjectFile, &A::ProjectFile);
  // The lists' item indexes are the settings' ordinals; a list without a
  // selection keeps the stored value.
  bindings_.Bind([this](const A& a) { cboCompiler->SetItemIndex(IsValidPALCompiler(a.Compiler) ? a.Compiler : -1); },
                 [this](A& a) {
                   if (IsValidPALCompiler(cboCompiler->ItemIndex()))
                     a.Compiler = static_cast<TPALCompilerVersion>(cboCompiler->ItemIndex());
                 });
  bindings_.Check(*cxIncludeFormFiles, &A::IncludeFormFiles);
  bindings_.Check(*cxQuietMode, &A::Quiet);
  bindings_.Text(*txtSearchFolders, &A::SearchFolders);
  bindings_.Text(*txtExcludeFolders, &A::ExcludeFolders);
  bindings_.Text(*txtLimits, &A::LimitsFile);
  bindings_.Text(*txtConditionals, &A::Conditionals);
  bindings_.Text(*txtReportsRoot, &A::ReportRoot);
  bindings_.Bind(
      [this](const A& a) {
        // A stored value outside the enum, say 7, shows as no selection, and the write below then
        // leaves that 7 in the action.
        cboReportFormat->SetItemIndex(a.ReportFormat >= Default && a.ReportFormat <= XML ? a.ReportFormat : -1);
      },
      [this](A& a) {
        if (cboReportFormat->ItemIndex() >= 0)
          a.ReportFormat = static_cast<TPALReportFormat>(cboReportFormat->ItemIndex());
      });
  // Every scope but the two named ones reads as all files; no button
  // checked writes all files.
  bindings_.Bind(
      [this](const A& a) {
        (a.ParseFiles == poMain ? rbMainFile : a.ParseFiles == poUsed ? rbUsedUnits : rbAllFiles)->SetChecked(true);
      },
      [this](A& a) { a.ParseFiles = rbMainFile->Checked()    ? poMain
                                    : rbUsedUnits->Checked() ? poUsed
                                                             : poAll; });
}

// Hands the dialog a copy of the semicolon-separated list and puts it back into the field only
// when EditPath returns true, so otherwise the field keeps its text.
void TPALActionFrame::EditFolders(TButtonEdit& edit, const std::string& title) {
  std::string folders = edit.Text();
  if (EditPath(action_, folders, title, title, "", HelpContext(), ';', poSelectDir, false)) edit.SetText(folders);
}

void TPALActionFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TLWPALAction>(action);
  Remember(action);
  // Without clearing, a second read of the page would append the names again, and indexes past the
  // first set would no longer be compiler ordinals.
  cboCompiler->ClearItems();
  // The names come in ordinal order, so item 96 is CD11W32.
  for (const std::string& name : PALCompilerDisplayNames()) cboCompiler->AddItem(name);
  bindings_.Read(a);
}

// Copies the controls into the action through the same bindings that filled them, so a setting
// added to the constructor's bindings needs no change here.
void TPALActionFrame::WriteActionData(ILWAction* action) { bindings_.Write(ActionAs<TLWPALAction>(action)); }

std::vector<TPropertyPageFactory> PALActionPages() { return {PageFactory<TPALActionFrame>()}; }

}  // namespace lw
