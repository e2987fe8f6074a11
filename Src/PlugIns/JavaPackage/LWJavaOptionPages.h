// The option pages of the Java package: the Ant location and the list of
// JDK definitions.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPages.h"
#include "Host/Pages.h"
#include "PlugIns/JavaPackage/LWJDKOptions.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

// The Ant launcher's location: one field of the tool-location page.
class TAntOptionsFrame : public TLWToolLocationPage {
 public:
  TAntOptionsFrame();

  TButtonEdit* edtAntLocation = nullptr;
};

// Edits copies of the JDK definitions; the options object receives them
// only in WriteOptions.
class TLWJDKOptFrame : public TLWFrameOptionPage {
 public:
  TLWJDKOptFrame();

  // Offers the registered compilers as compiler types.
  void InitPage(TLWOptionsObject* options) override;
  void ReadOptions(TLWOptionsObject* options) override;
  // Replaces the options' list by the copies, unless nothing differs (so
  // the options are marked modified only by a change).
  void WriteOptions(TLWOptionsObject* options) override;
  void OnPageActivate() override;

  TListBox* lstJDKs = nullptr;
  TButton* btnAddJDK = nullptr;
  TButton* btnDeleteJDK = nullptr;
  TEdit* edtName = nullptr;
  TButtonEdit* edtJDKHome = nullptr;
  TCheckBox* chkDefault = nullptr;
  TComboBox* cboCompilerType = nullptr;
  TListBox* lstClassPath = nullptr;
  TButton* btnMoveUp = nullptr;
  TButton* btnMoveDown = nullptr;
  TButtonEdit* edtClassEntry = nullptr;
  TButton* btnAddPath = nullptr;
  TButton* btnDeletePath = nullptr;
  TButton* btnReplacePath = nullptr;

 private:
  TJDKInfo* Current() const;
  void SelectJDK(int index);
  void JDKSelected();
  void DefaultClicked();
  void AddJDK();
  void DeleteJDK();
  void BrowseHome();
  void BrowseClassEntry();
  // Stores the class-path list into the selected copy and updates the buttons.
  void ClassPathChanged();
  void UpdateClassPathButtons();
  void MoveClassPathEntry(int by);

  std::vector<std::shared_ptr<TJDKInfo>> FCopies;  // parallel to lstJDKs
  int FCurrentJDK = -1;
  bool FSwitching = false;
};

}  // namespace lw
