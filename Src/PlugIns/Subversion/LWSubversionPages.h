// The designer's property pages of the Subversion actions: a details page
// per action (derived from TSubversionBaseActionFrame) and a "General
// Options" page (TSubversionBaseOptionFrame, showing the switches the
// action's subcommand takes); Generic and Pin Externals have one page each.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/Subversion/LWSubversionBase.h"
#include "Platform/UI/Grids.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <set>
#include <string>
#include <vector>

namespace lw {

class TLWSubversionPinExternal;

// The IANA character-set names offered for the Encoding settings, in
// ordinal order of their text.
const std::vector<std::string>& SubversionEncodingNames();

// Selects the entry that equals the text exactly; none when there is none.
void SelectExactItem(TComboBox& list, const std::string& text);
// The selected entry; empty when none is selected.
std::string SelectedItem(const TComboBox& list);

// Sets a flag for the lifetime of the guard (so control events fired while
// a page loads are not taken for the user's).
class TLoadingGuard {
 public:
  explicit TLoadingGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~TLoadingGuard() { flag_ = old_; }
  TLoadingGuard(const TLoadingGuard&) = delete;
  TLoadingGuard& operator=(const TLoadingGuard&) = delete;

 private:
  bool& flag_;
  bool old_;
};

// The details page base: Path and Work folder, the shared browse handlers
// and the optional "Security" group.
class TSubversionBaseActionFrame : public TLWFramePage {
 public:
  TSubversionBaseActionFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 protected:
  // The page's own settings, after Path and Work folder.
  virtual void ReadDetails(TLWSubversionBaseAction&) {}
  virtual void WriteDetails(TLWSubversionBaseAction&) {}

  TLWSubversionBaseAction* Action() const { return svnAction_; }
  std::string WorkFolderText() const { return workFolder_->Text(); }
  TGroupBox& AddGroup(const std::string& name, const std::string& caption);
  TButtonEdit& AddEdit(TWinControl& parent, const std::string& name, const std::string& caption);
  // "Revision :" with the revision dialog on its button.
  TButtonEdit& AddRevision();
  // The "Commit message" memo.
  TMemo& AddCommentMemo();
  // The "Security" group with "User name :" and "Password :".
  void AddSecurity();
  // A check box with a note under it.
  TCheckBox& AddOption(const std::string& name, const std::string& caption, const std::string& note);

  // The shared handlers.
  void BrowseSingleFolder(TButtonEdit& edit);
  void BrowseSingleURL(TButtonEdit& edit);
  // The edit's button browses for a folder, its second one (shown) for a
  // repository URL.
  void BrowseFolderOrURL(TButtonEdit& edit);
  void BrowseMultiURL(TButtonEdit& edit);
  void BrowseRevision(TButtonEdit& edit);
  void BrowseFile(TButtonEdit& edit, const std::string& title);
  // The edit's main button (and its second one with alsoAlt) is enabled
  // only while its text holds no variable reference.
  void WatchVariables(TButtonEdit& edit, bool alsoAlt);

  TButtonEdit* path_;
  TButtonEdit* workFolder_;
  TButtonEdit* revision_ = nullptr;
  TMemo* comment_ = nullptr;
  TEdit* user_ = nullptr;
  TPasswordEdit* password_ = nullptr;
  bool loading_ = false;

 private:
  TLWSubversionBaseAction* svnAction_ = nullptr;
};

class TSubversionAddFrame : public TSubversionBaseActionFrame {
 public:
  TSubversionAddFrame();
  std::string PageName() override { return "Details"; }

 protected:
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;
  TButtonEdit* targets_;
};

class TSubversionRevertFrame : public TSubversionAddFrame {};

// The details page of an action that takes a source and a destination in
// place of Path (Checkout, Copy, Export, Import): the two edits, read and
// written with the action's Source and Destination.
class TSubversionSourceDestinationFrame : public TSubversionBaseActionFrame {
 public:
  std::string PageName() override { return "Details"; }

 protected:
  // Hides Path and its label.
  void HidePath();
  // "Source :" and "Destination :", in that order; their buttons are the
  // page's own.
  void AddSourceAndDestination();
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;

  TButtonEdit* source_ = nullptr;
  TButtonEdit* destination_ = nullptr;
};

class TSubversionCheckoutFrame : public TSubversionSourceDestinationFrame {
 public:
  TSubversionCheckoutFrame();
};

class TSubversionCleanupFrame : public TSubversionBaseActionFrame {
 public:
  std::string PageName() override { return "Details"; }
};

class TSubversionCommitFrame : public TSubversionBaseActionFrame, public IPropertyPageValidation {
 public:
  TSubversionCommitFrame();
  std::string PageName() override { return "Details"; }
  // Warns about an empty commit message; never refuses.
  bool Validate() override;
};

class TSubversionCopyFrame : public TSubversionSourceDestinationFrame {
 public:
  TSubversionCopyFrame();

 protected:
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;

 private:
  TCheckBox* serverSide_;
};

class TSubversionDeleteFrame : public TSubversionBaseActionFrame {
 public:
  TSubversionDeleteFrame();
  std::string PageName() override { return "Delete Options"; }

