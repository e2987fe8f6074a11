// The FxCop action's five pages (Targets, Rules, Options, Types and
// Members, Directories and Imports) and the option page of FxCopCmd.exe's
// location. The list settings are edited as list boxes and stored as comma
// text; hints show FxCop's folder in place of "$(FxCopDir)".
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPages.h"
#include "PlugIns/DotNetFrameWork/LWFxCopAction.h"
#include "Platform/UI/Menus.h"

#include <string>

namespace lw {

// One list setting on a page: its list box with the Edit and Delete
// buttons, adding without duplicates.
class TFxCopList {
 public:
  TFxCopList(TWinControl& page, const std::string& name, const std::string& caption, const std::string& editCaption,
             const std::string& deleteCaption);

  void Read(const std::string& commaText);
  std::string Write() const;
  // Appends value unless it is empty or listed already; selects it when asked.
  void Add(const std::string& value, bool select = false);
  // Asks for a new value of the selected entry; the entry then moves to the
  // end, or goes when the new value is empty.
  void EditSelected();
  void DeleteSelected();

  TListBox& List() { return *list_; }
  TButton& EditButton() { return *edit_; }
  TButton& DeleteButton() { return *delete_; }

 private:
  TListBox* list_ = nullptr;
  TButton* edit_ = nullptr;
  TButton* delete_ = nullptr;
};

// The base of the five pages: the typed action and the hints.
class TFxCopPage : public TLWFramePage, public IPropertyPageGetHint {
 public:
  using TLWFramePage::TLWFramePage;
  void GetHint(std::string& hint) override;

 protected:
  // A menu button "name" with the given items, each running its handler.
  TMenuButton& AddMenuButton(const std::string& name, const std::string& caption,
                             std::initializer_list<std::pair<std::string, TNotifyEvent>> items);
  // Each file the multi-select dialog gives, added to list.
  void AddFiles(TFxCopList& list, const std::string& filter);
  // A folder from the folder dialog, added to list.
  void AddFolder(TFxCopList& list, const std::string& initial, const std::string& title);
  // A value asked with an input box, added to list when not empty.
  void AddAsked(TFxCopList& list, const std::string& caption, const std::string& prompt, const std::string& proposal);
};

class TFrameFxCopTargets : public TFxCopPage {
 public:
  TFrameFxCopTargets();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edProjectFile = nullptr;
  TFxCopList lbTargets;
  TMenuButton* btnAdd = nullptr;
};

class TFrameFxCopRules : public TFxCopPage {
 public:
  TFrameFxCopRules();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TFxCopList lbRules;
  TMenuButton* btnAdd = nullptr;
  TMemo* edtExcludeRules = nullptr;
};

class TFrameFxCopOptions : public TFxCopPage {
 public:
  TFrameFxCopOptions();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edOutput = nullptr;
  TButtonEdit* edPlatform = nullptr;
  TButtonEdit* edXSLT = nullptr;
  TCheckBox* chkCapture = nullptr;
  TCheckBox* chkSummary = nullptr;
  TCheckBox* chkUpdateProject = nullptr;
  TCheckBox* chkVerbose = nullptr;
  TCheckBox* chkAXSL = nullptr;
  TButtonEdit* edtOutXSL = nullptr;
  TCheckBox* CheckBoxIgnoreGenerated = nullptr;
  TComboBox* ComboBoxCulture = nullptr;

 private:
  void BrowsePlatform();
};

class TFrameFxCopTypesAndMembers : public TFxCopPage {
 public:
  TFrameFxCopTypesAndMembers();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TFxCopList lbTypes;
  TButton* btnAdd = nullptr;
};

class TFrameFxCopAdditional : public TFxCopPage {
 public:
  TFrameFxCopAdditional();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TFxCopList lbDirectories;
  TButton* btnAddDirectory = nullptr;
  TCheckBox* chkSearchGac = nullptr;
  TFxCopList lbImports;
  TMenuButton* btnAddImport = nullptr;
};

class TFxCopOptionsFrame : public TLWToolLocationPage {
 public:
  TFxCopOptionsFrame();
  // Shows a path found in the registry too.
  void ReadOptions(TLWOptionsObject* options) override;
};

// The cultures of the spelling rules the Options page offers, after an
// empty first entry.
const std::vector<std::string>& FxCopCultures();

}  // namespace lw
