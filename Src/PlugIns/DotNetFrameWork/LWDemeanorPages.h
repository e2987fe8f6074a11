// The Demeanor action's pages ("Settings" and "Excluded Types and
// Members") and the option page of Demeanor.exe's location.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPages.h"
#include "Platform/UI/Menus.h"

#include <string>

namespace lw {

class TDemeanorPEFrame : public TLWFramePage {
 public:
  TDemeanorPEFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edAssembly = nullptr;
  TButtonEdit* edOutFolder = nullptr;
  TButtonEdit* edReportFile = nullptr;
  TRadioButton* rbNames = nullptr;
  TRadioButton* rbNumbers = nullptr;
  TRadioButton* rbUnicode = nullptr;
  TCheckBox* chkObfuscateAll = nullptr;
  TCheckBox* chkCompilerControlled = nullptr;
  TCheckBox* chkInSitu = nullptr;
  TCheckBox* chkForceParameters = nullptr;
  TCheckBox* chkVerbose = nullptr;
  TCheckListBox* lbCategories = nullptr;

 private:
  // Proposes an output folder and a report file beside the assembly for
  // the boxes still empty.
  void AssemblyChanged();
};

// Entries of the exclusion list: their kind is the item's first sub-item.
class TDemeanorExcludeFrame : public TLWFramePage {
 public:
  static constexpr const char* kNameKind = "Type or member";
  static constexpr const char* kRegExKind = "Regular expression";

  TDemeanorExcludeFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TListView* lvExclude = nullptr;
  TMenuButton* btnAdd = nullptr;
  TButton* btnEdit = nullptr;
  TButton* btnDelete = nullptr;
  TPopupMenu* pmAdd = nullptr;

 private:
  void AddEntry(const std::string& kind, const std::string& proposal);
  void EditEntry();
  // The index of an entry whose text begins with text (without regard to
  // case), -1 for none.
  int FindEntry(const std::string& text) const;
};

class TDemeanorOptionsFrame : public TLWToolLocationPage {
 public:
  TDemeanorOptionsFrame();
};

}  // namespace lw
