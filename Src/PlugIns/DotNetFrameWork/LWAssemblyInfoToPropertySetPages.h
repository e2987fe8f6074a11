// "PropertySet from AssemblyInfo" page: the property set, the AssemblyInfo
// file and the two failure options.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoToPropertySetAction.h"

namespace lw {

class TAssemblyInfoToPropSetFrame : public TLWFramePage {
 public:
  TAssemblyInfoToPropSetFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TComboBox* cbPropertySet;
  TButtonEdit* txtAssemblyInfoFile;
  TCheckBox* chkFailIncompleteVersion;
  TCheckBox* chkFailNoProperties;
};

}  // namespace lw
