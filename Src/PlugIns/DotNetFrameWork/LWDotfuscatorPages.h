// The Dotfuscator action's page ("Settings") and the option page of
// Dotfuscator.exe's location.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPages.h"
#include "PlugIns/DotNetFrameWork/LWValueListActions.h"
#include "Platform/UI/Grids.h"

#include <memory>

namespace lw {

// The raw pointers refer to controls that the constructor adds to the page. Only gridActions is
// owned here; it works on the page and its grid, and as a member it is destroyed before the base
// part of the page.
class TDotfuscatorFrame : public TLWFramePage {
 public:
  TDotfuscatorFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edConfigFile = nullptr;
  TComboBox* cbVerbosity = nullptr;
  TValueListEditor* vleProperties = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnDelete = nullptr;
  TCheckBox* chkInvestigateOnly = nullptr;
  TCheckBox* chkShowWindow = nullptr;
  std::unique_ptr<TValueListActions> gridActions;
};

// Adds only the caption texts and the field table; the base class does the rest.
class TDotfuscatorOptionsFrame : public TLWToolLocationPage {
 public:
  TDotfuscatorOptionsFrame();
};

}  // namespace lw
