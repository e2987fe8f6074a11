// The ordered path-list editor: a modal dialog in which the user edits a
// list of paths (or other items) that the caller keeps as one string
// joined by a separator character.
#pragma once

#include "Host/Action.h"
#include "Platform/UI/Actions.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Lists.h"

#include <functional>
#include <string>
#include <vector>

namespace lw {

// What the edit box's browse button picks.
enum TLWPathEditOptions { poSelectDir = 0, poSelectFile = 1 };

// The hint colour of an edit whose text does not expand.
constexpr TColor kExpandErrorHintColor = 0x8080FF;

// Cuts a joined list at every separator: empty pieces between separators
// and before a leading one are items; a trailing separator adds none.
std::vector<std::string> SplitPathList(const std::string& path, char separator);
// Joins items, putting the separator before an item whenever the text
// built so far is not empty (so empty items at the start vanish).
std::string JoinPathList(const std::vector<std::string>& items, char separator);

class TLWPathEdit : public TForm {
 public:
  TLWPathEdit(const std::string& path, char separator);
  ~TLWPathEdit() override;

  void SetTitle(const std::string& title) { RzGroupBox1->SetCaption(title); }
  // The topic of the Help button.
  void SetHelpContext(int context);
  void SetFileSpec(const std::string& fileSpec) { FFileSpec = fileSpec; }
  void SetOptions(TLWPathEditOptions options) { FOptions = options; }
  void SetHideBrowse(bool hide) { txtEditPath->SetButtonVisible(!hide); }
  // Expands hints; nullptr shows the texts as they are.
  void SetExpander(IStringExpand* expander) { FExpander = expander; }

  std::vector<std::string> Items() const { return lstSPath->Items(); }
  // The items joined by the separator.
  std::string GetPath() const { return JoinPathList(Items(), FSeparator); }

  TGroupBox* RzGroupBox1 = nullptr;
  TListBox* lstSPath = nullptr;
  TActionList* ActionList = nullptr;
  TAction* actReplace = nullptr;
  TAction* actAdd = nullptr;
  TAction* actDelete = nullptr;
  TAction* actMoveUp = nullptr;
  TAction* actMoveDown = nullptr;
  TButton* btnReplace = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnDelete = nullptr;
  TButton* btnMoveUp = nullptr;
  TButton* btnMoveDown = nullptr;
  TButtonEdit* txtEditPath = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;
  TButton* btnHelp = nullptr;

 private:
  void AddItem();
  void ReplaceItem();
  void DeleteItem();
  void MoveItem(int by);
  void Browse();
  void ShowHint(TControl& control, THintInfo& hint);

  char FSeparator;
  std::string FFileSpec;
  TLWPathEditOptions FOptions = poSelectDir;
  IStringExpand* FExpander = nullptr;
  std::function<void(TControl&, THintInfo&)> previous_hint_handler_;
};

// Edits path in the modal dialog; true with path replaced by the edited
// list when the user confirms with OK, false with path unchanged.
bool EditPath(ILWAction* action, std::string& path, const std::string& caption, const std::string& title,
              const std::string& fileSpec, int helpContext, char separator, TLWPathEditOptions options,
              bool hideBrowse);

}  // namespace lw
