/*
 * Builds the Subversion option pages and moves values between their controls and the options
 * object. Each constructor creates the controls, ReadOptions fills them and WriteOptions collects
 * them again. The first two pages find their controls by name, so a name must be spelled alike in
 * all three places; the repository page keeps pointers instead. That page also rebuilds a
 * read-only connect string whenever a part of the URL changes. Its loading_ flag silences the
 * change handlers while code, not the user, sets the controls.
 */
#include "PlugIns/Subversion/LWSubversionOptionPages.h"

#include "PlugIns/Subversion/LWSubversionDialogs.h"
#include "PlugIns/Subversion/LWSubversionPages.h"
#include "Forms/LWFramePage.h"
#include "Platform/StrUtils.h"

#include <stdexcept>

namespace lw {
namespace {

const char* const kAllFiles = "All Files (*.*)|*.*";
const char* const kExecutables = "Executable Files (*.exe)|*.exe";
// Shown in the host box while the file method is selected. ApplyMethodRules compares the box with
// this text to tell its own entry from a host the user typed.
const char* const kFileHost = "localhost/";

// The method a protocol stands for; -1 for none.
int MethodOfProtocol(const std::string& protocol) {
  // Each test asks whether the protocol starts with the given text, so "svn+ssh" also counts as
  // amSvn. "https" must be tested before "http", because it starts with "http" too and would
  // otherwise end up as amHttp.
  if (protocol.rfind("svn", 0) == 0) return amSvn;
  if (protocol.rfind("https", 0) == 0) return amHttps;
  if (protocol.rfind("http", 0) == 0) return amHttp;
  if (protocol.rfind("file", 0) == 0) return amFile;
  return -1;
}

}  // namespace

TSubversionOptions& SubversionOptionsOf(TLWOptionsObject* options, const std::string& page) {
  // The cast yields nullptr for a null pointer as well as for an object of another class, so both
  // raise the exception.
  auto* svn = dynamic_cast<TSubversionOptions*>(options);
  if (svn == nullptr) throw std::invalid_argument("The option page \"" + page + "\" needs the Subversion options");
  return *svn;
}

// ------------------------------------------------------------ Global Options

TSubversionOptionsFrame::TSubversionOptionsFrame() : TLWFrameOptionPage("Global Options") {
  TGroupBox& location = AddCaptioned<TGroupBox>(*this, "grpLocation", "Subversion binaries location");
  HintedFolderButton(location.Add<TButtonEdit>("edtLocation"), "Select SVN Binaries Location");
  AddCaptioned<TCheckBox>(AddCaptioned<TGroupBox>(*this, "grpLogging", "Reporting/Logging options"), "chkDebugLogging",
                          "Include SVN command line in Loomwright build log");
  TGroupBox& options = AddCaptioned<TGroupBox>(*this, "grpOptions", "Options");
  AddCaptioned<TCheckBox>(options, "chkQuiet", "Quiet mode");
  TComboBox& encoding = AddLabelled<TComboBox>(options, "cmbEncoding", "Encoding :");
  // A drop-down list takes no free text, so the user can pick only a listed encoding.
  encoding.SetStyle(csDropDownList);
  encoding.SetItems(SubversionEncodingNames());
  TGroupBox& workFolder = AddCaptioned<TGroupBox>(*this, "grpWorkFolder", "Default work folder");
  HintedFolderButton(workFolder.Add<TButtonEdit>("edtDefaultWorkFolder"), "Select Default Work Folder");
}

void TSubversionOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  TSubversionOptions& svn = SubversionOptionsOf(options, GetPageName());
  Find<TButtonEdit>("edtLocation").SetText(svn.GetSubversionLocation());
  Find<TCheckBox>("chkDebugLogging").SetChecked(svn.GetSubversionDebugLogging());
  Find<TCheckBox>("chkQuiet").SetChecked(svn.GetQuiet());
  SelectExactItem(Find<TComboBox>("cmbEncoding"), svn.GetEncoding());
  Find<TButtonEdit>("edtDefaultWorkFolder").SetText(svn.GetDefaultWorkFolder());
}

