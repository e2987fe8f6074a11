// The option page of the static analyser: where its programs are, whether
// runs log their command line, the tool generation, and the defaults of new
// actions.
#pragma once

#include "Forms/LWToolLocationPages.h"
#include "Platform/UI/Lists.h"

#include <vector>

namespace lw {

class TPALOptionsFrame : public TLWToolLocationPage {
 public:
  TPALOptionsFrame();

  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

  TButtonEdit* edtBinaryLocation = nullptr;
  TCheckBox* cxLogging = nullptr;
  TCheckBox* cxQuietMode = nullptr;
  TComboBox* cboPALVersion = nullptr;
  TComboBox* cboCompiler = nullptr;
};

std::vector<TOptionPageFactory> PALOptionPages();

}  // namespace lw
