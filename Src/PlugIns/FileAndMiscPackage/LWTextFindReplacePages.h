// "Replace" page of the Text Find / Replace action: whether and where the
// replaced text goes, and the replacement.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWTextFind.h"

#include "Host/Pages.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TTextFindReplaceFrame : public TLWFramePage, public IPropertyPageActivate {
 public:
  TTextFindReplaceFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  void OnPageActivate() override { UpdateEnabled(); }
  void OnPageDeActivate() override {}

  void UpdateEnabled();

  TRadioButton* rbNoReplace;
  TRadioButton* rbReplaceOriginalFile;
  TRadioButton* rbReplaceDestFile;
  TButtonEdit* edtDestinationFile;
  TRadioButton* rbReplaceDestVariable;
  TVariableCombo* cmbDestVariable;
  TCheckBox* chkWriteBOM;
  TMemo* txtReplaceString;
  TCheckBox* chkExpandWhenReplacing;
  TCheckBox* chkSubstituteRegExp;

 private:
  void BrowseForFile();
  TLWTextFindAction* findAction_ = nullptr;
};

}  // namespace lw
