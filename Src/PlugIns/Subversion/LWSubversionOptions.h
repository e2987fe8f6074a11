// The global Subversion options: where the client lives, the defaults new
// actions and empty credentials fall back on, the client's helper programs
// and the parts of the default repository URL.
#pragma once

#include "Host/ToolLocationOptions.h"
#include "PlugIns/Subversion/LWSubversionUtils.h"

#include <mutex>
#include <string>

namespace lw {

// The values run from 0 to 9 without gaps. SaveOptions writes the number and LoadOptions checks it
// against cl0 and cl9, so reordering would change the meaning of saved settings.
enum TSVNCompressionLevel { cl0, cl1, cl2, cl3, cl4, cl5, cl6, cl7, cl8, cl9 };

// Needed because GetImplementation in the interface below returns a reference to this class before
// it is defined.
class TSubversionOptions;

// The view of the options that other Subversion code gets from SubversionOptions(), whose result
// has to be checked for nullptr. Strings are returned by value, so a caller holds a copy that does
// not follow later changes.
class ILWSubversionOptions {
 public:
  virtual ~ILWSubversionOptions() = default;
  virtual TSVNAccessMethod GetAccessMethod() const = 0;
  // Not persistent: the value is gone once the options object is.
  virtual std::string GetArgsFile() const = 0;
  virtual std::string GetSubversionLocation() const = 0;
  virtual void SetSubversionLocation(const std::string& value) = 0;
  virtual bool GetSubversionDebugLogging() const = 0;
  virtual void SetSubversionDebugLogging(bool value) = 0;
  virtual std::string GetDefUser() const = 0;
  virtual void SetDefUser(const std::string& value) = 0;
  // The first call after loading may have to decrypt, and concurrent callers wait for each other
  // on a mutex.
  virtual std::string GetDefPassword() const = 0;
  virtual bool GetDontChangeFiles() const = 0;
  virtual void SetDontChangeFiles(bool value) = 0;
  virtual void SetDefPassword(const std::string& value) = 0;
  virtual TSVNCompressionLevel GetNetworkCompression() const = 0;
  virtual void SetNetworkCompression(TSVNCompressionLevel value) = 0;
  virtual bool GetMakeFilesReadOnly() const = 0;
  virtual void SetMakeFilesReadOnly(bool value) = 0;
  virtual std::string GetConfigDir() const = 0;
  virtual std::string GetCustomTunnel() const = 0;
  // The complete URL. Method, tunnel, host, port and path are kept beside it as separate settings,
  // and changing one side here does not update the other.
  virtual std::string GetDefaultRepository() const = 0;
  virtual std::string GetDefaultWorkFolder() const = 0;
  virtual std::string GetDiff3Command() const = 0;
  virtual std::string GetEditorCommand() const = 0;
  virtual std::string GetEncoding() const = 0;
  virtual std::string GetHost() const = 0;
  virtual void SetConfigDir(const std::string& value) = 0;
  virtual bool GetQuiet() const = 0;
  virtual void SetQuiet(bool value) = 0;
  // Leads from the interface to the concrete class, for callers that need members the interface
  // lacks, such as LoadOptions and SaveOptions.
  virtual TSubversionOptions& GetImplementation() = 0;
  virtual std::string GetPath() const = 0;
  // 0 stands for the default port of the access method, as the note on the repository page says.
  virtual int GetPort() const = 0;
  virtual bool GetUseSSHTunnel() const = 0;
  virtual void SetAccessMethod(TSVNAccessMethod value) = 0;
  virtual void SetArgsFile(const std::string& value) = 0;
  virtual void SetCustomTunnel(const std::string& value) = 0;
  virtual void SetDefaultRepository(const std::string& value) = 0;
  virtual void SetDefaultWorkFolder(const std::string& value) = 0;
  virtual void SetDiff3Command(const std::string& value) = 0;
  virtual void SetEditorCommand(const std::string& value) = 0;
  virtual void SetEncoding(const std::string& value) = 0;
  virtual void SetHost(const std::string& value) = 0;
  virtual void SetPath(const std::string& value) = 0;
  virtual void SetPort(int value) = 0;
  virtual void SetUseSSHTunnel(bool value) = 0;
};

// Every setter stores a new value only when it differs and then marks the
// object modified. ArgsFile and Quiet live in memory only.
// The client's folder is the tool location "SubversionPath"; the other
// settings follow it in the section.
class TSubversionOptions : public TLWToolLocationOptions, public ILWSubversionOptions {
 public:
  // Hands the table of tool locations to the base class, which keeps the client's folder.
  TSubversionOptions();
  static const TClassInfo& ClassInfo();
  // Returns the one static description that ClassInfo builds on its first call, so all objects
  // share it.
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // Writes the base class's locations first and then the settings of this class, under the keys
  // that LoadOptions reads.
  void SaveOptions(ILWOptionsWriter& writer) override;
  // Replaces each persistent setting, using a default for a missing key, and leaves ArgsFile and
  // Quiet alone.
  void LoadOptions(ILWOptionsReader& reader) override;
  // SubversionOptions() looks the object up by this name and the category below. Changing either
  // one alone makes that lookup miss the object.
  std::string GetName() const override { return "Subversion (SVN)"; }
  std::string GetCategory() const override { return "Version Control Systems"; }
  std::string GetOptionKey() const override { return "Subversion"; }
  int GetOptionType() const { return 1; }

