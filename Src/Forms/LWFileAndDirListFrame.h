// A property-page frame holding one editable list of files, folders and
// file specifications, with an Add button that drops down three ways to
// add an entry, and Edit and Delete buttons. Derived pages configure it,
// move the list between their action and lbFiles in their own
// ReadActionData and WriteActionData, and may vet entries in CheckFileName.
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/Menus.h"

#include <string>

namespace lw {

class TFilesAndDirListFrame : public TLWFramePage {
 public:
  // The page is named pageName ("Unknown" unless a derived page names it).
  explicit TFilesAndDirListFrame(std::string pageName = "Unknown");

  void SetupDialog(const std::string& heading, const std::string& defaultOtherWildCard,
                   const std::string& defaultFolderWildCard);
  // The heading's caption; the rule beside it is placed 10 pixels right of
  // the heading and ends at x = 490.
  void SetHeading(const std::string& heading);
  // The file dialog's filter ("description|pattern|...", may be empty).
  void SetFileSpec(const std::string& filter) { odFiles->Filter = filter; }
  // Several files per dialog ("Files...") or one ("File...").
  void SetFileMultiSel(bool value);

  const std::string& DefOtherWld() const { return FDefaultOtherWildCard; }
  void SetDefOtherWld(const std::string& value) { FDefaultOtherWildCard = value; }
  const std::string& DefFolderWld() const { return FDefaultFolderWildCard; }
  void SetDefFolderWld(const std::string& value) { FDefaultFolderWildCard = value; }
  bool AllowFolders() const { return FAllowFolders; }
  void SetAllowFolders(bool value) { FAllowFolders = value; }
  bool AllowOther() const { return FAllowOther; }
  void SetAllowOther(bool value) { FAllowOther = value; }
  bool AllowFiles() const { return FAllowFiles; }
  void SetAllowFiles(bool value) { FAllowFiles = value; }

  // Vets an entry before "Files...", "Other..." and "Edit" store it: a
  // derived page may rewrite name (the rewritten text is stored) or answer
  // false to refuse it. The base accepts everything.
  virtual bool CheckFileName(std::string& name);
  // Keeps the action for the folder dialog; touches no control.
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLabel* lblHeading = nullptr;
  TBevel* Bevel1 = nullptr;
  TListBox* lbFiles = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnEdit = nullptr;
  TButton* btnDelete = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* menuFiles = nullptr;
  TMenuItem* menuFolder = nullptr;
  TMenuItem* menuOther = nullptr;
  TOpenDialog* odFiles = nullptr;

 private:
  void AddClick();
  void AddFiles();
  void AddOther();
  void AddFolder();
  void EditEntry();
  void DeleteEntries();

  std::string FDefaultOtherWildCard = "*.*";
  std::string FDefaultFolderWildCard = "*.*";
  bool FAllowFolders = true;
  bool FAllowOther = true;
  bool FAllowFiles = true;
};

}  // namespace lw
