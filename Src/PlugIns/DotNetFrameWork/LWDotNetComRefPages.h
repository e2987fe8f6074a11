// "Options" page of the COM reference fix: the project file, the
// reference's name and the COM class.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/DotNetFrameWork/LWDotNetComRefAction.h"

namespace lw {

class TDotNetComRefFrame : public TLWFramePage {
 public:
  TDotNetComRefFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* txtProjectFile;
  TEdit* txtReferenceName;
  TEdit* txtProgID;
  TOpenDialog* OpenDialog1;

 private:
  void BrowseProject();
};

}  // namespace lw