void TSubversionOptionsFrame::WriteOptions(TLWOptionsObject* options) {
  TSubversionOptions& svn = SubversionOptionsOf(options, GetPageName());
  svn.SetSubversionLocation(Find<TButtonEdit>("edtLocation").Text());
  svn.SetSubversionDebugLogging(Find<TCheckBox>("chkDebugLogging").Checked());
  // Quiet is kept in the options object but not written by SaveOptions, so it does not outlast
  // that object.
  svn.SetQuiet(Find<TCheckBox>("chkQuiet").Checked());
  svn.SetEncoding(SelectedItem(Find<TComboBox>("cmbEncoding")));
  svn.SetDefaultWorkFolder(Find<TButtonEdit>("edtDefaultWorkFolder").Text());
}

// ------------------------------------------------------------ Utility Options

TSubversionUtilityOptionsFrame::TSubversionUtilityOptionsFrame() : TLWFrameOptionPage("Utility Options") {
  TGroupBox& configDir = AddCaptioned<TGroupBox>(*this, "grpConfigDir", "Configuration directory");
  HintedFolderButton(configDir.Add<TButtonEdit>("edtConfigDir"), "Select SVN Configuration Directory");
  TGroupBox& argsFile = AddCaptioned<TGroupBox>(*this, "grpArgsFile", "Global arguments file");
  HintedFileButton(argsFile.Add<TButtonEdit>("edtArgsFile"), "Select ArgsFile", kAllFiles);
  TGroupBox& commands = AddCaptioned<TGroupBox>(*this, "grpCommands", "Alternate commands");
  HintedFileButton(AddLabelled<TButtonEdit>(commands, "edtDiff3", "Optional Diff3 tool for merging"),
                   "Select Diff3 Command", kExecutables);
  HintedFileButton(AddLabelled<TButtonEdit>(commands, "edtEditor", "Editor location if using interactive mode"), "",
                   kExecutables);
}

void TSubversionUtilityOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  TSubversionOptions& svn = SubversionOptionsOf(options, GetPageName());
  Find<TButtonEdit>("edtConfigDir").SetText(svn.GetConfigDir());
  Find<TButtonEdit>("edtArgsFile").SetText(svn.GetArgsFile());
  Find<TButtonEdit>("edtDiff3").SetText(svn.GetDiff3Command());
  Find<TButtonEdit>("edtEditor").SetText(svn.GetEditorCommand());
}

void TSubversionUtilityOptionsFrame::WriteOptions(TLWOptionsObject* options) {
  TSubversionOptions& svn = SubversionOptionsOf(options, GetPageName());
  svn.SetConfigDir(Find<TButtonEdit>("edtConfigDir").Text());
  // Like Quiet on the first page, the arguments file is held in memory only.
  svn.SetArgsFile(Find<TButtonEdit>("edtArgsFile").Text());
  svn.SetDiff3Command(Find<TButtonEdit>("edtDiff3").Text());
  svn.SetEditorCommand(Find<TButtonEdit>("edtEditor").Text());
}

// ------------------------------------------------------------ Repository Defaults

TSubversionRepositoryOptionsFrame::TSubversionRepositoryOptionsFrame() : TLWFrameOptionPage("Repository Defaults") {
  TGroupBox& server = AddCaptioned<TGroupBox>(*this, "grpServer", "Server settings");
  method_ = &AddLabelled<TComboBox>(server, "cmbMethod", "Method :");
  method_->SetStyle(csDropDownList);
  // The order must follow TSVNAccessMethod, since the item index is compared with its values and
  // cast to it: index 0 is amFile and index 3 is amSvn.
  method_->SetItems({"file", "http", "https", "svn"});
  // ReadOptions selects the method before it fills the other boxes. Applying the rules at that
  // moment would work on half-loaded values, so they wait until loading is over.
  method_->OnChange = [this] {
    if (!loading_) ApplyMethodRules();
  };
  sshTunnel_ = &AddCaptioned<TCheckBox>(server, "chkSSHTunnel", "Use SSH tunnel");
  sshTunnel_->OnClick = [this] { SSHTunnelClicked(); };
  customTunnel_ = &AddCaptioned<TCheckBox>(server, "chkCustomTunnel", "Use custom tunnel");
  customTunnel_->OnClick = [this] { CustomTunnelClicked(); };
  tunnel_ = &server.Add<TEdit>("edtTunnel");
  host_ = &AddLabelled<TEdit>(server, "edtHost", "Host name :");
  port_ = &AddLabelled<TSpinEdit>(server, "edtPort", "Port :");
  port_->SetMaxValue(65535);
  AddLabel(server, "lblPortNote", "0 = use default port");
  path_ = &AddLabelled<TButtonEdit>(server, "edtPath", "Path :");
  HintedFolderButton(*path_, "Select Repository Path");
  // The casts give the list one element type, as the boxes belong to different classes. The
  // handler needs no loading check of its own because RefreshConnectString makes it.
  for (TEdit* edit : {tunnel_, host_, static_cast<TEdit*>(port_), static_cast<TEdit*>(path_)})
    edit->OnChange = [this] { RefreshConnectString(); };
  TGroupBox& security = AddCaptioned<TGroupBox>(*this, "grpSecurity", "Security");
  user_ = &AddLabelled<TEdit>(security, "txtUser", "User name :");
  password_ = &AddLabelled<TPasswordEdit>(security, "edtPassword", "Password :");
  connect_ = &AddLabelled<TEdit>(*this, "edtConnect", "Connect string :");
  // The user cannot edit this box, yet WriteOptions reads it as a second source for the repository
  // URL.
  connect_->SetReadOnly(true);
}

