// The pages of the three Sandcastle actions and the option page of the
// three programs' locations.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPages.h"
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

// The base of the two MRefBuilder pages: assemblies listed on the page or
// taken from a project file set; the list and the file sets are enabled by
// the choice.
class TSandCastleAssemblySourcePage : public TLWFramePage {
 public:
  TRadioButton* rbSpecify = nullptr;
  TRadioButton* rbUseFileSet = nullptr;
  TSandCastlePathList paths;
  TComboBox* cbFileSets = nullptr;

 protected:
  struct TControlNames {
    std::string specifyName, specifyCaption;
    std::string boxName, boxFilter, acceptName, listName;
  };
  using TLWFramePage::TLWFramePage;
  // The two choices, the browse box with its Add button, the list and the
  // file sets, in that order; listing is chosen.
  void AddAssemblySource(const TControlNames& names);
  void ReadAssemblySource(ILWAction* action, bool useFileSet, const TStringVector& assemblies,
                          const std::string& fileSetName);
  void WriteAssemblySource(bool& useFileSet, TStringVector& assemblies, std::string& fileSetName) const;

 private:
  void UpdateEnabled();
};

// Input assemblies (listed or from a file set) and the reflection file.
class TSandCastleMRefBuilderFrame : public TSandCastleAssemblySourcePage {
 public:
  TSandCastleMRefBuilderFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edOutputFile = nullptr;
};

// Dependency assemblies (listed or from a file set) and the output content.
class TSandCastleMRefBuilderOptionsFrame : public TSandCastleAssemblySourcePage {
 public:
  TSandCastleMRefBuilderOptionsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TCheckBox* chkIncludeInternal = nullptr;
  TCheckBox* chkIncludeNamespace = nullptr;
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
