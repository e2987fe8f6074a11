// "Find String" page of the Text Find / Replace action: the source (file,
// file set or variable) and the search options.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWTextFind.h"

#include "Host/Pages.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

namespace lw {

// Edits the source and search options, and answers the other pages from the live controls rather
// than from the action, so unsaved changes count at once.
class TTextFindFrame : public TLWFramePage, public ILWTextFindFrame {
 public:
  TTextFindFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  bool RegExpEnabled() override { return boxRegExp->Checked(); }
  // A ticked box counts only while enabled: with regular expressions on, the wildcard box is
  // disabled and this returns false even if it is ticked.
  bool WildCardsEnabled() override { return chkUseWildcards->Enabled() && chkUseWildcards->Checked(); }
  bool UsingFileSet() override { return btnFileSet->Checked(); }
  bool UsingVariable() override { return btnVariable->Checked(); }

  void UpdateEnabled();

  TRadioButton* btnFilename;
  TButtonEdit* txtFilename;
  TRadioButton* btnFileSet;
  TComboBox* cmbFileSets;
  TRadioButton* btnVariable;
  TVariableCombo* cmbVariables;
  TMemo* txtSearchString;
  TCheckBox* boxCase;
  TCheckBox* boxWhole;
  TCheckBox* chkLines;
  TCheckBox* chkUseWildcards;
  TCheckBox* boxRegExp;
  TComboBox* cmbMatchType;

 private:
  void BrowseForFile();
  // Set by ReadActionData and null before that; BrowseForFile passes it to the dialog.
  TLWTextFindAction* findAction_ = nullptr;
  // True while ReadActionData fills the controls, which keeps their click handlers from calling
  // UpdateEnabled.
  bool reading_ = false;
};

}  // namespace lw
