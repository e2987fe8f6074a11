// The designer dialogs the Subversion pages open from their browse buttons:
// a URL builder, an ordered URL list, an ordered file-and-folder list, a
// single folder and a revision picker. Each Get* function creates its
// dialog, fills it from the caller's text, shows it modally and, on OK,
// gives back the new text; the dialog is freed on return in every case.
#pragma once

#include "PlugIns/Subversion/LWSubversionTokens.h"
#include "PlugIns/Subversion/LWSubversionTunnelBoxes.h"
#include "PlugIns/Subversion/LWSubversionUtils.h"
#include "Platform/UI/Actions.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class ILWAction;

enum TPathDialogType { pdtFiles, pdtFolders, pdtBoth };

// True when OK was pressed and the built URL is valid; url then becomes the
// builder's encoded URL.
bool GetSubversionURL(const ILWAction* action, std::string& url);
// True on OK; urls becomes the list's items joined by single spaces.
bool GetSubversionURLs(const ILWAction* action, std::string& urls);
// True on OK; paths becomes the items, each in double quotes, joined by
// single spaces.
bool GetSubversionPaths(std::string& paths, const std::string& workFolder, TPathDialogType type,
                        const ILWAction* action);
// True on OK; folder becomes the edit's text.
bool GetSubversionFolder(std::string& folder, const ILWAction* action, const std::string& workFolder);
// Opens the host's folder dialog on the path made absolute against the work
// folder and puts back the choice relative to it (empty when it cannot be
// made relative); false when the user cancelled.
bool BrowseRelativeFolder(const ILWAction* action, const std::string& workFolder, const std::string& title,
                          std::string& path);
// On OK revision becomes the dialog's answer (and true is returned);
// otherwise it is left as it was.
bool GetRevision(const std::string& text, std::string& revision);

// The URL builder: a URL taken apart into method, host, port, path and
// tunnel, with the connect string shown after every change.
class TSubversionRepositoryBuilder : public TForm {
 public:
  explicit TSubversionRepositoryBuilder(const ILWAction* action);
  // Fills the controls from a URL (no change handler runs meanwhile).
  void SetURL(const std::string& url);
  ILWSubversionURL& Model() { return *model_; }

 private:
  void MethodChanged();
  void SSHTunnelClicked();
  void CustomTunnelClicked();
  void TunnelChanged();
  void PathButtonClicked();
  TSubversionTunnelBoxes Tunnels() const { return {sshTunnel_, customTunnel_, tunnel_}; }
  void ApplyMethodEnabling();
  void Changed();

  const ILWAction* action_;
  std::shared_ptr<ILWSubversionURL> model_;
  bool updating_ = false;
  TComboBox* method_;
  TEdit* host_;
  TSpinEdit* port_;
  TButtonEdit* path_;
  TCheckBox* sshTunnel_;
  TCheckBox* customTunnel_;
  TEdit* tunnel_;
  TEdit* connect_;
};

// The shared body of the two ordered-list dialogs: a list, an edit under
// it, and the actions Add, Replace, Delete, Up, Down and OK with their
// enabling rules.
class TSubversionListDialog : public TForm {
 public:
  std::vector<std::string> Items() const { return list_->Items(); }
  // Re-evaluates every enabling rule (run after each change).
  void UpdateActions() { actions_->UpdateActions(); }

 protected:
  TSubversionListDialog(const std::string& caption, const std::string& group, const std::string& label);
  // Splits the caller's text quote-aware at blanks; a text with an
  // unbalanced quote is reported and gives no items.
  std::vector<std::string> SplitItems(const std::string& text);
  void ShowItems(const std::vector<std::string>& items);
  // Whether a trimmed edit text may join the list (besides not being
  // empty and not being in it).
  virtual bool Acceptable(const std::string&) const { return true; }
  virtual bool ReplaceRule() const;
  virtual bool MoveNeedsTwoItems() const { return false; }
  virtual void EditChanged() {}

  TListBox* list_;
  TButtonEdit* edit_;

 private:
  bool InList(const std::string& text) const { return list_->IndexOf(text) >= 0; }
  void Move(int delta);
  TActionList* actions_;
  TAction* add_;
  TAction* replace_;
  TAction* delete_;
  TAction* up_;
  TAction* down_;
  TAction* ok_;
};

// The ordered URL list; the edit's button opens the URL builder.
class TSubversionRepositoryDialog : public TSubversionListDialog {
 public:
  explicit TSubversionRepositoryDialog(const ILWAction* action);
  void SetURLs(const std::string& text);
  std::string GetURLs() const;

 protected:
  bool Acceptable(const std::string& text) const override;
  void EditChanged() override;

 private:
  const ILWAction* action_;
  bool valid_ = false;
};

// The ordered list of files and folders relative to a base folder.
class TSubversionPathDialog : public TSubversionListDialog {
 public:
  TSubversionPathDialog(const ILWAction* action, const std::string& workFolder, TPathDialogType type);
  void SetPaths(const std::string& text);
  std::string GetPaths() const;

 protected:
  bool ReplaceRule() const override;
  bool MoveNeedsTwoItems() const override { return true; }
  void EditChanged() override;

 private:
  void Browse(bool folder);
  void EnableButtons();
  const ILWAction* action_;
  std::shared_ptr<IXPPath> converter_;
  bool workFolderHasVariable_;
  TPathDialogType type_;
};

// One folder relative to the work folder.
class TSubversionFolderDialog : public TForm {
 public:
  TSubversionFolderDialog(const ILWAction* action, const std::string& workFolder);
  void SetFolder(const std::string& folder);
  std::string GetFolder() const { return edit_->Text(); }

 private:
  void Browse();
  const ILWAction* action_;
  std::shared_ptr<IXPPath> converter_;
  TButtonEdit* edit_;
};

// HEAD, BASE, COMMITTED, PREV, a revision number or a date.
class TSubversionRevisionDialog : public TForm {
 public:
  TSubversionRevisionDialog();
  void SetRevision(const std::string& text);
  std::string GetRevision() const;

 private:
  void Update();
  TRadioButton* head_;
  TRadioButton* base_;
  TRadioButton* committed_;
  TRadioButton* prev_;
  TRadioButton* number_;
  TRadioButton* date_;
  TEdit* numberEdit_;
  TDateTimePicker* dateEdit_;
  TButton* ok_;
};

// Builds a labelled control on a container: the label (named "lbl" plus the
// control's name without its prefix) is linked to the control.
template <class T>
T& AddLabelled(TWinControl& parent, const std::string& name, const std::string& caption) {
  TLabel& label = parent.Add<TLabel>("lbl" + name.substr(3));
  label.SetCaption(caption);
  T& control = parent.Add<T>(name);
  label.SetFocusControl(&control);
  return control;
}

}  // namespace lw
