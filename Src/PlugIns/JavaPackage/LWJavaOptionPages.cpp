/*
 * Builds the pages on which the user sets the Ant location and edits the JDK definitions.
 * ReadOptions fills FCopies and the list box, the edit handlers change the copy at FCurrentJDK,
 * and WriteOptions hands the copies back and empties the page. One index serves both FCopies and
 * lstJDKs, so the two must keep the same order and length. InitPage has to load the compiler names
 * before a JDK is shown, since JDKSelected can pick a type only from the items present.
 */
#include "PlugIns/JavaPackage/LWJavaOptionPages.h"

#include "Forms/LWFramePage.h"
#include "Forms/LWPathEditor.h"
#include "PlugIns/JavaPackage/LWJavaCompilerSupport.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

namespace {

TButton& Button(TFrame& frame, const std::string& name, const std::string& caption) {
  auto& button = frame.Add<TButton>(name);
  button.SetCaption(caption);
  return button;
}

// Compares position by position, so the same definitions in another order count as a change. The
// size test comes first and keeps every index valid on both sides; a null stored definition counts
// as different.
bool SameDefinitions(const std::vector<std::shared_ptr<TJDKInfo>>& copies, const ILWJDKOptions& options) {
  if (static_cast<int>(copies.size()) != options.getJDKCount()) return false;
  for (size_t i = 0; i < copies.size(); ++i) {
    IJDKInfoPtr stored = options.getJDKInfo(static_cast<int>(i));
    const TJDKInfo& copy = *copies[i];
    if (!stored || stored->getName() != copy.getName() || stored->getJDKDir() != copy.getJDKDir() ||
        stored->getClassPath() != copy.getClassPath() || stored->GetIsDefault() != copy.GetIsDefault() ||
        stored->GetCompilerType() != copy.GetCompilerType())
      return false;
  }
  return true;
}

}  // namespace

// ----------------------------------------------------------- TAntOptionsFrame

namespace {
// The Ant launcher of this platform is the shell script "ant".
const TToolLocationField kAntFields[] = {{.EditName = "edtAntLocation",
                                          .Filter = "Apache Ant (ant)|ant",
                                          .DialogOptions = ofFileMustExist | ofPathMustExist}};
}  // namespace

TAntOptionsFrame::TAntOptionsFrame() : TLWToolLocationPage("Apache Ant", "Ant location", kAntFields) {
  // Index 0 is the first row of kAntFields, so the alias depends on the order of that table.
  edtAntLocation = &Field(0);
}

// ------------------------------------------------------------- TLWJDKOptFrame

TLWJDKOptFrame::TLWJDKOptFrame() : TLWFrameOptionPage("") {
  AddLabel(*this, "lblJDKs", "JDK configurations");
  lstJDKs = &Add<TListBox>("lstJDKs");
  lstJDKs->OnClick = [this] { JDKSelected(); };
  btnAddJDK = &Button(*this, "btnAddJDK", "Add");
  btnAddJDK->SetHint("Add JDK");
  btnAddJDK->OnClick = [this] { AddJDK(); };
  btnDeleteJDK = &Button(*this, "btnDeleteJDK", "Delete");
  btnDeleteJDK->OnClick = [this] { DeleteJDK(); };

  AddLabel(*this, "lblSelected", "Selected JDK config");
  AddLabel(*this, "lblName", "Name :");
  edtName = &Add<TEdit>("edtName");
  // Each change goes straight into the selected copy and its row in the list. With no JDK
  // selected, the text is stored nowhere.
  edtName->OnChange = [this] {
    if (TJDKInfo* jdk = Current()) {
      jdk->setName(edtName->Text());
      lstJDKs->SetItemText(FCurrentJDK, edtName->Text());
    }
  };
  AddLabel(*this, "lblJDKHome", "JDK home path :");
  edtJDKHome = &Add<TButtonEdit>("edtJDKHome");
  edtJDKHome->OnChange = [this] {
    if (TJDKInfo* jdk = Current()) jdk->setJDKDir(edtJDKHome->Text());
  };
  edtJDKHome->OnButtonClick = [this] { BrowseHome(); };
  chkDefault = &Control<TCheckBox>("chkDefault", "Default JDK");
  chkDefault->OnClick = [this] { DefaultClicked(); };
  AddLabel(*this, "lblCompilerType", "Compiler type :");
  cboCompilerType = &Add<TComboBox>("cboCompilerType");
  cboCompilerType->SetStyle(csDropDownList);
  cboCompilerType->OnChange = [this] {
    if (TJDKInfo* jdk = Current()) jdk->SetCompilerType(cboCompilerType->Text());
  };

  AddLabel(*this, "lblClassPaths", "Selected JDK class paths");
  lstClassPath = &Add<TListBox>("lstClassPath");
  // The clicked entry is copied into the edit, where it can be altered and put back with Replace.
  lstClassPath->OnClick = [this] {
    if (lstClassPath->ItemIndex() >= 0) edtClassEntry->SetText(lstClassPath->Item(lstClassPath->ItemIndex()));
    UpdateClassPathButtons();
  };
  btnMoveUp = &Button(*this, "btnMoveUp", "Move up");
  btnMoveUp->OnClick = [this] { MoveClassPathEntry(-1); };
  btnMoveDown = &Button(*this, "btnMoveDown", "Move down");
  btnMoveDown->OnClick = [this] { MoveClassPathEntry(1); };
  edtClassEntry = &Add<TButtonEdit>("edtClassEntry");
  edtClassEntry->OnChange = [this] { UpdateClassPathButtons(); };
  edtClassEntry->OnButtonClick = [this] { BrowseClassEntry(); };
  btnAddPath = &Button(*this, "btnAddPath", "Add");
  btnAddPath->OnClick = [this] {
    if (edtClassEntry->Text().empty()) return;
    lstClassPath->AddItem(edtClassEntry->Text());
    // Emptied before ClassPathChanged runs, so that its button update finds no text and disables
    // Add and Replace.
    edtClassEntry->SetText("");
    ClassPathChanged();
  };
  btnReplacePath = &Button(*this, "btnReplacePath", "Replace");
  btnReplacePath->OnClick = [this] {
    if (lstClassPath->ItemIndex() < 0) return;
    lstClassPath->SetItemText(lstClassPath->ItemIndex(), edtClassEntry->Text());
    ClassPathChanged();
  };
  btnDeletePath = &Button(*this, "btnDeletePath", "Delete");
  btnDeletePath->OnClick = [this] {
    // The index is read before the row goes. Afterwards the selection stays at that position or
    // falls back to the new last row: deleting row 2 of three gives min(2, 1) = 1, and deleting
    // the sole row gives min(0, -1) = -1, no selection.
    const int index = lstClassPath->ItemIndex();
    if (index < 0) return;
    lstClassPath->DeleteItem(index);
    lstClassPath->SetItemIndex(std::min(index, lstClassPath->Count() - 1));
    ClassPathChanged();
  };
  UpdateClassPathButtons();
}

