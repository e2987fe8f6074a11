// The page of the BPG File Iterator: the group file and the loop variable.
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/Registration.h"

#include <vector>

namespace lw {

class TBPGFileIteratorFrame : public TLWFramePage {
 public:
  TBPGFileIteratorFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtBPG = nullptr;
  TVariableCombo* cbVariables = nullptr;
};

std::vector<TPropertyPageFactory> BPGFileIteratorPages();

}  // namespace lw
