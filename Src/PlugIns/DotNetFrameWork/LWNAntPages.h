// The NAnt action's page ("NAnt") and the option page of nant.exe's location.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPages.h"
#include "PlugIns/DotNetFrameWork/LWNAnt.h"
#include "PlugIns/DotNetFrameWork/LWValueListActions.h"

#include <memory>

namespace lw {

// The constructor sets the control pointers, and both data methods use them without a null check.
// They are plain pointers that this class does not delete.
class TNAntFrame : public TLWFramePage {
 public:
  TNAntFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* txtBuildFile = nullptr;
  TEdit* txtTargets = nullptr;
  TValueListEditor* veProps = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnDelete = nullptr;
  TComboBox* cbLogLevel = nullptr;
  TComboBox* cbIndent = nullptr;
  TCheckBox* chkNoLogo = nullptr;
  TCheckBox* chkLogFile = nullptr;
  TButtonEdit* txtLogFile = nullptr;
  TEdit* txtFramework = nullptr;
  // Owned by the page, and destroyed before the base class part, as members are.
  std::unique_ptr<TValueListActions> gridActions;

 private:
  void BrowseBuildFile();
  void BrowseLogFile();
};

// Adds no behaviour of its own; the constructor hands the base class the field to show.
class TNAntOptionsFrame : public TLWToolLocationPage {
 public:
  TNAntOptionsFrame();
};

}  // namespace lw