// Gives nullptr for -1 and for an index past the end, which is how the handlers learn that no JDK
// is selected. FCopies owns the object, so the pointer must not be used after that entry is
// erased.
TJDKInfo* TLWJDKOptFrame::Current() const {
  if (FCurrentJDK < 0 || FCurrentJDK >= static_cast<int>(FCopies.size())) return nullptr;
  return FCopies[static_cast<size_t>(FCurrentJDK)].get();
}

void TLWJDKOptFrame::InitPage(TLWOptionsObject* /*options*/) {
  std::vector<std::string> names;
  LWJavaCompilerFactory().GetCompilerNames(names);
  cboCompilerType->SetItems(names);
}

void TLWJDKOptFrame::OnPageActivate() { lstJDKs->SetFocus(); }

void TLWJDKOptFrame::ReadOptions(TLWOptionsObject* options) {
  auto* manage = dynamic_cast<ILWManageJDKOptions*>(options);
  if (!manage) return;
  // Appends to FCopies and the list without clearing them, so it relies on an empty page, the
  // state in which WriteOptions leaves it.
  for (int i = 0; i < manage->getJDKCount(); ++i) {
    IJDKInfoPtr jdk = manage->getJDKInfo(i);
    FCopies.push_back(TJDKInfo::CreateEx(jdk.get()));
    lstJDKs->AddItem(FCopies.back()->getName());
  }
  SelectJDK(FCopies.empty() ? -1 : 0);
}

void TLWJDKOptFrame::WriteOptions(TLWOptionsObject* options) {
  auto* manage = dynamic_cast<ILWManageJDKOptions*>(options);
  if (!manage) return;
  if (!SameDefinitions(FCopies, *manage)) {
    manage->Clear();
    for (const auto& copy : FCopies) manage->AddJDK(copy);
  }
  // Resetting the index together with the lists leaves Current() returning nullptr, so an edit
  // event that comes later changes nothing.
  FCopies.clear();
  lstJDKs->ClearItems();
  FCurrentJDK = -1;
}

// Calls JDKSelected itself, so the page follows the new index whether or not setting it raises
// OnClick.
void TLWJDKOptFrame::SelectJDK(int index) {
  lstJDKs->SetItemIndex(index);
  JDKSelected();
}

void TLWJDKOptFrame::JDKSelected() {
  // Filling chkDefault can run DefaultClicked, which this flag silences. Without it, going from
  // the default JDK to another would untick the box and so pass the default mark to the first
  // definition.
  FSwitching = true;
  // Set before the edits are filled, because their change handlers write through Current(). With
  // the old index still in place, the new name and home path would overwrite those of the JDK
  // shown before.
  FCurrentJDK = lstJDKs->ItemIndex();
  TJDKInfo* jdk = Current();
  if (!jdk) {
    // Current() is already nullptr here, so clearing the edits changes no definition.
    edtName->SetText("");
    edtJDKHome->SetText("");
    lstClassPath->ClearItems();
  } else {
    // Copy the fields first: filling the edits stores them back.
    const std::string name = jdk->getName(), home = jdk->getJDKDir(), classPath = jdk->getClassPath();
    edtName->SetText(name);
    edtJDKHome->SetText(home);
    chkDefault->SetChecked(jdk->GetIsDefault());
    lstClassPath->SetItems(SplitPathList(classPath, ';'));
    const int type = cboCompilerType->IndexOf(jdk->GetCompilerType());
    if (type >= 0) cboCompilerType->SetItemIndex(type);
  }
  FSwitching = false;
  UpdateClassPathButtons();
}

