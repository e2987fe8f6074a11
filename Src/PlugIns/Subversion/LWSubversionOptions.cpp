/*
 * Registers the Subversion settings as properties, loads and saves them, and finds the registered
 * options object for other code. The password takes a longer path than the rest: LoadOptions keeps
 * its encrypted text, the first read decrypts it, and SaveOptions encrypts it again. Both password
 * members are guarded by one mutex. A persistent setting appears in the property table, in
 * LoadOptions and in SaveOptions, so a new one must be added to each of the three.
 */
#include "PlugIns/Subversion/LWSubversionOptions.h"

#include "Host/Action.h"

namespace lw {

const TClassInfo& TSubversionOptions::ClassInfo() {
  using T = TSubversionOptions;
  static const TClassInfo info = DefineClass<
      T>("TSubversionOptions", "options.subversion", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<T>& c) {
    c.String("SubversionLocation", &T::GetSubversionLocation, &T::SetSubversionLocation);
    c.String("DefaultWorkFolder", &T::GetDefaultWorkFolder, &T::SetDefaultWorkFolder);
    c.String("DefaultUser", &T::GetDefUser, &T::SetDefUser);
    // The property is named "DefaultPassword", but LoadOptions and SaveOptions use the key
    // "DefaultPwd".
    c.String("DefaultPassword", &T::GetDefPassword, &T::SetDefPassword).encrypted = true;
    c.Boolean("SubversionDebugLogging", &T::GetSubversionDebugLogging, &T::SetSubversionDebugLogging);
    c.Enum("NetworkCompression", &T::GetNetworkCompression, &T::SetNetworkCompression,
           {"cl0", "cl1", "cl2", "cl3", "cl4", "cl5", "cl6", "cl7", "cl8", "cl9"}, cl0);
    c.Boolean("MakeFilesReadOnly", &T::GetMakeFilesReadOnly, &T::SetMakeFilesReadOnly);
    c.Boolean("DontChangeFiles", &T::GetDontChangeFiles, &T::SetDontChangeFiles);
    c.String("ConfigDir", &T::GetConfigDir, &T::SetConfigDir);
    c.String("Diff3Command", &T::GetDiff3Command, &T::SetDiff3Command);
    c.String("EditorCommand", &T::GetEditorCommand, &T::SetEditorCommand);
    c.String("DefaultRepository", &T::GetDefaultRepository, &T::SetDefaultRepository);
    c.Enum("AccessMethod", &T::GetAccessMethod, &T::SetAccessMethod, {"amFile", "amHttp", "amHttps", "amSvn"}, amFile);
    c.String("CustomTunnel", &T::GetCustomTunnel, &T::SetCustomTunnel);
    c.Boolean("UseSSHTunnel", &T::GetUseSSHTunnel, &T::SetUseSSHTunnel);
    c.String("Host", &T::GetHost, &T::SetHost);
    c.Integer("Port", &T::GetPort, &T::SetPort);
    c.String("Path", &T::GetPath, &T::SetPath);
    c.String("Encoding", &T::GetEncoding, &T::SetEncoding);
    // Marked as not stored, in line with LoadOptions and SaveOptions, which both leave out
    // ArgsFile and Quiet.
    c.String("ArgsFile", &T::GetArgsFile, &T::SetArgsFile).stored = false;
    c.Boolean("Quiet", &T::GetQuiet, &T::SetQuiet).stored = false;
  });
  return info;
}

namespace {
// The position in this array is the index that Location(0) and SetLocation(0, ...) use in the
// header.
const TToolLocation kSubversionLocations[] = {{.Name = "SubversionPath"}};
}  // namespace

TSubversionOptions::TSubversionOptions() : TLWToolLocationOptions(kSubversionLocations) {}

const std::string& TSubversionOptions::DecryptedPassword() const {
  // Non-empty stored text means that decryption is still pending; otherwise defaultPassword_ is
  // already current.
  if (!storedPassword_.empty()) {
    // A value that cannot be decrypted (another user's key) reads as empty.
    try {
      defaultPassword_ = DecryptString(storedPassword_);
    } catch (const std::exception&) {
      defaultPassword_.clear();
    }
    // Cleared after success and failure alike, so decryption is tried once per load and not on
    // each read.
    storedPassword_.clear();
  }
  return defaultPassword_;
}

std::string TSubversionOptions::GetDefPassword() const {
  // The result is copied while the lock is held; the reference that DecryptedPassword returns must
  // not be used outside it.
  std::lock_guard<std::mutex> lock(passwordMutex_);
  return DecryptedPassword();
}

