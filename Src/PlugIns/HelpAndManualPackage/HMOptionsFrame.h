// The option page of the Help & Manual options: one browse edit per
// version's HelpMan.exe.
#pragma once

#include "Host/Pages.h"
#include "PlugIns/HelpAndManualPackage/HMOptions.h"
#include "Platform/UI/StdControls.h"

#include <array>

namespace lw {

class TLWHM3OptFrame : public TFrame, public ILWOptionPage {
 public:
  TLWHM3OptFrame();

  std::string GetPageName() override { return ""; }
  void InitPage(TLWOptionsObject*) override {}
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;
  void OnPageActivate() override {}

  // The edit of a major version 3 to 9.
  TButtonEdit& LocationEdit(int version) { return *edits_.at(static_cast<size_t>(version - 3)); }

 private:
  void Browse(TButtonEdit& edit);

  std::array<TButtonEdit*, 7> edits_{};
};

}  // namespace lw
