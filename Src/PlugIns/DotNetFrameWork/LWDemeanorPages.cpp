/*
 * Moves the settings of a TLWDemeanorAction into page controls and back, and supplies the page
 * that asks where Demeanor.exe lives. The two action pages build and wire their controls once;
 * ReadActionData then fills them from the action, and edits stay in the controls until
 * WriteActionData stores them. The exclusion page shows two string lists of the action in one list
 * view, told apart by the kind in the second column.
 */
#include "PlugIns/DotNetFrameWork/LWDemeanorPages.h"

#include "PlugIns/DotNetFrameWork/LWDemeanorAction.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// The file dialog offers only Demeanor.Exe and accepts a choice only when both the folder and the
// file exist.
const TToolLocationField kDemeanorFields[] = {
    {.EditName = "edDemeanorExe",
     .Filter = "Demeanor.Exe|Demeanor.Exe",
     .DialogOptions = ofPathMustExist | ofFileMustExist},
};

// Row order is data here: row i of the list is read and written as TDemeanorCategory value i, so
// these captions must follow the enumeration from dcEnumerations to dcResources. Swapping two of
// them would make a tick set the wrong category without any error.
const char* const kCategoryCaptions[] = {"Enumerations", "Events",     "Fields", "Method",
                                         "Parameters",   "Properties", "Types",  "Resources"};

}  // namespace

TDemeanorPEFrame::TDemeanorPEFrame() : TLWFramePage("Settings") {
  AddLabel(*this, "lblFiles", "Files && directories");
  AddLabel(*this, "lblAssembly", "Assembly:");
  edAssembly = &FileEdit("edAssembly", "Select File", "Assembly files (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*");
  edAssembly->OnChange = [this] { AssemblyChanged(); };
  AddLabel(*this, "lblOutFolder", "Output folder:");
  edOutFolder = &FolderEdit("edOutFolder", "Select Directory");
  AddLabel(*this, "lblReportFile", "Report file:");
  edReportFile = &FileEdit("edReportFile", "Select File", "Report files (*.xml)|*.xml|All files (*.*)|*.*");
  AddLabel(*this, "lblNaming", "Naming method");
  rbNames = &Control<TRadioButton>("rbNames", "Names");
  rbNumbers = &Control<TRadioButton>("rbNumbers", "Numbers");
  rbUnicode = &Control<TRadioButton>("rbUnicode", "Unicode");
  AddLabel(*this, "lblOptions", "Options");
  chkObfuscateAll = &Control<TCheckBox>("chkObfuscateAll", "Obfuscate all");
  chkCompilerControlled = &Control<TCheckBox>("chkCompilerControlled", "Compiler controlled");
  chkInSitu = &Control<TCheckBox>("chkInSitu", "Obfuscate metadata insitu");
  chkForceParameters = &Control<TCheckBox>("chkForceParameters", "Force parameters");
  chkVerbose = &Control<TCheckBox>("chkVerbose", "Verbose");
  AddLabel(*this, "lblElements", "Elements");
  lbCategories = &Add<TCheckListBox>("lbCategories");
  lbCategories->SetItems({std::begin(kCategoryCaptions), std::end(kCategoryCaptions)});
}

// For C:\Build\App.exe and two empty boxes, the folder becomes C:\Build\Demeanor and the report
// C:\Build\Demeanor\AppReport.xml. The folder comes first because the report path is built from
// whatever the folder box then holds, which may be a folder the user typed. A box that has text is
// left alone.
void TDemeanorPEFrame::AssemblyChanged() {
  const std::string assembly = edAssembly->Text();
  if (edOutFolder->Text().empty())
    edOutFolder->SetText(IncludeTrailingPathDelimiter(ExtractFileDir(assembly)) + "Demeanor");
  if (edReportFile->Text().empty() && !edOutFolder->Text().empty())
    edReportFile->SetText(IncludeTrailingPathDelimiter(edOutFolder->Text()) +
                          ChangeFileExt(ExtractFileName(assembly), "") + "Report.xml");
}

void TDemeanorPEFrame::ReadActionData(ILWAction* action) {
  auto& demeanor = ActionAs<TLWDemeanorAction>(action);
  Remember(action);
  // The assembly first: its change proposes the other two, which the
  // stored values then replace.
  edAssembly->SetText(demeanor.AssemblyName);
  edOutFolder->SetText(demeanor.OutputFolder);
  edReportFile->SetText(demeanor.ReportFile);
  rbNames->SetChecked(demeanor.Naming == dnoName);
  rbNumbers->SetChecked(demeanor.Naming == dnoNumeric);
  rbUnicode->SetChecked(demeanor.Naming == dnoUnicode);
  chkObfuscateAll->SetChecked(demeanor.ObfuscateAll);
  chkCompilerControlled->SetChecked(demeanor.CompilerControlled);
  chkInSitu->SetChecked(demeanor.InSitu);
  chkForceParameters->SetChecked(demeanor.ForceParameters);
  chkVerbose->SetChecked(demeanor.Verbose);
  for (int i = dcEnumerations; i <= dcResources; ++i)
    lbCategories->SetChecked(i,
                             (demeanor.ObfuscateCategories & DemeanorCategory(static_cast<TDemeanorCategory>(i))) != 0);
}