void TSubversionOptions::SetDefPassword(const std::string& value) {
  std::lock_guard<std::mutex> lock(passwordMutex_);
  // Besides comparing, this call uses up any pending stored text. Were that text left in place,
  // the next read would decrypt it over the new value.
  if (DecryptedPassword() == value) return;
  defaultPassword_ = value;
  // Runs with the mutex held, and std::mutex is not recursive, so nothing called from here may
  // read the password through GetDefPassword.
  SetModified();
}

void TSubversionOptions::LoadOptions(ILWOptionsReader& r) {
  TLWToolLocationOptions::LoadOptions(r);
  SetDefaultWorkFolder(r.ReadString("DefaultWorkFolder", ""));
  SetDefUser(r.ReadString("DefaultUser", ""));
  {
    // The members are set directly because SetDefPassword expects plain text and would first
    // decrypt the old value. Clearing defaultPassword_ keeps a former password from surviving when
    // the section holds none.
    std::lock_guard<std::mutex> lock(passwordMutex_);
    defaultPassword_.clear();
    storedPassword_ = r.ReadString("DefaultPwd", "");
  }
  SetSubversionDebugLogging(r.ReadBool("SubversionDebugLogging", false));
  int64_t level = r.ReadInteger("NetworkCompression", cl0);
  // The range is checked on the 64-bit number before the cast: 9 becomes cl9, while 12 or -1 falls
  // back to cl0.
  SetNetworkCompression(level >= cl0 && level <= cl9 ? static_cast<TSVNCompressionLevel>(level) : cl0);
  SetMakeFilesReadOnly(r.ReadBool("MakeFilesReadOnly", false));
  SetDontChangeFiles(r.ReadBool("DontChangeFiles", false));
  SetConfigDir(r.ReadString("ConfigDir", ""));
  SetDiff3Command(r.ReadString("Diff3Command", ""));
  SetEditorCommand(r.ReadString("EditorCommand", ""));
  SetDefaultRepository(r.ReadString("DefaultRepository", ""));
  int64_t method = r.ReadInteger("AccessMethod", amFile);
  // The same check as for the compression level: 3 gives amSvn and 7 gives amFile.
  SetAccessMethod(method >= amFile && method <= amSvn ? static_cast<TSVNAccessMethod>(method) : amFile);
  SetCustomTunnel(r.ReadString("CustomTunnel", ""));
  SetUseSSHTunnel(r.ReadBool("UseSSHTunnel", false));
  SetHost(r.ReadString("Host", ""));
  SetPort(static_cast<int>(r.ReadInteger("Port", 0)));
  SetPath(r.ReadString("Path", ""));
  SetEncoding(r.ReadString("Encoding", ""));
}

void TSubversionOptions::SaveOptions(ILWOptionsWriter& w) {
  TLWToolLocationOptions::SaveOptions(w);
  w.WriteString("DefaultWorkFolder", defaultWorkFolder_);
  w.WriteString("DefaultUser", defaultUser_);
  // GetDefPassword takes the lock itself, so it must not be held here.
  const std::string password = GetDefPassword();
  // An empty password is written as empty text and not encrypted, so the next load finds nothing
  // to decrypt.
  w.WriteString("DefaultPwd", password.empty() ? std::string() : EncryptString(password));
  w.WriteBool("SubversionDebugLogging", debugLogging_);
  w.WriteInteger("NetworkCompression", compression_);
  w.WriteBool("MakeFilesReadOnly", makeFilesReadOnly_);
  w.WriteBool("DontChangeFiles", dontChangeFiles_);
  w.WriteString("ConfigDir", configDir_);
  w.WriteString("Diff3Command", diff3Command_);
  w.WriteString("EditorCommand", editorCommand_);
  w.WriteString("DefaultRepository", defaultRepository_);
  w.WriteInteger("AccessMethod", accessMethod_);
  w.WriteString("CustomTunnel", customTunnel_);
  w.WriteBool("UseSSHTunnel", useSSHTunnel_);
  w.WriteString("Host", host_);
  w.WriteInteger("Port", port_);
  w.WriteString("Path", path_);
  w.WriteString("Encoding", encoding_);
}

ILWSubversionOptions* SubversionOptions() {
  // Both names must equal what GetCategory and GetName return. The cast also gives nullptr for an
  // object that does not implement the interface.
  return dynamic_cast<ILWSubversionOptions*>(CurrentHostOptions("Version Control Systems", "Subversion (SVN)"));
}

}  // namespace lw
