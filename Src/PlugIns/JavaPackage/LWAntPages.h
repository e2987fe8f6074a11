// The Ant action's property pages: "Ant Options" (build file, properties,
// property file, targets) and "Log Options" (Ant's logging switches).
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/Pages.h"
#include "PlugIns/JavaPackage/LWAntAction.h"
#include "Platform/UI/Grids.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

class TAntFrame : public TLWFramePage {
 public:
  TAntFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtBuildFile = nullptr;
  // Row 0 holds the column titles; the data rows follow.
  TStringGrid* grdProperties = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnDelete = nullptr;
  TButtonEdit* edtPropFile = nullptr;
  TEdit* edtTargets = nullptr;
  TCheckBox* chkFailOnWarnings = nullptr;

 private:
  void AddRow();
  void DeleteRow();
  // The buttons as they fit the row about to be current.
  void UpdateButtons(int currentRow);
  void BrowseFile(TButtonEdit& field, const std::string& filter);

  TAntAction* FAction = nullptr;
};

class TAntLogFrame : public TLWFramePage {
 public:
  TAntLogFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TComboBox* cboLogLevel = nullptr;
  TCheckBox* chkEmacs = nullptr;
  TCheckBox* chkOutputToLog = nullptr;
  TButtonEdit* edtLogFile = nullptr;
  TCheckBox* chkCustomLogger = nullptr;
  TEdit* edtLoggerClass = nullptr;

 private:
  void BrowseLogFile();

  TAntAction* FAction = nullptr;
};

}  // namespace lw