void TDemeanorPEFrame::WriteActionData(ILWAction* action) {
  auto& demeanor = ActionAs<TLWDemeanorAction>(action);
  demeanor.AssemblyName = edAssembly->Text();
  demeanor.OutputFolder = edOutFolder->Text();
  demeanor.ReportFile = edReportFile->Text();
  // Unicode is the fallback: it is stored when neither of the other two buttons is checked, so a
  // page with no button checked also yields dnoUnicode.
  demeanor.Naming = rbNames->Checked() ? dnoName : rbNumbers->Checked() ? dnoNumeric : dnoUnicode;
  demeanor.ObfuscateAll = chkObfuscateAll->Checked();
  demeanor.CompilerControlled = chkCompilerControlled->Checked();
  demeanor.InSitu = chkInSitu->Checked();
  demeanor.ForceParameters = chkForceParameters->Checked();
  demeanor.Verbose = chkVerbose->Checked();
  // The set is rebuilt from nothing, so a row without a tick drops out of the stored value;
  // merging into the old value could only add categories.
  TDemeanorCategories categories = 0;
  for (int i = dcEnumerations; i <= dcResources; ++i)
    if (lbCategories->Checked(i)) categories |= DemeanorCategory(static_cast<TDemeanorCategory>(i));
  demeanor.ObfuscateCategories = categories;
}

TDemeanorExcludeFrame::TDemeanorExcludeFrame() : TLWFramePage("Excluded Types and Members") {
  AddLabel(*this, "lblHeading", "Excluded types or members");
  lvExclude = &Add<TListView>("lvExclude");
  lvExclude->SetViewStyle(vsReport);
  lvExclude->SetRowSelect(true);
  lvExclude->AddColumn("Name", 250);
  lvExclude->AddColumn("Kind", 120);
  pmAdd = &Add<TPopupMenu>("pmAdd");
  pmAdd->AddItem("miStandard", "Standard...").OnClick = [this] { AddEntry(kNameKind, "[Name of type or member]"); };
  pmAdd->AddItem("miRegEx", "Regular Expression...").OnClick = [this] {
    AddEntry(kRegExKind, "[Regular expression for type or member]");
  };
  btnAdd = &Control<TMenuButton>("btnAdd", "Add");
  btnAdd->SetDropDownMenu(pmAdd);
  btnEdit = &Control<TButton>("btnEdit", "Edit...");
  btnEdit->OnClick = [this] { EditEntry(); };
  btnDelete = &Control<TButton>("btnDelete", "Delete");
  btnDelete->OnClick = [this] {
    // ItemIndex is negative when no row is selected, and Delete then does nothing.
    const int index = lvExclude->ItemIndex();
    if (index >= 0) lvExclude->DeleteItem(index);
  };
}

int TDemeanorExcludeFrame::FindEntry(const std::string& text) const {
  for (int i = 0; i < lvExclude->Count(); ++i)
    if (StartsText(text, lvExclude->Item(i).Caption)) return i;
  return -1;
}

void TDemeanorExcludeFrame::AddEntry(const std::string& kind, const std::string& proposal) {
  std::string answer = proposal;
  if (!InputQuery("Exclude", "Type or member:", answer) || answer.empty()) return;
  if (FindEntry(answer) >= 0) {
    ShowMessage("\"" + answer + "\" is already in list");
    return;
  }
  TListItem& item = lvExclude->AddItem(answer);
  item.SubItems = {kind};
  // Selects the new row so that Edit and Delete act on it next.
  lvExclude->SetItemIndex(lvExclude->IndexOf(item));
}

// Only the caption changes. The kind in the sub-item stays, so a name cannot become a regular
// expression here; it has to be deleted and added anew.
void TDemeanorExcludeFrame::EditEntry() {
  const int index = lvExclude->ItemIndex();
  if (index < 0) return;
  std::string answer = lvExclude->Item(index).Caption;
  if (!InputQuery("Exclude", "Type or member:", answer) || answer.empty()) return;
  if (FindEntry(answer) >= 0) {
    ShowMessage("\"" + answer + "\" is already in list");
    return;
  }
  lvExclude->Item(index).Caption = answer;
}

void TDemeanorExcludeFrame::ReadActionData(ILWAction* action) {
  auto& demeanor = ActionAs<TLWDemeanorAction>(action);
  Remember(action);
  // Without this a second read would add the entries to the rows already there.
  lvExclude->ClearItems();
  for (const std::string& line : demeanor.Exclude) lvExclude->AddItem(line).SubItems = {kNameKind};
  for (const std::string& line : demeanor.RegularExpressions) lvExclude->AddItem(line).SubItems = {kRegExKind};
}

void TDemeanorExcludeFrame::WriteActionData(ILWAction* action) {
  auto& demeanor = ActionAs<TLWDemeanorAction>(action);
  // Both lists are emptied first because the loop appends. Rows keep their order within a kind but
  // not across kinds: name A, expression B, name C is stored as A, C and B, and the next read
  // shows A, C, B.
  demeanor.Exclude.clear();
  demeanor.RegularExpressions.clear();
  for (int i = 0; i < lvExclude->Count(); ++i) {
    const TListItem& item = lvExclude->Item(i);
    const bool regEx = !item.SubItems.empty() && item.SubItems[0] == kRegExKind;
    (regEx ? demeanor.RegularExpressions : demeanor.Exclude).push_back(item.Caption);
  }
}

// Editing and storing the location come from the base page; this class supplies the titles and the
// field table, which has static storage and so outlives the page.
TDemeanorOptionsFrame::TDemeanorOptionsFrame()
    : TLWToolLocationPage("Demeanor", "Demeanor location", kDemeanorFields) {}

}  // namespace lw
