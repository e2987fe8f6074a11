/*
 * Builds the page that decides what the match count does, and carries its settings between the
 * controls and a TLWTextFindAction. ReadActionData fills the controls, WriteActionData copies them
 * back, and UpdateEnabled keeps captions and enabled states in step with the choices. Four radio
 * buttons stand for the values of TTextFindBehaviour, so their order matters when reading. The
 * file-set options also depend on the first page, which is asked through ILWTextFindFrame.
 */
#include "PlugIns/FileAndMiscPackage/LWTextFindBehaviourPages.h"

namespace lw {

TTextFindBehaviourFrame::TTextFindBehaviourFrame() : TLWFramePage("Behaviour") {
  auto& group = Add<TGroupBox>("grpBehaviour");
  group.SetCaption("Behaviour");
  rbNoFail = &group.Add<TRadioButton>("rbNoFail");
  rbNoFail->SetCaption("Don't fail based on number of matches");
  rbNoFail->SetChecked(true);
  rbFailOnLess = &group.Add<TRadioButton>("rbFailOnLess");
  rbFailOnLess->SetCaption("Fail if there are LESS than");
  spiLessCount = &group.Add<TSpinEdit>("spiLessCount");
  lblMatch1 = &group.Add<TLabel>("lblMatch1");
  lblMatch1->SetCaption("matches.");
  rbFailOnMore = &group.Add<TRadioButton>("rbFailOnMore");
  rbFailOnMore->SetCaption("Fail if there are MORE than");
  spiMoreCount = &group.Add<TSpinEdit>("spiMoreCount");
  lblMatch2 = &group.Add<TLabel>("lblMatch2");
  lblMatch2->SetCaption("matches.");
  rbMatchIntoVar = &group.Add<TRadioButton>("rbMatchIntoVar");
  rbMatchIntoVar->SetCaption("Put match count into variable");
  cbMatchIntoVar = &group.Add<TVariableCombo>("cbMatchIntoVar");
  cbMatchIntoVar->SetStyle(csDropDownList);
  cbMatchIntoVar->SetUpdatableOnly(true);

  pnlMatches = &group.Add<TPanel>("pnlMatches");
  pnlMatches->Add<TLabel>("lblMatches").SetCaption("Matches");
  rbCountAllMatches = &pnlMatches->Add<TRadioButton>("rbCountAllMatches");
  rbCountAllMatches->SetCaption("Count total matches for all files");
  rbCountEachFile = &pnlMatches->Add<TRadioButton>("rbCountEachFile");
  rbCountEachFile->SetCaption("Count matches for each file");
  rbCountEachFile->SetChecked(true);

  // The spin edits share the handler with the radio buttons because their values decide between
  // singular and plural captions.
  auto update = [this] { UpdateEnabled(); };
  for (TRadioButton* rb : {rbNoFail, rbFailOnLess, rbFailOnMore, rbMatchIntoVar}) rb->OnClick = update;
  spiLessCount->OnChange = update;
  spiMoreCount->OnChange = update;
}

void TTextFindBehaviourFrame::UpdateEnabled() {
  // Only exactly 1 takes the singular: 1 reads "Fail if there is LESS than 1 match.", while 0 and
  // 2 read "are" and "matches.".
  const bool oneLess = spiLessCount->Value() == 1;
  rbFailOnLess->SetCaption(oneLess ? "Fail if there is LESS than" : "Fail if there are LESS than");
  lblMatch1->SetCaption(oneLess ? "match." : "matches.");
  const bool oneMore = spiMoreCount->Value() == 1;
  rbFailOnMore->SetCaption(oneMore ? "Fail if there is MORE than" : "Fail if there are MORE than");
  lblMatch2->SetCaption(oneMore ? "match." : "matches.");
  spiLessCount->SetEnabled(rbFailOnLess->Checked());
  spiMoreCount->SetEnabled(rbFailOnMore->Checked());
  cbMatchIntoVar->SetEnabled(rbMatchIntoVar->Checked());
  ILWTextFindFrame* find = FindPageInterface<ILWTextFindFrame>(IPropertyPage::Owner());
  // Without the first page the file-set options keep their present state; the captions and inputs
  // above are already up to date.
  if (!find) return;
  // Total or per-file counting only makes a difference when several files are searched.
  for (TControl* control : pnlMatches->Controls()) control->SetEnabled(find->UsingFileSet());
}

void TTextFindBehaviourFrame::ReadActionData(ILWAction* action) {
  auto* a = dynamic_cast<TLWTextFindAction*>(action);
  if (!a) return;
  spiLessCount->SetValue(a->FailMatchCount);
  spiMoreCount->SetValue(a->FailOnMoreMatchCount);
  // The variable list is refreshed first, so that the index looked up next belongs to the current
  // items.
  cbMatchIntoVar->Refresh();
  cbMatchIntoVar->SetItemIndex(cbMatchIntoVar->IndexOf(a->PutCountIntoVar));
  // Indexed by the enum value, so the order must follow TTextFindBehaviour: tfFailOnMore is 2 and
  // picks rbFailOnMore.
  TRadioButton* behaviours[] = {rbNoFail, rbFailOnLess, rbFailOnMore, rbMatchIntoVar};
  behaviours[a->TextFindBehaviour]->SetChecked(true);
  (a->FileSetCountAllMatches ? rbCountAllMatches : rbCountEachFile)->SetChecked(true);
}

// Copies both limits and the variable whichever behaviour is chosen, so a setting that is not in
// use at the moment is still kept in the action.
void TTextFindBehaviourFrame::WriteActionData(ILWAction* action) {
  auto* a = dynamic_cast<TLWTextFindAction*>(action);
  if (!a) return;
  a->FailMatchCount = static_cast<int>(spiLessCount->Value());
  a->FailOnMoreMatchCount = static_cast<int>(spiMoreCount->Value());
  a->PutCountIntoVar = cbMatchIntoVar->Text();
  if (rbNoFail->Checked()) a->TextFindBehaviour = tfDontFail;
  else if (rbFailOnLess->Checked()) a->TextFindBehaviour = tfFailOnLess;
  else if (rbFailOnMore->Checked()) a->TextFindBehaviour = tfFailOnMore;
  else a->TextFindBehaviour = tfPutIntoVar;
  a->FileSetCountAllMatches = rbCountAllMatches->Checked();
}

}  // namespace lw
