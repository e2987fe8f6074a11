// The pages of the three Sandcastle actions and the option page of the
// three programs' locations.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPage.h"
#include "PlugIns/DotNetFrameWork/LWValueListActions.h"
#include "Platform/UI/Grids.h"

#include <memory>
#include <string>

namespace lw {

// A list of paths filled from a browse box: its accept button appends the
// box's text as a new line and empties the box.
struct TSandCastlePathList {
  TButtonEdit* Box = nullptr;
  TButton* Accept = nullptr;
  TListBox* List = nullptr;
};

// Input assemblies (listed or from a file set) and the reflection file.
class TSandCastleMRefBuilderFrame : public TLWFramePage {
 public:
  TSandCastleMRefBuilderFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TRadioButton* rbSpecifyAssemblies = nullptr;
  TRadioButton* rbUseFileSet = nullptr;
  TSandCastlePathList assemblies;
  TComboBox* cbFileSets = nullptr;
  TButtonEdit* edOutputFile = nullptr;

 private:
  void UpdateEnabled();
};

// Dependency assemblies (listed or from a file set) and the output content.
class TSandCastleMRefBuilderOptionsFrame : public TLWFramePage {
 public:
  TSandCastleMRefBuilderOptionsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TRadioButton* rbSpecifyDependencies = nullptr;
  TRadioButton* rbUseFileSet = nullptr;
  TSandCastlePathList dependencies;
  TComboBox* cbFileSets = nullptr;
  TCheckBox* chkIncludeInternal = nullptr;
  TCheckBox* chkIncludeNamespace = nullptr;

 private:
  void UpdateEnabled();
};

class TSandCastleBuildAssemblerFrame : public TLWFramePage {
 public:
  TSandCastleBuildAssemblerFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edManifest = nullptr;
  TButtonEdit* edConfig = nullptr;
};

class TSandCastleXslTransformFrame : public TLWFramePage {
 public:
  TSandCastleXslTransformFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edInputFile = nullptr;
  TButtonEdit* edOutputFile = nullptr;
  TSandCastlePathList transforms;
};

class TSandCastleXslTransformArgumentsFrame : public TLWFramePage {
 public:
  TSandCastleXslTransformArgumentsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TValueListEditor* vleArguments = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnDelete = nullptr;
  std::unique_ptr<TValueListActions> gridActions;
};

class TSandCastleOptionsFrame : public TLWToolLocationPage {
 public:
  TSandCastleOptionsFrame();
};

}  // namespace lw