  TSVNAccessMethod GetAccessMethod() const override { return accessMethod_; }
  std::string GetArgsFile() const override { return argsFile_; }
  // Index 0 is the "SubversionPath" entry, the only one in the table given to the constructor.
  std::string GetSubversionLocation() const override { return Location(0); }
  // Goes through the base class and not through Change, because the folder is not a field of this
  // class.
  void SetSubversionLocation(const std::string& value) override { SetLocation(0, value); }
  bool GetSubversionDebugLogging() const override { return debugLogging_; }
  void SetSubversionDebugLogging(bool value) override { Change(debugLogging_, value); }
  std::string GetDefUser() const override { return defaultUser_; }
  void SetDefUser(const std::string& value) override { Change(defaultUser_, value); }
  // Decrypted on the first read after loading, so a run that never uses
  // the default password never opens the encryption library.
  std::string GetDefPassword() const override;
  bool GetDontChangeFiles() const override { return dontChangeFiles_; }
  void SetDontChangeFiles(bool value) override { Change(dontChangeFiles_, value); }
  // Cannot use Change: the comparison needs the decrypted password and has to happen under
  // passwordMutex_.
  void SetDefPassword(const std::string& value) override;
  TSVNCompressionLevel GetNetworkCompression() const override { return compression_; }
  void SetNetworkCompression(TSVNCompressionLevel value) override { Change(compression_, value); }
  bool GetMakeFilesReadOnly() const override { return makeFilesReadOnly_; }
  void SetMakeFilesReadOnly(bool value) override { Change(makeFilesReadOnly_, value); }
  std::string GetConfigDir() const override { return configDir_; }
  std::string GetCustomTunnel() const override { return customTunnel_; }
  std::string GetDefaultRepository() const override { return defaultRepository_; }
  std::string GetDefaultWorkFolder() const override { return defaultWorkFolder_; }
  std::string GetDiff3Command() const override { return diff3Command_; }
  std::string GetEditorCommand() const override { return editorCommand_; }
  std::string GetEncoding() const override { return encoding_; }
  std::string GetHost() const override { return host_; }
  void SetConfigDir(const std::string& value) override { Change(configDir_, value); }
  bool GetQuiet() const override { return quiet_; }
  void SetQuiet(bool value) override { Change(quiet_, value); }
  // The reference is to this object itself, so it is valid only as long as the registered options
  // object lives.
  TSubversionOptions& GetImplementation() override { return *this; }
  std::string GetPath() const override { return path_; }
  int GetPort() const override { return port_; }
  bool GetUseSSHTunnel() const override { return useSSHTunnel_; }
  // Stores the method alone; the default repository URL is not rebuilt. WriteOptions of the
  // repository page sets both.
  void SetAccessMethod(TSVNAccessMethod value) override { Change(accessMethod_, value); }
  void SetArgsFile(const std::string& value) override { Change(argsFile_, value); }
  void SetCustomTunnel(const std::string& value) override { Change(customTunnel_, value); }
  void SetDefaultRepository(const std::string& value) override { Change(defaultRepository_, value); }
  void SetDefaultWorkFolder(const std::string& value) override { Change(defaultWorkFolder_, value); }
  void SetDiff3Command(const std::string& value) override { Change(diff3Command_, value); }
  void SetEditorCommand(const std::string& value) override { Change(editorCommand_, value); }
  void SetEncoding(const std::string& value) override { Change(encoding_, value); }
  void SetHost(const std::string& value) override { Change(host_, value); }
  void SetPath(const std::string& value) override { Change(path_, value); }
  // Takes the number as it is; the upper limit of 65535 is set on the page's spin box, not here.
  void SetPort(int value) override { Change(port_, value); }
  void SetUseSSHTunnel(bool value) override { Change(useSSHTunnel_, value); }

 private:
  // Field and value must have the same type V, so an enum setting takes an enum value and not a
  // plain number.
  template <class V>
  void Change(V& field, const V& value) {
    // Keeps an unchanged value from marking the object modified. On a new object SetPort(0) does
    // nothing, while SetPort(8080) stores the port and calls SetModified.
    if (field == value) return;
    field = value;
    SetModified();
  }

  // The default password, decrypted from storedPassword_ when that is not
  // empty; passwordMutex_ is held.
  const std::string& DecryptedPassword() const;

  std::string defaultWorkFolder_, defaultUser_;
  // The default password, and the stored text it is read from while
  // storedPassword_ is not empty.
  mutable std::mutex passwordMutex_;
  // Mutable because the const getter moves the password from one to the other. After loading,
  // defaultPassword_ is empty and storedPassword_ holds the encrypted text; after the first read
  // the plain text is in defaultPassword_ and storedPassword_ is empty. Touch either one only with
  // passwordMutex_ held.
  mutable std::string defaultPassword_, storedPassword_;
  bool debugLogging_ = false;
  // Matches the fallback in LoadOptions, so a new object and one loaded from an empty section
  // agree.
  TSVNCompressionLevel compression_ = cl0;
  bool makeFilesReadOnly_ = false, dontChangeFiles_ = false;
  // When defaultRepository_ is a valid URL, the repository page fills its boxes from it and
  // ignores the separate parts below.
  std::string configDir_, diff3Command_, editorCommand_, defaultRepository_;
  TSVNAccessMethod accessMethod_ = amFile;
  // Empty means no custom tunnel. Otherwise the repository page builds "svn+" plus this text and
  // disregards useSSHTunnel_.
  std::string customTunnel_;
  bool useSSHTunnel_ = false;
  std::string host_;
  // 0 means the default port.
  int port_ = 0;
  std::string path_, encoding_;
  // This and quiet_ are absent from LoadOptions and SaveOptions, so a new object starts with no
  // arguments file and quiet mode off.
  std::string argsFile_;
  bool quiet_ = false;
};

// The registered options object, asked of the host afresh at each use;
// nullptr when none is registered.
ILWSubversionOptions* SubversionOptions();

}  // namespace lw
