// "Attributes" page of the AssemblyInfo updater: the attribute list as a
// name-value grid, with a larger text editor behind each value.
#pragma once

#include "Forms/LWFramePage.h"
#include "Platform/UI/Actions.h"
#include "Platform/UI/Grids.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterAction.h"

namespace lw {

class TAssemblyInfoUpdaterEntriesFrame : public TLWFramePage {
 public:
  TAssemblyInfoUpdaterEntriesFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TFixedValueListEditor* AttributeList;
  TActionList* ActionList;
  TAction* actAddVariable;
  TAction* actDeleteVariable;
  TButton* btnAdd;
  TButton* btnDelete;

 private:
  void AddRow();
  void DeleteRow();
  void EditValue();
  void UpdateActions();
  void SetEllipsis();
};

}  // namespace lw
