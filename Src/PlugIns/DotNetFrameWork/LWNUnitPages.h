// The NUnit action's pages: "NUnit Files" (the input, the results file and
// the CI settings), "NUnit Options" (the runner generation and its
// switches), and the option page of the two runners' locations.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPages.h"
#include "PlugIns/DotNetFrameWork/LWNUnitAction.h"

namespace lw {

class TNUnitActionFrame : public TLWFramePage {
 public:
  TNUnitActionFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TRadioButton* rbProjFile = nullptr;
  TButtonEdit* txtProjectFile = nullptr;
  TRadioButton* rbAssemblies = nullptr;
  // Its second button appends its text to the list.
  TButtonEdit* txtAssembly = nullptr;
  TMemo* memAssemblies = nullptr;
  TButtonEdit* txtOutputFile = nullptr;
  TButtonEdit* txtTransformFile = nullptr;
  TCheckBox* chkRegWithQuaytrail = nullptr;
  TCheckBox* chkCIFailIfTestsFail = nullptr;
  TCheckBox* chkCIFailIfTestsError = nullptr;
  TCheckBox* chkCIQuiet = nullptr;
  TCheckBox* chkCIVerbose = nullptr;

 private:
  // The CI flags can be changed only while registering is on; their states
  // are kept either way.
  void ApplyCIRule();
  void AppendAssembly();
};

class TNUnitActionOptionFrame : public TLWFramePage {
 public:
  TNUnitActionOptionFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TComboBox* cmbNUnitVersion = nullptr;
  TEdit* txtFixture = nullptr;
  TCheckBox* chkNoLogo = nullptr;
  TCheckBox* chkXMLOutput = nullptr;
  TEdit* txtProjConfig = nullptr;
  TCheckBox* chkFailIfNoTests = nullptr;
  TCheckBox* chkNoThreads = nullptr;
  TCheckBox* chkFrameworkVer = nullptr;
  TComboBox* cboFrameworkVer = nullptr;
  TCheckBox* chkNoshadow = nullptr;
  TLabel* lblCategories = nullptr;
  TRadioButton* rbAllCategories = nullptr;
  TRadioButton* rbCategoryInclude = nullptr;
  TRadioButton* rbCategoryExclude = nullptr;
  TEdit* edtIncludeExcludeMask = nullptr;
  TLabel* lblWhere = nullptr;
  TEdit* edtWhere = nullptr;

 private:
  // 2.x shows the category and 2.x-only switches, 3.0 the where clause.
  void ApplyVersionRule();
  void ApplyMaskRule();
};

class TNUnitOptionsFrame : public TLWToolLocationPage {
 public:
  TNUnitOptionsFrame();
  // The 2.x field shows a location found in the registry too.
  void ReadOptions(TLWOptionsObject* options) override;
};

}  // namespace lw