 protected:
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;

 private:
  TEdit* message_;
};

class TSubversionExportFrame : public TSubversionSourceDestinationFrame {
 public:
  TSubversionExportFrame();
};

class TSubversionImportFrame : public TSubversionSourceDestinationFrame {
 public:
  TSubversionImportFrame();
};

class TSubversionInfoFrame : public TSubversionBaseActionFrame {
 public:
  TSubversionInfoFrame();
  std::string PageName() override { return "Details"; }
  // The grid's row labels, in row order.
  static const std::vector<std::string>& VariableLabels();

 protected:
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;

 private:
  void PlaceCombo(int row);
  void TakeCombo();
  TStringGrid* grid_;
  TVariableCombo* combo_;
  int comboRow_ = -1;
};

class TSubversionMkDirFrame : public TSubversionBaseActionFrame {
 public:
  TSubversionMkDirFrame();
  std::string PageName() override { return "Details"; }

 protected:
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;

 private:
  TCheckBox* serverSide_;
};

class TSubversionStatusFrame : public TSubversionBaseActionFrame {
 public:
  TSubversionStatusFrame();
  std::string PageName() override { return "Details"; }
  // The condition list's entries after the empty first one, in TFailCond order.
  static const std::vector<std::string>& ConditionCaptions();
  static const std::vector<std::string>& LogicCaptions();

 protected:
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;

 private:
  TCheckBox* showUpdates_;
  TCheckBox* verbose_;
  TCheckBox* noIgnore_;
  TCheckBox* subversion16_;
  TComboBox* cond_[4];
  TComboBox* logic_[4];
  TSpinEdit* count_[4];
  TRadioButton* and_;
  TRadioButton* or_;
};

class TSubversionSwitchFrame : public TSubversionBaseActionFrame {
 public:
  TSubversionSwitchFrame();
  std::string PageName() override { return "Details"; }

 protected:
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;

 private:
  void RelocateChanged();
  TButtonEdit* destination_;
  TCheckBox* relocate_;
  TButtonEdit* source_;
};

class TSubversionUpdateFrame : public TSubversionBaseActionFrame {
 public:
  TSubversionUpdateFrame();
  std::string PageName() override { return "Details"; }

 protected:
  void ReadDetails(TLWSubversionBaseAction& action) override;
  void WriteDetails(TLWSubversionBaseAction& action) override;

 private:
  TCheckBox* failOnConflicts_;
};

// The Generic action's page: subcommand, command line, Path, credentials.
class TSubversionGenericFrame : public TLWFramePage {
 public:
  TSubversionGenericFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  static const std::vector<std::string>& Commands();

 private:
  TLWSubversionBaseAction* generic_ = nullptr;
};

// The Pin Externals action's page.
class TSubversionPinExternalsFrame : public TLWFramePage {
 public:
  TSubversionPinExternalsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  TLWSubversionPinExternal& PinAction(ILWAction* action);
};

// The controls of the "General Options" pages.
// clang-format off
enum TSubversionOptionControl {
  socConfigDir, socDiff3, socArgsFile, socEncoding, socEditor, socQuiet, socNoRecurse, socAutoProps,
  socNoAutoProps, socForce, socNoAuthCache, socNonInteractive, socRecurse
};
// clang-format on

// "General Options": every control is read and written, whether shown or
// not; the action's class decides which are shown.
class TSubversionBaseOptionFrame : public TLWFramePage {
 public:
  explicit TSubversionBaseOptionFrame(const std::set<TSubversionOptionControl>& visible = {});
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  void NonInteractiveClicked();
  TButtonEdit* configDir_;
  TButtonEdit* diff3_;
  TButtonEdit* argsFile_;
  TComboBox* encoding_;
  TButtonEdit* editor_;
  // The check boxes with their switches.
  std::vector<std::pair<TCheckBox*, TSVNOption>> flags_;
  TCheckBox* nonInteractive_;
  bool loading_ = false;
};

class TSubversionAddOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionAddOptionFrame();
  // Reads the action again after writing it.
  void WriteActionData(ILWAction* action) override;
};
class TSubversionCheckoutOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionCheckoutOptionFrame();
};
class TSubversionCleanupOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionCleanupOptionFrame();
};
class TSubversionCommitOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionCommitOptionFrame();
};
class TSubversionCopyOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionCopyOptionFrame();
};
class TSubversionDeleteOptionsFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionDeleteOptionsFrame();
};
class TSubversionExportOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionExportOptionFrame();
};
class TSubversionImportOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionImportOptionFrame();
};
class TSubversionInfoOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionInfoOptionFrame();
};
class TSubversionMkDirOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionMkDirOptionFrame();
};
class TSubversionRevertOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionRevertOptionFrame();
};
class TSubversionStatusOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionStatusOptionFrame();
};
class TSubversionSwitchOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionSwitchOptionFrame();
};
class TSubversionUpdateOptionFrame : public TSubversionBaseOptionFrame {
 public:
  TSubversionUpdateOptionFrame();
};

// The text of the warning asked when "Non interactive" is cleared.
std::string NonInteractiveWarning();

}  // namespace lw
