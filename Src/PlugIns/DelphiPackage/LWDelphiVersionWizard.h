// The designer's "Change Delphi Compiler Version" wizard: switches every
// Build Delphi and resource compiler action of the selected project to one
// compiler release in one step.
#pragma once

#include "Host/WizardService.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Lists.h"

#include <vector>

namespace lw {

class TDelphiCompilerAction;
class TBorlandResourceCompilerAction;

class TChangeDelphiVersionForm : public TForm {
 public:
  // Finds the project's actions of both kinds and fills the release list.
  TChangeDelphiVersionForm();

  // Sets the selected release on every action found and marks the project
  // modified (what "Ok" does).
  void ApplySelectedVersion();

  TLabel* lblTop = nullptr;
  TLabel* lblDelphiActionsFound = nullptr;
  TLabel* lblRCActionsFound = nullptr;
  TComboBox* cboCompilerVersion = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;

  std::vector<TLWAction*> FDelphiActionsFound;
  std::vector<TLWAction*> FRCActionsFound;
};

class TDelphiChangeCompilerVersionWizard : public ILWWizard {
 public:
  // Shows the dialog; "Ok" applies the release, "Cancel" changes nothing.
  void Execute() override;
};

}  // namespace lw