void TSubversionRepositoryOptionsFrame::InitPage(TLWOptionsObject*) { model_ = CreateLWSubversionURL(); }

ILWSubversionURL& TSubversionRepositoryOptionsFrame::Model() {
  // Covers a call that comes before InitPage, so ReadOptions and WriteOptions can rely on a model.
  if (!model_) model_ = CreateLWSubversionURL();
  return *model_;
}

void TSubversionRepositoryOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  TSubversionOptions& svn = SubversionOptionsOf(options, GetPageName());
  {
    // The guard lasts to the end of this inner block. Without it, each value set below would fire
    // a handler and rebuild the connect string from a mix of old and new parts.
    TLoadingGuard guard(loading_);
    ILWSubversionURL& model = Model();
    model.SetURL(svn.GetDefaultRepository());
    // A valid stored URL wins over the separately stored parts, which are used only when the URL
    // cannot be taken apart.
    if (model.IsValid()) {
      const std::string protocol = model.GetAccessProtocol();
      method_->SetItemIndex(MethodOfProtocol(protocol));
      sshTunnel_->SetChecked(protocol.rfind("svn+ssh", 0) == 0);
      // Any other tunnel is taken from the text after "svn+", which is four characters long.
      // "svn+mytun" gives "mytun", while "svn+ssh" leaves the box empty and ticks the SSH box
      // instead.
      const bool custom = protocol.rfind("svn+", 0) == 0 && protocol != "svn+ssh";
      tunnel_->SetText(custom ? protocol.substr(4) : "");
      host_->SetText(model.GetHost());
      port_->SetValue(model.GetPort());
      path_->SetText(model.GetPath());
    } else {
      method_->SetItemIndex(svn.GetAccessMethod());
      sshTunnel_->SetChecked(svn.GetUseSSHTunnel());
      tunnel_->SetText(svn.GetCustomTunnel());
      host_->SetText(svn.GetHost());
      port_->SetValue(svn.GetPort());
      path_->SetText(svn.GetPath());
    }
    // The custom tunnel box has no stored setting of its own; its tick follows from whether there
    // is tunnel text.
    customTunnel_->SetChecked(!tunnel_->Text().empty());
    tunnel_->SetEnabled(customTunnel_->Checked());
    user_->SetText(svn.GetDefUser());
    password_->SetText(svn.GetDefPassword());
  }
  // Has to run after the guard is gone, because RefreshConnectString, which it calls last, does
  // nothing while loading_ is set.
  ApplyMethodRules();
}

std::string TSubversionRepositoryOptionsFrame::ProtocolFromControls() const {
  switch (method_->ItemIndex()) {
    case amFile: return "file";
    case amHttp: return "http";
    case amHttps: return "https";
    case amSvn: {
      std::string protocol = sshTunnel_->Checked() ? "svn+ssh" : "svn";
      // Custom tunnel text overrides the SSH box: with "mytun" entered, the result is "svn+mytun"
      // whether or not SSH is ticked.
      if (!tunnel_->Text().empty()) protocol = "svn+" + tunnel_->Text();
      return protocol;
    }
    // Reached with index -1, when no method is selected.
    default: return "";
  }
}

