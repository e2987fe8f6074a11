/*
 * Builds the property pages of the strong-name actions, each in its constructor: the controls are
 * created first, then tied to fields of the page's action through bindings_. The bindings take the
 * controls by reference through the page's pointers, so a control must be created before the line
 * that binds it. Where an action offers a choice, several radio buttons share one field and each
 * stands for one value of it. The key pair page alone adds a check of its own on top of the
 * bindings.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetSNPages.h"

namespace lw {

namespace {

constexpr const char* kKeyFileFilter = "Key File (*.snk)|*.snk";
constexpr const char* kAssemblyFilter = "Assembly (*.dll, *.exe)|*.dll;*.exe";

}  // namespace

TSNGenerateKeyPairFrame::TSNGenerateKeyPairFrame() : TBoundToolPage("Generate Key Pair") {
  txtFile = &Add<TButtonEdit>("txtFile");
  // This edit is made with Add instead of GetFileEdit, so its open dialog has to be attached by
  // hand.
  WireOpenDialog(*txtFile, &action_, kKeyFileFilter, "keypair.snk");
  bindings_.Text(*txtFile, &TSNGenerateKeyPair::OutputFile);
}

// Tests the text in the edit, not the action's OutputFile, so the answer does not depend on
// whether the bindings have stored the text yet. RefusePage runs only for an empty text, and its
// result then becomes the page's answer.
bool TSNGenerateKeyPairFrame::Validate() {
  return !txtFile->Text().empty() || RefusePage("Output file cannot be blank");
}

TSNVerifySNFrame::TSNVerifySNFrame() : TBoundToolPage("Verify Strong Name") {
  Heading("Options");
  AddLabel(*this, "lblAssembly", "Assembly");
  txtAssembly = &GetFileEdit(*this, "txtAssembly", kAssemblyFilter);
  chkForce = &Control<TCheckBox>("chkForce", "Force");
  chkReverseAction = &Control<TCheckBox>("chkReverseAction", "Fail if valid strong name");
  bindings_.Text(*txtAssembly, &TSNVerifyAssembly::Assembly);
  bindings_.Check(*chkForce, &TSNVerifyAssembly::Force);
  bindings_.Check(*chkReverseAction, &TSNVerifyAssembly::FailIfValid);
}

TSNInstallKeyPairFrame::TSNInstallKeyPairFrame() : TBoundToolPage("Install Key Pair") {
  Heading("Options");
  AddLabel(*this, "lblKeyfile", "Key file:");
  txtKeyfile = &GetFileEdit(*this, "txtKeyfile", kKeyFileFilter);
  AddLabel(*this, "lblContainerFile", "Container:");
  // A key container is a named store of the cryptographic provider and not a file on disk, so
  // there is nothing to browse for.
  txtContainerFile = &NoBrowseEdit(*this, "txtContainerFile");
  bindings_.Text(*txtKeyfile, &TSNInstallKeyPair::KeyFile);
  bindings_.Text(*txtContainerFile, &TSNInstallKeyPair::ContainerFile);
}

TSNExtractKeyFrame::TSNExtractKeyFrame() : TBoundToolPage("Extract Public Key") {
  using A = TSNExtractPublicKey;
  using From = TSNExtractFromType;
  using To = TSNExtractToType;
  Heading("Input file");
  // Each choice is a group of its own.
  auto& input = Add<TPanel>("pnlInput");
  rbInputKeyFile = &Place<TRadioButton>(input, "rbInputKeyFile", "Extract the public key from a key file");
  txtInputKeyfile = &GetFileEdit(input, "txtInputKeyfile", kKeyFileFilter);
  rbInputAssembly = &Place<TRadioButton>(input, "rbInputAssembly", "Extract the public key from an assembly");
  txtAssembly = &GetFileEdit(input, "txtAssembly", kAssemblyFilter);
  rbInputContainer = &Place<TRadioButton>(input, "rbInputContainer", "Extract the public key from a container");
  txtContainer = &NoBrowseEdit(input, "txtContainer");
  AddLabel(*this, "lblOutput", "Output");
  auto& output = Add<TPanel>("pnlOutput");
  rbOutputKeyfile = &Place<TRadioButton>(output, "rbOutputKeyfile", "Output to key file");
  txtOutputKeyFile = &GetFileEdit(output, "txtOutputKeyFile", kKeyFileFilter);
  rbOutputCSV = &Place<TRadioButton>(output, "rbOutputCSV", "Output to CSV");
  txtCSV = &GetFileEdit(output, "txtCSV", "CSV Files (*.csv)|*.csv");
  // The clipboard needs no name, so this is the one choice without an edit beside it.
  rbOutputClipboard = &Place<TRadioButton>(output, "rbOutputClipboard", "Output to clipboard as CSV");

  // Three buttons write one field: choosing rbInputAssembly, for example, stands for
  // extractFromAssembly. A new value of the enum needs a button and a binding here to be reachable
  // from the page.
  bindings_.Radio(*rbInputKeyFile, &A::ExtractFromType, From::extractFromKeyFile);
  bindings_.Radio(*rbInputAssembly, &A::ExtractFromType, From::extractFromAssembly);
  bindings_.Radio(*rbInputContainer, &A::ExtractFromType, From::extractFromContainer);
  bindings_.Text(*txtInputKeyfile, &A::FromKeyFile);
  bindings_.Text(*txtAssembly, &A::FromAssembly);
  bindings_.Text(*txtContainer, &A::FromContainer);
  // The destination is bound independently of the source, so the page can hold a pair that sn.exe
  // cannot do. ValidateOptions of the action is what tells such pairs apart, by returning nullptr.
  bindings_.Radio(*rbOutputKeyfile, &A::ExtractToType, To::extractToKeyFile);
  bindings_.Radio(*rbOutputCSV, &A::ExtractToType, To::extractToCSV);
  bindings_.Radio(*rbOutputClipboard, &A::ExtractToType, To::extractToClipboard);
  bindings_.Text(*txtOutputKeyFile, &A::ToKeyFile);
  bindings_.Text(*txtCSV, &A::ToCSV);
}

TSNResignFrame::TSNResignFrame() : TBoundToolPage("Re-sign Assembly") {
  using A = TSNResignAssembly;
  Heading("Assembly");
  txtAssembly = &GetFileEdit(*this, "txtAssembly", kAssemblyFilter);
  AddLabel(*this, "lblKey", "Key");
  auto& key = Add<TPanel>("pnlKey");
  rbKeyFile = &Place<TRadioButton>(key, "rbKeyFile", "Key file");
  txtKeyfile = &GetFileEdit(key, "txtKeyfile", kKeyFileFilter);
  rbContainer = &Place<TRadioButton>(key, "rbContainer", "Container");
  txtContainer = &NoBrowseEdit(key, "txtContainer");
  bindings_.Text(*txtAssembly, &A::Assembly);
  // Two buttons share one bool, true for the key file and false for the container. Both texts are
  // bound whichever is chosen, so changing the choice does not discard the other name.
  bindings_.Radio(*rbKeyFile, &A::UseKeyFile, true);
  bindings_.Radio(*rbContainer, &A::UseKeyFile, false);
  bindings_.Text(*txtKeyfile, &A::KeyFile);
  bindings_.Text(*txtContainer, &A::Container);
}

}  // namespace lw
