// The page of the Pascal Analyzer action: the project or source file, the
// target compiler, the parse scope, the folders searched and left out, the
// limits file, the conditionals and the report.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWSettingBindings.h"
#include "Host/Registration.h"

#include <string>
#include <vector>

namespace lw {

class TLWPALBaseAction;

class TPALActionFrame : public TLWFramePage {
 public:
  TPALActionFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtProjectFile = nullptr;
  TComboBox* cboCompiler = nullptr;
  TCheckBox* cxIncludeFormFiles = nullptr;
  TCheckBox* cxQuietMode = nullptr;
  TRadioButton* rbAllFiles = nullptr;
  TRadioButton* rbMainFile = nullptr;
  TRadioButton* rbUsedUnits = nullptr;
  TButtonEdit* txtSearchFolders = nullptr;
  TButtonEdit* txtExcludeFolders = nullptr;
  TButtonEdit* txtLimits = nullptr;
  TEdit* txtConditionals = nullptr;
  TButtonEdit* txtReportsRoot = nullptr;
  TComboBox* cboReportFormat = nullptr;

 private:
  // Edits a folder list in the path-list dialog.
  void EditFolders(TButtonEdit& edit, const std::string& title);

  TSettingBindings<TLWPALBaseAction> bindings_;
};

std::vector<TPropertyPageFactory> PALActionPages();

}  // namespace lw
