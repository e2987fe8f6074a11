// "Behaviour" page of the Text Find / Replace action: what the match count
// decides.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWTextFind.h"

#include "Host/Pages.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

namespace lw {

// Edits the behaviour settings of a TLWTextFindAction; the control pointers are assigned in the
// constructor and refer to controls created through Add.
class TTextFindBehaviourFrame : public TLWFramePage, public IPropertyPageActivate {
 public:
  TTextFindBehaviourFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  // The source may have been switched on the first page in the meantime, and that decides whether
  // the file-set options are enabled.
  void OnPageActivate() override { UpdateEnabled(); }
  void OnPageDeActivate() override {}

  void UpdateEnabled();

  TRadioButton* rbNoFail;
  TRadioButton* rbFailOnLess;
  TSpinEdit* spiLessCount;
  TLabel* lblMatch1;
  TRadioButton* rbFailOnMore;
  TSpinEdit* spiMoreCount;
  TLabel* lblMatch2;
  TRadioButton* rbMatchIntoVar;
  TVariableCombo* cbMatchIntoVar;
  TPanel* pnlMatches;
  TRadioButton* rbCountAllMatches;
  TRadioButton* rbCountEachFile;
};

}  // namespace lw
