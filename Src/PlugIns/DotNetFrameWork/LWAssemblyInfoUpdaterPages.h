// "Options" page of the AssemblyInfo updater: the files, the options and
// the version property set.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterAction.h"

namespace lw {

// The filter of the AssemblyInfo file dialogs.
extern const char* const kAssemblyInfoFileFilter;

class TAssemblyInfoUpdaterFrame : public TLWFramePage {
 public:
  TAssemblyInfoUpdaterFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TMemo* memFiles;
  TButton* btnAddFile;
  TCheckBox* chkBackupFiles;
  TCheckBox* chkRecurse;
  TCheckBox* chkUpdateOnly;
  TCheckBox* chkAssemblyVersion;
  TCheckBox* chkAssemblyFileVersion;
  TComboBox* cmbVersionPropertySet;
  TCheckBox* chkFullyQualify;

 private:
  void UpdatePropertySetList();
  void AddFile();
};

}  // namespace lw
