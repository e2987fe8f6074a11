// The designer side of the disc actions: their property pages, the option
// page of the burner options, and the dialog that defines an alias for a
// recorder of this machine.
#pragma once

#include "Forms/LWFileSelections.h"
#include "Forms/LWFramePage.h"
#include "Host/Pages.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <memory>
#include <string>

namespace lw {

// Empties the drop-down and adds every alias of the options in their order.
void PopulateCmbWithBurnerAliases(TComboBox& combo);
// One line per selection: its display text, " -> " and its destination.
void DisplayFileSelections(TListBox& list, TFileSelectionList& selections);

// "Burn CD/DVD": the recorder and how the image is built and burnt.
class TBurnCDFrame : public TLWFramePage {
 public:
  TBurnCDFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
};

// "Files": the selection list or the file set of Burn CD/DVD and Create ISO Image.
class TCDFileSelectionFrame : public TLWFramePage {
 public:
  TCDFileSelectionFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  // Opens the selection dialog on the page's list.
  void EditList();

 private:
  std::unique_ptr<TFileSelectionList> selections_;
};

// "Create ISO Image": the image file and how the image is built.
class TCreateISOFrame : public TLWFramePage {
 public:
  TCreateISOFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
};

class TBurnISOFrame : public TLWFramePage {
 public:
  TBurnISOFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  ILWAction* action_ = nullptr;
};

class TCheckDiscFrame : public TLWFramePage {
 public:
  TCheckDiscFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
};

class TEraseCDRWFrame : public TLWFramePage {
 public:
  TEraseCDRWFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
};

// "CD/DVD Burning": the aliases, one line each "alias [burner text]".
class TCDOptionsFrame : public TLWFrameOptionPage {
 public:
  TCDOptionsFrame();
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

 private:
  void AddAlias();
  void EditAlias();
  void DeleteAlias();
  void UpdateButtons();
};

// "Define Alias for CD Burner": a recorder of this machine and its alias.
class TDefineAliasForm : public TForm {
 public:
  // Lists the recorders; a list that cannot be made is reported and left empty.
  TDefineAliasForm();
  // The chosen recorder's burner text and the alias.
  std::string BurnerText() const { return burners_->Text(); }
  std::string Alias() const { return alias_->Text(); }
  // Edits an alias: the recorder of that text (none when absent) and the alias.
  void Select(const std::string& burnerText, const std::string& alias);

  TComboBox* burners_;
  TEdit* alias_;
  TButton* ok_;
  TButton* cancel_;

 private:
  bool CanClose();
};

}  // namespace lw
