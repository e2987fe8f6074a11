// The pages of the DUnit and DUnitX actions: the test program and report,
// the counters' variables, and the CI server's import options.
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/Registration.h"

#include <string>
#include <vector>

namespace lw {

class TLWDUnitBaseAction;

class TDUnitFrameBase : public TLWFramePage {
 public:
  explicit TDUnitFrameBase(const std::string& pageName);

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  // The CI options are editable only while registering with the server.
  void UpdateCIControls();

  TButtonEdit* txtTestExecutable = nullptr;
  TButtonEdit* txtReportFile = nullptr;
  TCheckBox* chkFailIfFailures = nullptr;
  TVariableCombo* cbPassedVariable = nullptr;
  TVariableCombo* cbFailedVariable = nullptr;
  TVariableCombo* cbTestTimeVariable = nullptr;
  TCheckBox* chkRegWithQuaytrail = nullptr;
  TCheckBox* chkCIFailIfTestsFail = nullptr;
  TCheckBox* chkCIFailIfTestsError = nullptr;
  TCheckBox* chkCIQuiet = nullptr;
  TCheckBox* chkCIVerbose = nullptr;
  TComboBox* cboXMLLoggerType = nullptr;
};

class TDUnitFrame : public TDUnitFrameBase {
 public:
  TDUnitFrame() : TDUnitFrameBase("Unit Test Project") {}
};

class TDUnitXFrame : public TDUnitFrameBase {
 public:
  TDUnitXFrame() : TDUnitFrameBase("DUnitX Project") {}
};

std::vector<TPropertyPageFactory> DUnitPages();
std::vector<TPropertyPageFactory> DUnitXPages();

}  // namespace lw
