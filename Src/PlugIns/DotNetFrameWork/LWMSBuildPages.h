// The pages of the MSBuild action: "MS Build" (project file, targets,
// verbosity, MSBuild version and the run options) and "Project
// Properties" (the MSBuild properties to set). The first page reads the
// project file (TMSBuildProjectInfo) to offer its targets, and hands its
// property names to every page of the action that takes them.
#pragma once

#include "Forms/LWFramePage.h"
#include "Platform/UI/Actions.h"
#include "Platform/UI/Grids.h"

#include <string>

namespace lw {

class TMSBuildAction;

// A page that offers the property names of the project: those the project
// defines and all of them (imported ones too), each joined by line breaks.
class ILWMSBuildPropertyPage {
 public:
  virtual ~ILWMSBuildPropertyPage() = default;
  virtual void SetPropertyList(const std::string& fromProject, const std::string& all) = 0;
};

class TMSBuildProjectFrame : public TLWFramePage {
 public:
  TMSBuildProjectFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  // Reads the project named in the file box: its targets into the target
  // list and its property names to the property pages. Every failure
  // leaves the lists as they were.
  void ReloadProjectFile();

  TButtonEdit* txtBuildFile = nullptr;
  TComboBox* cbLogLevel = nullptr;
  TCheckBox* chkNoLogo = nullptr;
  TComboBox* txtTargets = nullptr;
  TCheckBox* chkAllTargets = nullptr;
  TCheckBox* chkStructuredLog = nullptr;
  TLabel* lblMaxCPUs = nullptr;
  TComboBox* cmbMaxCPUs = nullptr;
  TCheckBox* chkDisableNodeReuse = nullptr;
  TCheckBox* chkUse64BitMSBuild = nullptr;
  TComboBox* cboMSBuildVersion = nullptr;

 private:
  void UpdateEnabledState();
  TMSBuildAction* FAction = nullptr;
};

class TMSBuildPropertyFrame : public TLWFramePage, public ILWMSBuildPropertyPage {
 public:
  TMSBuildPropertyFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  void SetPropertyList(const std::string& fromProject, const std::string& all) override;

  // Shows the offered names that the grid does not hold yet.
  void RefreshPropertyList();
  // The enabling rules of Add and Delete (run on every idle update).
  void UpdateActions();

  TFixedValueListEditor* veProperties = nullptr;
  TListBox* lbProjectProperties = nullptr;
  TCheckBox* chkShowImported = nullptr;
  TActionList* alProperties = nullptr;
  TAction* actAddVariable = nullptr;
  TAction* actDeleteVariable = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnDelete = nullptr;

 private:
  void AddListedProperty();
  void AddRow();
  void DeleteRow();

  std::string FPropsFromProject;
  std::string FAllProperties;
};

}  // namespace lw