// Ticking clears every mark before setting one, which leaves a single default. Unticking passes
// the mark to the first definition; front() is valid because a selected JDK means the list is not
// empty. The order of the two calls matters when the selected JDK is itself the first: it then
// keeps the mark.
void TLWJDKOptFrame::DefaultClicked() {
  TJDKInfo* selected = Current();
  if (FSwitching || !selected) return;
  if (chkDefault->Checked()) {
    for (const auto& copy : FCopies) copy->SetIsDefault(false);
    selected->SetIsDefault(true);
  } else {
    selected->SetIsDefault(false);
    FCopies.front()->SetIsDefault(true);
  }
}

void TLWJDKOptFrame::AddJDK() {
  auto jdk = std::make_shared<TJDKInfo>();
  // The new definition starts with the compiler type now shown, or with an empty one when none is
  // chosen.
  jdk->SetCompilerType(cboCompilerType->ItemIndex() >= 0 ? cboCompilerType->Text() : std::string());
  jdk->SetIsDefault(false);
  // Unchecked quietly: the click handler would move the default mark of
  // the JDK selected so far.
  FSwitching = true;
  chkDefault->SetChecked(false);
  FSwitching = false;
  // The copy and its row are both added before SelectJDK, since JDKSelected looks the index up in
  // FCopies. With two JDKs present, the new one gets index 3 - 1 = 2.
  FCopies.push_back(jdk);
  lstJDKs->AddItem("");
  SelectJDK(static_cast<int>(FCopies.size()) - 1);
  edtName->SetText("New JDK Definition");
  edtJDKHome->SetText("");
  // Stored explicitly, so the copy and its row hold the name and path even if setting the edits
  // raised no change event.
  jdk->setName(edtName->Text());
  jdk->setJDKDir(edtJDKHome->Text());
  lstJDKs->SetItemText(FCurrentJDK, jdk->getName());
  edtName->SetFocus();
}

void TLWJDKOptFrame::DeleteJDK() {
  const int index = FCurrentJDK;
  if (!Current()) return;
  FCopies.erase(FCopies.begin() + index);
  lstJDKs->DeleteItem(index);
  // The neighbour above is selected next: deleting index 2 selects 1. Deleting index 0 selects the
  // JDK that moves up into its place, and deleting the last one left gives -1, which empties the
  // fields.
  int next = -1;
  if (index > 0) next = index - 1;
  else if (!FCopies.empty()) next = 0;
  SelectJDK(next);
}

void TLWJDKOptFrame::BrowseHome() {
  std::string path;
  if (!BrowseForActionFolder(nullptr, edtJDKHome->Text(), "Select JDK Home Dir", path)) return;
  edtJDKHome->SetText(path);
  if (TJDKInfo* jdk = Current()) jdk->setJDKDir(path);
}

void TLWJDKOptFrame::BrowseClassEntry() {
  std::string directory = edtClassEntry->Text();
  if (SelectDirectory("Select Class Directory", "", directory)) edtClassEntry->SetText(directory);
}

// Moves the selected entry by -1 or 1 and does nothing when it would leave the list: from 0 by -1
// gives -1 and is refused. The selection moves along, so repeated clicks carry the same entry
// further.
void TLWJDKOptFrame::MoveClassPathEntry(int by) {
  const int from = lstClassPath->ItemIndex();
  const int to = from + by;
  if (from < 0 || to < 0 || to >= lstClassPath->Count()) return;
  lstClassPath->MoveItem(from, to);
  lstClassPath->SetItemIndex(to);
  ClassPathChanged();
}

void TLWJDKOptFrame::ClassPathChanged() {
  // JDKSelected splits at the same ';', so both must use one separator. Rows "a" and "b" are
  // stored as "a;b".
  if (TJDKInfo* jdk = Current()) jdk->setClassPath(JoinStrings(lstClassPath->Items(), ";"));
  UpdateClassPathButtons();
}

void TLWJDKOptFrame::UpdateClassPathButtons() {
  const int index = lstClassPath->ItemIndex();
  const bool selected = index >= 0;
  const bool hasText = !edtClassEntry->Text().empty();
  // The last row cannot move down: with three rows and index 2, the test 2 < 2 fails.
  btnMoveDown->SetEnabled(selected && index < lstClassPath->Count() - 1);
  btnMoveUp->SetEnabled(selected && index > 0);
  btnDeletePath->SetEnabled(selected);
  btnAddPath->SetEnabled(hasText);
  btnReplacePath->SetEnabled(hasText && selected);
}

}  // namespace lw
