/*
 * Provides the modal dialogs that edit Subversion property texts: a repository URL, lists of URLs
 * or paths, a folder and a revision. The functions that open them load the caller's text, run the
 * dialog and write the result back only after OK; otherwise they return false. The URL builder
 * keeps its state in a URL model, which the controls write to and the connect string is read from,
 * and updating_ marks changes made by code. The two list dialogs share a base that owns the list,
 * the edit box and the actions and leaves the acceptance rules to its descendants.
 */
#include "PlugIns/Subversion/LWSubversionDialogs.h"

#include "Host/Pages.h"
#include "Platform/DateTime.h"
#include "Platform/Quoting.h"
#include "Platform/RegEx.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Keyboard.h"

namespace lw {
namespace {

constexpr uint16_t kKeyUp = 38;
constexpr uint16_t kKeyDown = 40;

// The modal result is what ShowModal is later compared with. The button is returned by reference
// so that the caller can go on to make it the default or the cancel button.
TButton& AddButton(TWinControl& parent, const std::string& name, const std::string& caption, TModalResult result) {
  TButton& button = parent.Add<TButton>(name);
  button.SetCaption(caption);
  button.SetModalResult(result);
  return button;
}

// Sets a flag for the lifetime of the guard.
class TUpdating {
 public:
  // Remembers the value found, not just false, so a guard opened inside another one leaves the
  // flag set when it ends.
  explicit TUpdating(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~TUpdating() { flag_ = old_; }
  // A copy would write the old value back a second time, possibly after the flag had been changed
  // again.
  TUpdating(const TUpdating&) = delete;
  TUpdating& operator=(const TUpdating&) = delete;

 private:
  // Held by reference, so the flag must outlive the guard.
  bool& flag_;
  bool old_;
};

// The base folder of a path converter; a base that is not a rooted path
// is ignored (the paths are then taken as they stand).
std::shared_ptr<IXPPath> PathConverter(const std::string& workFolder) {
  auto converter = CreateXPPath();
  converter->SetMetaCharacter("%");
  // Only EXPPath is swallowed; another kind of exception still reaches the caller. The converter
  // is returned in both cases.
  try {
    converter->SetBasePath(workFolder);
  } catch (const EXPPath&) {
  }
  return converter;
}

// Opens the host's folder or file dialog on the path made absolute against
// the base and gives back the choice relative to it (empty when it cannot
// be made relative). False when the user cancelled.
bool BrowseRelative(const IXPPath& converter, const ILWAction* action, bool folder, const std::string& title,
                    std::string& path) {
  std::string initial;
  // A path that cannot be made absolute is handed to the dialog as typed.
  if (!converter.AbsolutePath(path, initial)) initial = path;
  std::string chosen = initial;
  bool ok = folder ? TUIFunctions::ActionBrowseForDirectory(BrowseCaller(action), initial, title, chosen)
                   : TUIFunctions::ActionBrowseForFile(BrowseCaller(action), initial, title, "All Files (*.*)|*.*", "",
                                                       ofHideReadOnly | ofEnableSizing, chosen);
  // On cancel the path is left untouched, so the caller's text survives.
  if (!ok) return false;
  // An empty path still counts as success here, so a caller that copies the result into its edit
  // box empties the box.
  if (!converter.RelativePath(chosen, path)) path.clear();
  return true;
}

}  // namespace

bool BrowseRelativeFolder(const ILWAction* action, const std::string& workFolder, const std::string& title,
                          std::string& path) {
  // The temporary converter lives until the end of this full expression, so the reference stays
  // valid for the whole call.
  return BrowseRelative(*PathConverter(workFolder), action, true, title, path);
}

// ------------------------------------------------------------ URL builder

TSubversionRepositoryBuilder::TSubversionRepositoryBuilder(const ILWAction* action)
    : action_(action), model_(CreateLWSubversionURL()) {
  // Builds the controls and connects them to the model. The host, port and path handlers write to
  // the model even while updating_ is set; only the refresh in Changed is held back then.
  SetCaption(" Subversion URL Builder");
  method_ = &AddLabelled<TComboBox>(*this, "cmbMethod", "Method :");
  method_->SetStyle(csDropDownList);
  method_->SetItems({"file", "http", "https", "svn"});
  method_->OnChange = [this] { MethodChanged(); };
  host_ = &AddLabelled<TEdit>(*this, "edtHost", "Host name :");
  host_->OnChange = [this] {
    model_->SetHost(host_->Text());
    Changed();
  };
  port_ = &AddLabelled<TSpinEdit>(*this, "edtPort", "Port :");
  // 65535 is the highest TCP port number.
  port_->SetMaxValue(65535);
  port_->OnChange = [this] {
    model_->SetPort(static_cast<int>(port_->Value()));
    Changed();
  };
  Add<TLabel>("lblPortNote").SetCaption("0 = use default port");
  path_ = &AddLabelled<TButtonEdit>(*this, "edtPath", "Path :");
  path_->SetButtonHint("Select Repository Path");
  path_->OnButtonClick = [this] { PathButtonClicked(); };
  path_->OnChange = [this] {
    model_->SetPath(path_->Text());
    Changed();
  };
  sshTunnel_ = &Add<TCheckBox>("chkSSHTunnel");
  sshTunnel_->SetCaption("Use SSH tunnel");
  sshTunnel_->OnClick = [this] { SSHTunnelClicked(); };
  customTunnel_ = &Add<TCheckBox>("chkCustomTunnel");
  customTunnel_->SetCaption("Use custom tunnel");
  customTunnel_->OnClick = [this] { CustomTunnelClicked(); };
  tunnel_ = &Add<TEdit>("edtTunnel");
  tunnel_->OnChange = [this] { TunnelChanged(); };
  TGroupBox& connect = Add<TGroupBox>("grpConnect");
  connect.SetCaption(" Connect string ");
  connect_ = &connect.Add<TEdit>("edtConnect");
  // The connect string is derived from the model, so it is shown but cannot be typed over.
  connect_->SetReadOnly(true);
  AddButton(*this, "btnOK", "OK", mrOk).SetDefault(true);
  AddButton(*this, "btnCancel", "Cancel", mrCancel).SetCancel(true);
}

// Loads a URL into the model and then fills the controls from the model, so they show the parts as
// the model split them.
void TSubversionRepositoryBuilder::SetURL(const std::string& url) {
  // Keeps the handlers for the method and the tunnel from treating these assignments as user input
  // and changing the protocol again.
  TUpdating guard(updating_);
  model_->SetURL(url);
  const std::string protocol = model_->GetAccessProtocol();
  // rfind with start position 0 can match only at the beginning, so this is a prefix test:
  // "svn+ssh" passes, "svn" does not.
  const bool tunnelProtocol = protocol.rfind("svn+", 0) == 0;
  // The method box has no entries for tunnels, so a tunnelled protocol appears there as plain
  // "svn" and the tunnel controls show the rest.
  method_->SetText(tunnelProtocol ? "svn" : protocol);
  sshTunnel_->SetChecked(protocol == "svn+ssh");
  const bool custom = tunnelProtocol && protocol != "svn+ssh";
  // Skips the four characters of "svn+": a protocol "svn+rsh" puts "rsh" into the edit box. The
  // ssh tunnel has its own check box and leaves this text empty.
  tunnel_->SetText(custom ? protocol.substr(4) : "");
  customTunnel_->SetChecked(custom);
  sshTunnel_->SetEnabled(tunnelProtocol || protocol == "svn");
  customTunnel_->SetEnabled(tunnelProtocol || protocol == "svn");
  tunnel_->SetEnabled(custom);
  host_->SetText(model_->GetHost());
  port_->SetValue(model_->GetPort());
  path_->SetText(model_->GetPath());
  ApplyMethodEnabling();
  bool valid;
  // Set directly, because Changed would return at once while the guard is alive.
  connect_->SetText(model_->GetEncodedURL(valid));
}

// A file URL needs no host or port, and its path can be picked with the folder dialog. For the
// other methods it is the reverse.
void TSubversionRepositoryBuilder::ApplyMethodEnabling() {
  const bool file = method_->Text() == "file";
  host_->SetEnabled(!file);
  port_->SetEnabled(!file);
  path_->SetButtonEnabled(file);
}

// Brings host, port and tunnel controls into line with the newly chosen method, copies host and
// port to the model and refreshes the connect string once at the end.
void TSubversionRepositoryBuilder::MethodChanged() {
  if (updating_) return;
  const std::string method = method_->Text();
  {
    // The inner block ends the guard before Changed is called; with the guard still alive the
    // connect string would not be refreshed.
    TUpdating guard(updating_);
    model_->SetAccessProtocol(method);
    if (method == "file") {
      // The file method has its host box disabled, so a fixed host is filled in, with port 0 for
      // the default port.
      host_->SetText("localhost");
      port_->SetValue(0);
    } else if (host_->Text() == "localhost") {
      // Drops the host name that the file method filled in, so that a real one is entered.
      host_->SetText("");
    }
    // Read back from the controls after the adjustments above, so the model agrees with what is
    // displayed.
    model_->SetHost(host_->Text());
    model_->SetPort(static_cast<int>(port_->Value()));
    ApplyMethodEnabling();
    Tunnels().OfferForSvn(method == "svn");
  }
  Changed();
}

// Switches the protocol between "svn+ssh" and "svn" by the state of the check box, with the other
// tunnel controls adjusted under the guard.
void TSubversionRepositoryBuilder::SSHTunnelClicked() {
  if (updating_) return;
  {
    TUpdating guard(updating_);
    Tunnels().SshClicked();
    model_->SetAccessProtocol(sshTunnel_->Checked() ? "svn+ssh" : "svn");
  }
  Changed();
}

void TSubversionRepositoryBuilder::CustomTunnelClicked() {
  if (updating_) return;
  {
    TUpdating guard(updating_);
    Tunnels().CustomClicked();
    // The protocol is plain svn at this point; typing a tunnel name then extends it through
    // TunnelChanged.
    model_->SetAccessProtocol("svn");
  }
  Changed();
}

void TSubversionRepositoryBuilder::TunnelChanged() {
  if (updating_) return;
  // An emptied tunnel text leaves plain svn rather than the invalid "svn+".
  const std::string tunnel = Trim(tunnel_->Text());
  // Typing " rsh " gives "svn+rsh", as the text is trimmed first.
  model_->SetAccessProtocol(tunnel.empty() ? "svn" : "svn+" + tunnel);
  Changed();
}

void TSubversionRepositoryBuilder::PathButtonClicked() {
  std::string path = path_->Text();
  // The chosen folder is taken as it comes, without being made relative, and cancelling leaves the
  // edit box alone.
  if (TUIFunctions::ActionBrowseForDirectory(BrowseCaller(action_), path, "Select Repository Path", path))
    path_->SetText(path);
}

// Shows the model's encoded URL again. Handlers that change several controls run under the guard
// and call this once afterwards, so no half-changed URL is displayed.
void TSubversionRepositoryBuilder::Changed() {
  if (updating_) return;
  bool valid;
  connect_->SetText(model_->GetEncodedURL(valid));
}

bool GetSubversionURL(const ILWAction* action, std::string& url) {
  auto dialog = std::make_unique<TSubversionRepositoryBuilder>(action);
  dialog->SetURL(url);
  if (dialog->ShowModal() != mrOk) return false;
  bool valid;
  // Built into a local string so that the caller's url keeps its old value when the result turns
  // out to be invalid.
  std::string built = dialog->Model().GetEncodedURL(valid);
  // Pressing OK on an invalid URL gives the same false as cancelling.
  if (!valid) return false;
  url = built;
  return true;
}

// ------------------------------------------------------------ list dialogs

TSubversionListDialog::TSubversionListDialog(const std::string& caption, const std::string& group,
                                             const std::string& label) {
  // Sets up the parts shared by both list dialogs. Buttons are bound to actions: OnExecute does
  // the work, and OnUpdate decides whether the action is enabled. Handlers that change the list or
  // the edit box end with UpdateActions so that the buttons follow the new state.
  SetCaption(caption);
  actions_ = &Add<TActionList>("actionList");
  TGroupBox& box = Add<TGroupBox>("grpList");
  box.SetCaption(group);
  list_ = &AddLabelled<TListBox>(box, "lstItems", label);
  edit_ = &box.Add<TButtonEdit>("edtItem");

  add_ = &actions_->AddAction("actAdd", "&Add");
  replace_ = &actions_->AddAction("actReplace", "&Replace");
  delete_ = &actions_->AddAction("actDelete", "&Delete");
  up_ = &actions_->AddAction("actUp", "Up");
  down_ = &actions_->AddAction("actDown", "Down");
  ok_ = &actions_->AddAction("actOK", "OK");

  add_->OnExecute = [this] {
    list_->SetItemIndex(list_->AddItem(Trim(edit_->Text())));
    UpdateActions();
  };
  replace_->OnExecute = [this] {
    list_->SetItemText(list_->ItemIndex(), Trim(edit_->Text()));
    UpdateActions();
  };
  delete_->OnExecute = [this] {
    const int index = list_->ItemIndex();
    list_->DeleteItem(index);
    // Keeps the selection at the same position, or moves it to the new last item. Deleting index 2
    // of three items selects 1; deleting the only item gives -1, no selection.
    list_->SetItemIndex(index < list_->Count() ? index : list_->Count() - 1);
    UpdateActions();
  };
  up_->OnExecute = [this] { Move(-1); };
  down_->OnExecute = [this] { Move(1); };
  ok_->OnExecute = [this] { SetModalResult(mrOk); };

  add_->OnUpdate = [this] {
    const std::string text = Trim(edit_->Text());
    // Blank, unacceptable and already listed texts cannot be added.
    add_->SetEnabled(!text.empty() && Acceptable(text) && !InList(text));
  };
  replace_->OnUpdate = [this] {
    // ReplaceRule reads the selected item, so it must not be asked without a selection.
    if (list_->ItemIndex() < 0) return;
    replace_->SetEnabled(ReplaceRule());
  };
  delete_->OnUpdate = [this] { delete_->SetEnabled(list_->ItemIndex() >= 0); };
  up_->OnUpdate = [this] {
    const bool enough = !MoveNeedsTwoItems() || list_->Count() >= 2;
    up_->SetEnabled(enough && list_->ItemIndex() > 0);
  };
  down_->OnUpdate = [this] {
    const bool enough = !MoveNeedsTwoItems() || list_->Count() >= 2;
    const int index = list_->ItemIndex();
    // The last item cannot move down: with three items, indexes 0 and 1 allow it and 2 does not.
    down_->SetEnabled(enough && index >= 0 && index < list_->Count() - 1);
  };
  ok_->OnUpdate = [this] { ok_->SetEnabled(list_->Count() > 0); };

  box.Add<TButton>("btnAdd").SetAction(add_);
  box.Add<TButton>("btnReplace").SetAction(replace_);
  box.Add<TButton>("btnDelete").SetAction(delete_);
  box.Add<TButton>("btnUp").SetAction(up_);
  box.Add<TButton>("btnDown").SetAction(down_);
  TButton& ok = Add<TButton>("btnOK");
  ok.SetAction(ok_);
  ok.SetDefault(true);
  AddButton(*this, "btnCancel", "Cancel", mrCancel).SetCancel(true);

  list_->OnClick = [this] {
    // Copies the clicked item into the edit box, where it can be altered and put back with
    // Replace.
    if (list_->ItemIndex() >= 0) edit_->SetText(list_->Item(list_->ItemIndex()));
    UpdateActions();
  };
  list_->OnKeyDown = [this](uint16_t& key, unsigned shift) {
    // Plain arrow keys are left to the list; only with Ctrl held do they move the selected item.
    if ((shift & ssCtrl) == 0) return;
    if (key == kKeyUp) up_->Execute();
    if (key == kKeyDown) down_->Execute();
  };
  edit_->OnChange = [this] {
    // EditChanged must come first: the URL dialog computes its validity there, and the Add and
    // Replace rules read it in UpdateActions.
    EditChanged();
    UpdateActions();
  };
}

// Allows replacing when the text differs from the selected item and does not duplicate another
// one. The comparison uses the raw text but the search uses the trimmed one, so "a " over a
// selected "a" is allowed: the match found is the selected item itself.
bool TSubversionListDialog::ReplaceRule() const {
  const std::string text = Trim(edit_->Text());
  const int index = list_->ItemIndex();
  const int found = list_->IndexOf(text);
  return edit_->Text() != list_->Item(index) && !text.empty() && Acceptable(text) && (found < 0 || found == index);
}

// Splits a property text at spaces, with the double quote as quoting character, and drops empty
// tokens. Text that the tokenizer rejects produces a message and an empty list, so the dialog can
// still open.
std::vector<std::string> TSubversionListDialog::SplitItems(const std::string& text) {
  try {
    TXPDelimTokenList tokens(text, ' ', '"');
    std::vector<std::string> items;
    for (const std::string& item : tokens.Items())
      if (!item.empty()) items.push_back(item);
    return items;
  } catch (const EXPToken& e) {
    MessageDlg(std::string("The list cannot be read: ") + e.what(), mtError, mbOK);
    return {};
  }
}

void TSubversionListDialog::ShowItems(const std::vector<std::string>& items) {
  list_->SetItems(items);
  // With no items there is nothing to select, and the edit box keeps its text.
  if (!items.empty()) {
    list_->SetItemIndex(0);
    edit_->SetText(items.front());
  }
  UpdateActions();
}

// Swaps the selected item with its neighbour and lets the selection follow it. With A, B, C and C
// selected, delta -1 gives A, C, B and selects index 1.
void TSubversionListDialog::Move(int delta) {
  const int index = list_->ItemIndex();
  const int other = index + delta;
  // The keyboard path also ends here, so the bounds are checked again and a move past either end
  // does nothing.
  if (index < 0 || other < 0 || other >= list_->Count()) return;
  const std::string moved = list_->Item(index);
  list_->SetItemText(index, list_->Item(other));
  list_->SetItemText(other, moved);
  list_->SetItemIndex(other);
  UpdateActions();
}

TSubversionRepositoryDialog::TSubversionRepositoryDialog(const ILWAction* action)
    : TSubversionListDialog("Subversion URL Dialog", " URL list builder ", "Ordered list of URLs"), action_(action) {
  edit_->OnButtonClick = [this] {
    std::string url = edit_->Text();
    // The edit box changes only when the builder returned a valid URL; otherwise the typed text
    // stays.
    if (GetSubversionURL(action_, url)) edit_->SetText(url);
  };
}

void TSubversionRepositoryDialog::SetURLs(const std::string& text) {
  std::vector<std::string> items = SplitItems(text);
  // Quotes are stripped only from items that begin or end with one; the emptiness test protects
  // front and back.
  for (std::string& item : items)
    if (!item.empty() && (item.front() == '"' || item.back() == '"')) item = StripQuotes(item);
  ShowItems(items);
}

std::string TSubversionRepositoryDialog::GetURLs() const { return JoinStrings(Items(), " "); }

// Ignores its argument and answers for the text last seen by EditChanged, so it holds only for the
// current content of the edit box.
bool TSubversionRepositoryDialog::Acceptable(const std::string&) const { return valid_; }

void TSubversionRepositoryDialog::EditChanged() {
  auto model = CreateLWSubversionURL();
  model->SetURL(edit_->Text());
  valid_ = model->IsValid();
  // The URL builder is not offered for a text that contains a variable.
  edit_->SetButtonEnabled(!LWStringContainsVariable(edit_->Text()));
}

bool GetSubversionURLs(const ILWAction* action, std::string& urls) {
  auto dialog = std::make_unique<TSubversionRepositoryDialog>(action);
  dialog->SetURLs(urls);
  if (dialog->ShowModal() != mrOk) return false;
  urls = dialog->GetURLs();
  return true;
}

// The converter and the variable test are fixed here from the work folder, so a dialog serves one
// work folder for its whole life.
TSubversionPathDialog::TSubversionPathDialog(const ILWAction* action, const std::string& workFolder,
                                             TPathDialogType type)
    : TSubversionListDialog("Subversion File/Folder Dialog", " File/Folder list builder ",
                            "Ordered list of files/folders"),
      action_(action),
      converter_(PathConverter(workFolder)),
      workFolderHasVariable_(LWStringContainsVariable(workFolder)),
      type_(type) {
  edit_->SetButtonHint("Select Path");
  edit_->SetAltBtnVisible(true);
  edit_->SetAltBtnHint("Select File");
  // The main button picks a folder and the alternative button a file; both use the same Browse.
  edit_->OnButtonClick = [this] { Browse(true); };
  edit_->OnAltBtnClick = [this] { Browse(false); };
  // Sets the starting state, before the first change of the edit box.
  EnableButtons();
}

// Browsing needs a real folder to start from, so a variable in the work folder or in the text
// turns both buttons off. Otherwise the dialog type decides: pdtFiles disables the folder button
// and pdtFolders the file button.
void TSubversionPathDialog::EnableButtons() {
  const bool free = !workFolderHasVariable_ && !LWStringContainsVariable(edit_->Text());
  edit_->SetButtonEnabled(free && type_ != pdtFiles);
  edit_->SetAltBtnEnabled(free && type_ != pdtFolders);
}

void TSubversionPathDialog::EditChanged() { EnableButtons(); }

void TSubversionPathDialog::Browse(bool folder) {
  std::string path = edit_->Text();
  if (BrowseRelative(*converter_, action_, folder, folder ? "Select Path" : "Select File", path)) edit_->SetText(path);
}

// Stricter than the base rule: the trimmed text must not be in the list at all, not even as the
// selected item. With "src" selected, "src " is refused here. There is no check with Acceptable.
bool TSubversionPathDialog::ReplaceRule() const {
  const std::string text = Trim(edit_->Text());
  return edit_->Text() != list_->Item(list_->ItemIndex()) && !text.empty() && list_->IndexOf(text) < 0;
}

void TSubversionPathDialog::SetPaths(const std::string& text) {
  std::vector<std::string> items = SplitItems(text);
  // The list shows paths without quotes; GetPaths puts them back.
  for (std::string& item : items) item = StripQuotes(item);
  ShowItems(items);
}

std::string TSubversionPathDialog::GetPaths() const {
  std::vector<std::string> quoted;
  // Quoting keeps a path such as "my docs" together when the joined text is split at spaces again.
  for (const std::string& item : Items()) quoted.push_back(DoubleQuoteString(item, true));
  return JoinStrings(quoted, " ");
}

bool GetSubversionPaths(std::string& paths, const std::string& workFolder, TPathDialogType type,
                        const ILWAction* action) {
  auto dialog = std::make_unique<TSubversionPathDialog>(action, workFolder, type);
  dialog->SetPaths(paths);
  if (dialog->ShowModal() != mrOk) return false;
  paths = dialog->GetPaths();
  return true;
}

// ------------------------------------------------------------ folder

TSubversionFolderDialog::TSubversionFolderDialog(const ILWAction* action, const std::string& workFolder)
    : action_(action), converter_(PathConverter(workFolder)) {
  SetCaption("Subversion Folder Dialog");
  edit_ = &Add<TButtonEdit>("edtFolder");
  edit_->SetButtonHint("Select Work Folder");
  // Decided once from the work folder, since a base with a variable gives no fixed folder to
  // browse from.
  edit_->SetButtonEnabled(!LWStringContainsVariable(workFolder));
  edit_->OnButtonClick = [this] { Browse(); };
  AddButton(*this, "btnOK", "OK", mrOk).SetDefault(true);
  AddButton(*this, "btnCancel", "Cancel", mrCancel).SetCancel(true);
}

void TSubversionFolderDialog::SetFolder(const std::string& folder) { edit_->SetText(folder); }

void TSubversionFolderDialog::Browse() {
  std::string path = edit_->Text();
  if (BrowseRelative(*converter_, action_, true, "Select Work Folder", path)) edit_->SetText(path);
}

bool GetSubversionFolder(std::string& folder, const ILWAction* action, const std::string& workFolder) {
  auto dialog = std::make_unique<TSubversionFolderDialog>(action, workFolder);
  dialog->SetFolder(folder);
  if (dialog->ShowModal() != mrOk) return false;
  folder = dialog->GetFolder();
  return true;
}

// ------------------------------------------------------------ revision

TSubversionRevisionDialog::TSubversionRevisionDialog() {
  SetCaption("Select Revision");
  TGroupBox& box = Add<TGroupBox>("grpRevision");
  box.SetCaption(" Revision ");
  // Makes a radio button whose click runs Update. The box is captured by reference, which is fine
  // because this helper is used only inside the constructor; the click handler itself captures
  // just the dialog.
  auto radio = [&box, this](const std::string& name, const std::string& caption) {
    TRadioButton& button = box.Add<TRadioButton>(name);
    button.SetCaption(caption);
    button.OnClick = [this] { Update(); };
    return &button;
  };
  head_ = radio("rbHead", "HEAD revision in repository");
  base_ = radio("rbBase", "BASE revision of working copy");
  committed_ = radio("rbCommitted", "COMMITTED: Last changed revision at or before base");
  prev_ = radio("rbPrev", "PREV revision just before committed");
  number_ = radio("rbRevision", "Revision");
  numberEdit_ = &box.Add<TEdit>("edtRevision");
  numberEdit_->OnChange = [this] { Update(); };
  date_ = radio("rbDate", "Date");
  dateEdit_ = &box.Add<TDateTimePicker>("dtpDate");
  // Starts with today at midnight, and before OnChange is attached, so this does not reach Update
  // while ok_ is not yet set.
  dateEdit_->SetDateTime(DateOf(Now()));
  dateEdit_->OnChange = [this] { Update(); };
  ok_ = &AddButton(*this, "btnOK", "OK", mrOk);
  ok_->SetDefault(true);
  AddButton(*this, "btnCancel", "Cancel", mrCancel).SetCancel(true);
  // Comes last because Update, run by a click, uses both edit controls and ok_.
  head_->SetChecked(true);
}

// Selects the radio button that fits the text: a keyword in any letter case, then a date in
// braces, and otherwise the free revision field, which also takes an empty text.
void TSubversionRevisionDialog::SetRevision(const std::string& text) {
  const std::string named = UpperCase(Trim(text));
  if (named == "HEAD") return head_->SetChecked(true);
  if (named == "BASE") return base_->SetChecked(true);
  if (named == "COMMITTED") return committed_->SetChecked(true);
  if (named == "PREV") return prev_->SetChecked(true);
  RegExMatch m = RegEx::Match(Trim(text), "^\\{(\\d\\d\\d\\d)-(\\d\\d)-(\\d\\d)\\}$");
  TDateTime day;
  // The groups are converted only after a match, so std::stoi sees nothing but digits. A text of
  // the right shape that is no real date, such as {2024-02-30}, falls through to the revision
  // field.
  if (m.Success() &&
      TryEncodeDate(std::stoi(m.Group(1).Value), std::stoi(m.Group(2).Value), std::stoi(m.Group(3).Value), day)) {
    dateEdit_->SetDateTime(day);
    return date_->SetChecked(true);
  }
  numberEdit_->SetText(text);
  number_->SetChecked(true);
}

// The reverse of SetRevision. The date is the remaining case and is written in the form
// SetRevision recognises: 1 March 2024 becomes {2024-03-01}.
std::string TSubversionRevisionDialog::GetRevision() const {
  if (head_->Checked()) return "HEAD";
  if (base_->Checked()) return "BASE";
  if (committed_->Checked()) return "COMMITTED";
  if (prev_->Checked()) return "PREV";
  if (number_->Checked()) return numberEdit_->Text();
  return "{" + FormatDateTime("yyyy-mm-dd", dateEdit_->Date()) + "}";
}

// Enables the field that belongs to the selected button and decides whether OK is available. The
// four named revisions need no further input.
void TSubversionRevisionDialog::Update() {
  numberEdit_->SetEnabled(number_->Checked());
  dateEdit_->SetEnabled(date_->Checked());
  bool ok = head_->Checked() || base_->Checked() || committed_->Checked() || prev_->Checked();
  // Just a blank field is refused; the text is not checked to be a number.
  if (number_->Checked()) ok = !Trim(numberEdit_->Text()).empty();
  if (date_->Checked()) ok = dateEdit_->Date() != 0;
  ok_->SetEnabled(ok);
}

bool GetRevision(const std::string& text, std::string& revision) {
  auto dialog = std::make_unique<TSubversionRevisionDialog>();
  dialog->SetRevision(text);
  if (dialog->ShowModal() != mrOk) return false;
  revision = dialog->GetRevision();
  return true;
}

}  // namespace lw