void TSubversionRepositoryOptionsFrame::WriteOptions(TLWOptionsObject* options) {
  TSubversionOptions& svn = SubversionOptionsOf(options, GetPageName());
  ILWSubversionURL& model = Model();
  model.SetAccessProtocol(ProtocolFromControls());
  model.SetHost(host_->Text());
  model.SetPort(static_cast<int>(port_->Value()));
  model.SetPath(path_->Text());
  // If the parts do not form a valid URL, the displayed connect string is tried. If that fails
  // too, an empty URL is stored, while the parts saved below still keep what was entered.
  if (model.IsValid()) {
    svn.SetDefaultRepository(model.GetURL());
  } else {
    model.SetURL(connect_->Text());
    svn.SetDefaultRepository(model.IsValid() ? model.GetURL() : "");
  }
  // With nothing selected the index is -1, which is no access method, so the stored one stays.
  if (method_->ItemIndex() >= 0) svn.SetAccessMethod(static_cast<TSVNAccessMethod>(method_->ItemIndex()));
  svn.SetUseSSHTunnel(sshTunnel_->Checked());
  svn.SetCustomTunnel(tunnel_->Text());
  svn.SetHost(host_->Text());
  svn.SetPort(static_cast<int>(port_->Value()));
  svn.SetPath(path_->Text());
  svn.SetDefUser(user_->Text());
  svn.SetDefPassword(password_->Text());
}

void TSubversionRepositoryOptionsFrame::ApplyMethodRules() {
  {
    // The host and port set here have change handlers that would rebuild the connect string at
    // each step; the guard reduces that to the one refresh at the end.
    TLoadingGuard guard(loading_);
    const bool file = method_->ItemIndex() == amFile;
    // A file URL has no remote host or port, so both get fixed values and are locked, and the
    // folder button of the path works only for this method.
    if (file) {
      host_->SetText(kFileHost);
      port_->SetValue(0);
    } else if (host_->Text() == kFileHost) {
      host_->SetText("");
    }
    host_->SetEnabled(!file);
    port_->SetEnabled(!file);
    path_->SetButtonEnabled(file);
    Tunnels().OfferForSvn(method_->ItemIndex() == amSvn);
  }
  RefreshConnectString();
}

void TSubversionRepositoryOptionsFrame::SSHTunnelClicked() {
  // Setting a check box from code can raise its click event too; this return keeps ReadOptions and
  // the tunnel rules from re-entering the handler.
  if (loading_) return;
  {
    TLoadingGuard guard(loading_);
    Tunnels().SshClicked();
  }
  RefreshConnectString();
}

void TSubversionRepositoryOptionsFrame::CustomTunnelClicked() {
  if (loading_) return;
  {
    TLoadingGuard guard(loading_);
    Tunnels().CustomClicked();
  }
  // Comes after the block so that loading_ is already released; inside it, the refresh would
  // return at once.
  RefreshConnectString();
}

void TSubversionRepositoryOptionsFrame::RefreshConnectString() {
  if (loading_) return;
  auto typed = CreateLWSubversionURL();
  // The user may type a whole URL into the host box, so its text is parsed as one to find a
  // protocol.
  typed->SetURL(host_->Text());
  int method = method_->ItemIndex();
  // The typed protocol counts only when no method is selected; a selected method takes precedence.
  if (method < 0 && !typed->GetAccessProtocol().empty()) method = MethodOfProtocol(typed->GetAccessProtocol());
  std::string host = host_->Text();
  const size_t scheme = host.find("://");
  // Drops the scheme and the three characters that follow it, so that the builder, which gets the
  // method separately, receives a bare host.
  if (scheme != std::string::npos) host = host.substr(scheme + 3);
  std::string url;
  // Without a method url stays empty, which clears the connect string.
  if (method >= 0)
    LWSVNBuildConnectionString(static_cast<TSVNAccessMethod>(method), sshTunnel_->Checked(), tunnel_->Text(), url,
                               path_->Text(), static_cast<int>(port_->Value()), host);
  connect_->SetText(url);
}

}  // namespace lw
