/*
 * Builds the page that selects the source and the search options, and copies them to and from a
 * TLWTextFindAction. UpdateEnabled enforces which options go together, while reading_ holds it
 * back until ReadActionData has loaded a consistent set. The later pages query this page's live
 * controls through ILWTextFindFrame, so they follow changes that WriteActionData has not stored
 * yet.
 */
#include "PlugIns/FileAndMiscPackage/LWTextFindSearchPages.h"

#include "Forms/LWFramePage.h"

#include "Platform/UI/Dialogs.h"

namespace lw {
namespace {

// In the order of TMatchType: an item's position is used as the enum value when reading and when
// writing.
const char* const kMatchTypeItems[] = {"All", "First Only", "Last Only"};

}  // namespace

TTextFindFrame::TTextFindFrame() : TLWFramePage("Find String") {
  auto& source = Add<TGroupBox>("grpSource");
  source.SetCaption("Source");
  btnFilename = &source.Add<TRadioButton>("btnFilename");
  btnFilename->SetCaption("Search in file:");
  btnFilename->SetChecked(true);
  txtFilename = &source.Add<TButtonEdit>("txtFilename");
  btnFileSet = &source.Add<TRadioButton>("btnFileSet");
  btnFileSet->SetCaption("Search in files from FileSet:");
  cmbFileSets = &source.Add<TComboBox>("cmbFileSets");
  cmbFileSets->SetStyle(csDropDownList);
  btnVariable = &source.Add<TRadioButton>("btnVariable");
  btnVariable->SetCaption("Search in variable contents:");
  cmbVariables = &source.Add<TVariableCombo>("cmbVariables");
  cmbVariables->SetStyle(csDropDownList);

  auto& search = Add<TGroupBox>("grpSearch");
  search.SetCaption("Search string");
  txtSearchString = &search.Add<TMemo>("txtSearchString");
  boxCase = &search.Add<TCheckBox>("boxCase");
  boxCase->SetCaption("Case sensitive");
  boxWhole = &search.Add<TCheckBox>("boxWhole");
  boxWhole->SetCaption("Whole words only");
  chkLines = &search.Add<TCheckBox>("chkLines");
  chkLines->SetCaption("Whole lines only");
  chkUseWildcards = &search.Add<TCheckBox>("chkUseWildcards");
  chkUseWildcards->SetCaption("Use wildcards * and ?");
  boxRegExp = &search.Add<TCheckBox>("boxRegExp");
  boxRegExp->SetCaption("Match as regular expression");
  search.Add<TLabel>("lblMatchType").SetCaption("Match instances:");
  cmbMatchType = &search.Add<TComboBox>("cmbMatchType");
  cmbMatchType->SetStyle(csDropDown);

  // Ignores clicks raised while ReadActionData is still setting controls one by one.
  auto update = [this] {
    if (!reading_) UpdateEnabled();
  };
  // The case and wildcard boxes are left out because UpdateEnabled does not depend on their ticks.
  for (TControl* c :
       std::initializer_list<TControl*>{btnFilename, btnFileSet, btnVariable, boxWhole, chkLines, boxRegExp})
    c->OnClick = update;
  txtFilename->OnButtonClick = [this] { BrowseForFile(); };
}

void TTextFindFrame::BrowseForFile() {
  std::string path;
  if (BrowseForActionFile(findAction_, txtFilename->Text(), "Select File to Find In", "All Files|*.*", "", 0, path))
    txtFilename->SetText(path);
}

void TTextFindFrame::UpdateEnabled() {
  // A regular expression switches off the four plain-text options; the lines below take this from
  // boxCase's enabled state, so it must be set first.
  boxCase->SetEnabled(!boxRegExp->Checked());
  // Whole lines win over whole words. If both stayed ticked, each would disable the other below
  // and the user could untick neither.
  if (chkLines->Checked() && boxWhole->Checked()) boxWhole->SetChecked(false);
  boxWhole->SetEnabled(boxCase->Enabled() && !chkLines->Checked());
  chkUseWildcards->SetEnabled(boxCase->Enabled());
  chkLines->SetEnabled(boxCase->Enabled() && !boxWhole->Checked());
  cmbVariables->SetEnabled(btnVariable->Checked());
  cmbFileSets->SetEnabled(btnFileSet->Checked());
  txtFilename->SetEnabled(btnFilename->Checked());
}

void TTextFindFrame::ReadActionData(ILWAction* action) {
  findAction_ = dynamic_cast<TLWTextFindAction*>(action);
  if (!findAction_) return;
  // Without the flag, a half-loaded page could lose settings: if chkLines is still ticked from an
  // earlier read, ticking boxWhole would make UpdateEnabled clear it again.
  reading_ = true;
  cmbFileSets->ClearItems();  // a second read does not list the sets twice
  for (const std::string& name : ProjectFileSetNames(action)) cmbFileSets->AddItem(name);
  cmbMatchType->ClearItems();
  for (const char* item : kMatchTypeItems) cmbMatchType->AddItem(item);
  btnVariable->SetChecked(findAction_->UseVariable);
  btnFileSet->SetChecked(findAction_->UseFileSet);
  cmbFileSets->SetItemIndex(cmbFileSets->IndexOf(findAction_->FileSetName));
  txtFilename->SetText(findAction_->SourcePath);
  cmbVariables->Refresh();
  cmbVariables->SetItemIndex(cmbVariables->IndexOf(findAction_->LWVariable));
  txtSearchString->SetText(findAction_->SearchString);
  boxCase->SetChecked(findAction_->CaseSensitive);
  boxWhole->SetChecked(findAction_->WholeWords);
  boxRegExp->SetChecked(findAction_->MatchRegExpr);
  chkUseWildcards->SetChecked(findAction_->MatchWildcards);
  chkLines->SetChecked(findAction_->WholeLinesOnly);
  // Only now do the boxes agree with each other, so the enabled states are worked out once from
  // the complete set.
  reading_ = false;
  UpdateEnabled();
  // The enum value is the item index: mtLastOnly is 2 and selects "Last Only".
  cmbMatchType->SetItemIndex(static_cast<int>(findAction_->MatchType));
}

void TTextFindFrame::WriteActionData(ILWAction* action) {
  auto* a = dynamic_cast<TLWTextFindAction*>(action);
  if (!a) return;
  // With both UseVariable and UseFileSet false the source is the single file. The inputs of the
  // sources not chosen are stored too.
  a->UseVariable = btnVariable->Checked();
  a->SourcePath = txtFilename->Text();
  a->LWVariable = cmbVariables->Text();
  a->SearchString = txtSearchString->Text();
  a->CaseSensitive = boxCase->Checked();
  a->WholeWords = boxWhole->Checked();
  a->MatchRegExpr = boxRegExp->Checked();
  a->MatchWildcards = chkUseWildcards->Checked();
  a->WholeLinesOnly = chkLines->Checked();
  a->UseFileSet = btnFileSet->Checked();
  a->FileSetName = cmbFileSets->Text();
  // The combo's style allows typed text, so the choice is found by comparing text. Text that
  // equals none of the items leaves MatchType unchanged.
  const std::string matchType = cmbMatchType->Text();
  for (int i = 0; i < 3; ++i)
    if (matchType == kMatchTypeItems[i]) a->MatchType = static_cast<TMatchType>(i);
}

}  // namespace lw
