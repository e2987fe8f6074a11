// The NDoc action's pages: "NDoc Options" (the mode, its inputs, the
// options and the NDoc version) and "Documenter" (the documenter and its
// property list); the dialog that edits one assembly line; and the option
// page of the console programs' locations and the default version.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/DotNetFrameWork/LWNDocAction.h"
#include "PlugIns/DotNetFrameWork/LWValueListActions.h"
#include "Platform/UI/Forms.h"

#include <array>
#include <memory>

namespace lw {

// Told by the first page which NDoc version is chosen, so the documenter
// page offers that version's documenters.
class ILWNDocPropertyPage {
 public:
  virtual ~ILWNDocPropertyPage() = default;
  virtual void NDocVersionChanged(TNDocVersion version) = 0;
};

// Edits one line "assembly=documentation file" of the assemblies mode.
class TNDocEditAssemblyForm : public TForm {
 public:
  explicit TNDocEditAssemblyForm(ILWAction* action);

  void SetLine(const std::string& line);
  // assembly=documentation (the documentation part may be empty); empty
  // when the assembly is.
  std::string Line() const;

  TButtonEdit* txtAss = nullptr;
  TButtonEdit* txtDoc = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;

 private:
  void BrowseAssembly();
  void UpdateOk();

  ILWAction* action_;
};

class TNDOCFrame : public TLWFramePage, public IPropertyPageValidation {
 public:
  TNDOCFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  bool Validate() override { return true; }

  TRadioButton* rbProj = nullptr;
  TRadioButton* rbAss = nullptr;
  TRadioButton* rbFind = nullptr;
  TButtonEdit* txtProjFile = nullptr;
  TListBox* lbAssemblies = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnEdit = nullptr;
  TButton* btnRemove = nullptr;
  TButtonEdit* txtFindDir = nullptr;
  TEdit* txtMaxDepth = nullptr;
  TCheckBox* chkVerbose = nullptr;
  TButtonEdit* txtNamespaceSumm = nullptr;
  TRadioButton* rbNDoc12 = nullptr;
  TRadioButton* rbNDoc13 = nullptr;

 private:
  void ApplyModeRule();
  void FillAssemblies();
  void UpdateButtons();
  void AddAssembly();
  void EditAssembly();
  void RemoveAssembly();
  void BrowseFindDir();
  TNDocVersion CheckedVersion() const { return rbNDoc13->Checked() ? NDoc13 : NDoc12; }
  void SendVersion();

  TStringVector assemblies_;
};

class TNDocDocumenterFrame : public TLWFramePage, public ILWNDocPropertyPage {
 public:
  TNDocDocumenterFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  void NDocVersionChanged(TNDocVersion version) override;

  TComboBox* cbDocumenter = nullptr;
  TLabel* lblProperties = nullptr;
  TValueListEditor* ValueListEditor1 = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnDelete = nullptr;
  std::unique_ptr<TValueListActions> gridActions;

 private:
  // The grid back into the list of the documenter shown, when it holds at
  // least two rows.
  void SaveGrid();
  void ShowDocumenter();
  TStringVector* WorkingList(TDocumenter documenter);

  std::array<TStringVector, docVSDotNet2003 + 1> lists_;
  bool haveLists_ = false;
  TDocumenter shown_ = docDefault;
};

class TNDocOptionsFrame : public TLWFrameOptionPage {
 public:
  TNDocOptionsFrame();
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

  TButtonEdit* txtLocation = nullptr;
  TButtonEdit* txtNDoc13Location = nullptr;
  TRadioButton* rbNDoc12 = nullptr;
  TRadioButton* rbNDoc13 = nullptr;

 private:
  void Browse(TButtonEdit& edit);
};

}  // namespace lw
