// The version resource of a project as build actions keep it: four version
// numbers, the module flags, locale and code page, and the string keys
// ("CompanyName=...", "FileVersion=1.0.0.0", ...), with the rules that keep
// the FileVersion and ProductVersion keys up to date.
//
// Readers of project files fill an IWritableVersionInformation; writers
// read an IVersionInformation, the read-write view. TVersionInfoContainer
// is the one implementation actions hold, and GenerateVersionInfoRC writes
// it as a VERSIONINFO block of a resource script.
#pragma once

#include "Host/ProjectObjects.h"
#include "Host/Value.h"
#include "Platform/StrUtils.h"

#include <functional>
#include <string>

namespace lw {

class IWritableVersionInformation {
 public:
  virtual ~IWritableVersionInformation() = default;
  virtual void SetMajorVersion(int value) = 0;
  virtual void SetMinorVersion(int value) = 0;
  virtual void SetReleaseVersion(int value) = 0;
  virtual void SetBuildVersion(int value) = 0;
  virtual void SetIsDebugFlag(bool value) = 0;
  virtual void SetIsPrivateFlag(bool value) = 0;
  virtual void SetIsPreReleaseFlag(bool value) = 0;
  virtual void SetIsSpecialFlag(bool value) = 0;
  virtual void SetIsDLLFileType(bool value) = 0;
  virtual void SetLocale(int value) = 0;
  virtual void SetCodePage(int value) = 0;
  // The keys as one text, one "Name=Value" pair a line (CR LF, LF or CR
  // end a line).
  virtual void SetVersionInfoKeys(const std::string& text) = 0;
  virtual void SetIncludeCompileDate(bool value) = 0;
  virtual void SetLinkFileAndProductVersion(bool value) = 0;
  virtual void SetAutoUpdateFileVersionString(bool value) = 0;
  virtual void SetAutoUpdateProductVersionString(bool value) = 0;
  virtual void SetAutoIncBuild(bool value) = 0;
  virtual void SetIncludeVerInfo(bool value) = 0;
  // Set the "ProductVersion" and "FileVersion" keys.
  virtual void SetProductVersionString(const std::string& value) = 0;
  virtual void SetFileVersionString(const std::string& value) = 0;
  // Sets a key's value, adding the pair when it is missing; an empty value
  // removes the pair.
  virtual void SetVersionInfoKey(const std::string& key, const std::string& value) = 0;
  virtual void RemoveVersionInfoKey(const std::string& key) = 0;
};

class IVersionInformation : public IWritableVersionInformation {
 public:
  virtual int GetMajorVersion() const = 0;
  virtual int GetMinorVersion() const = 0;
  virtual int GetReleaseVersion() const = 0;
  virtual int GetBuildVersion() const = 0;
  virtual bool GetIsDebugFlag() const = 0;
  virtual bool GetIsPrivateFlag() const = 0;
  virtual bool GetIsPreReleaseFlag() const = 0;
  virtual bool GetIsSpecialFlag() const = 0;
  virtual bool GetIsDLLFileType() const = 0;
  virtual int GetLocale() const = 0;
  virtual int GetCodePage() const = 0;
  // The keys, one pair a line, lines ended by CR LF.
  virtual std::string GetVersionInfoKeys() const = 0;
  virtual TStringVector GetVersionInfoKeyLines() const = 0;
  // A key's value; empty when the key is missing.
  virtual std::string GetVersionInfoKey(const std::string& key) const = 0;
  virtual bool GetIncludeCompileDate() const = 0;
  // The date a build writes into the "CompileDate" key.
  virtual std::string GetCompileDateText() const = 0;
  virtual bool GetLinkFileAndProductVersion() const = 0;
  virtual bool GetAutoUpdateFileVersionString() const = 0;
  virtual bool GetAutoUpdateProductVersionString() const = 0;
  virtual bool GetAutoIncBuild() const = 0;
  virtual bool GetIncludeVerInfo() const = 0;
  // "1.2.0.57": the four numbers joined by ".".
  virtual std::string GetVersionNumberText() const = 0;
  // The file version: the numbers when the key is kept up to date, else
  // the "FileVersion" key.
  virtual std::string GetFileVersionString() const = 0;
  // The product version: the file version when the two are linked or the
  // key is kept up to date without a value of its own, else the
  // "ProductVersion" key.
  virtual std::string GetProductVersionString() const = 0;
};

class TVersionInfoContainer : public IVersionInformation {
 public:
  // The ten keys a new version resource lists.
  static TStringVector DefaultKeys();

  TVersionInfoContainer();

  void SetMajorVersion(int value) override { major_ = value; }
  void SetMinorVersion(int value) override { minor_ = value; }
  void SetReleaseVersion(int value) override { release_ = value; }
  void SetBuildVersion(int value) override { build_ = value; }
  void SetIsDebugFlag(bool value) override { debug_ = value; }
  void SetIsPrivateFlag(bool value) override { private_ = value; }
  void SetIsPreReleaseFlag(bool value) override { preRelease_ = value; }
  void SetIsSpecialFlag(bool value) override { special_ = value; }
  void SetIsDLLFileType(bool value) override { dll_ = value; }
  void SetLocale(int value) override { locale_ = value; }
  void SetCodePage(int value) override { codePage_ = value; }
  void SetVersionInfoKeys(const std::string& text) override;
  void SetIncludeCompileDate(bool value) override { includeCompileDate_ = value; }
  void SetLinkFileAndProductVersion(bool value) override { linkProductVersion_ = value; }
  void SetAutoUpdateFileVersionString(bool value) override { autoUpdateFileVersion_ = value; }
  void SetAutoUpdateProductVersionString(bool value) override { autoUpdateProductVersion_ = value; }
  void SetAutoIncBuild(bool value) override { autoIncBuild_ = value; }
  void SetIncludeVerInfo(bool value) override { includeVerInfo_ = value; }
  void SetProductVersionString(const std::string& value) override { SetVersionInfoKey("ProductVersion", value); }
  void SetFileVersionString(const std::string& value) override { SetVersionInfoKey("FileVersion", value); }
  void SetVersionInfoKey(const std::string& key, const std::string& value) override;
  void RemoveVersionInfoKey(const std::string& key) override;

  int GetMajorVersion() const override { return major_; }
  int GetMinorVersion() const override { return minor_; }
  int GetReleaseVersion() const override { return release_; }
  int GetBuildVersion() const override { return build_; }
  bool GetIsDebugFlag() const override { return debug_; }
  bool GetIsPrivateFlag() const override { return private_; }
  bool GetIsPreReleaseFlag() const override { return preRelease_; }
  bool GetIsSpecialFlag() const override { return special_; }
  bool GetIsDLLFileType() const override { return dll_; }
  int GetLocale() const override { return locale_; }
  int GetCodePage() const override { return codePage_; }
  std::string GetVersionInfoKeys() const override;
  TStringVector GetVersionInfoKeyLines() const override { return keys_; }
  std::string GetVersionInfoKey(const std::string& key) const override;
  bool GetIncludeCompileDate() const override { return includeCompileDate_; }
  std::string GetCompileDateText() const override;
  bool GetLinkFileAndProductVersion() const override { return linkProductVersion_; }
  bool GetAutoUpdateFileVersionString() const override { return autoUpdateFileVersion_; }
  bool GetAutoUpdateProductVersionString() const override { return autoUpdateProductVersion_; }
  bool GetAutoIncBuild() const override { return autoIncBuild_; }
  bool GetIncludeVerInfo() const override { return includeVerInfo_; }
  std::string GetVersionNumberText() const override;
  std::string GetFileVersionString() const override;
  std::string GetProductVersionString() const override;

  void SetVersionInfoKeyLines(const TStringVector& lines) { keys_ = lines; }

  // Copies the values of a property set: the numbers ("MajorVersion",
  // "MinorVersion", "ReleaseVersion", "BuildVersion"), the flags by their
  // property names, "Locale", "CodePage", and every other pair as a key.
  void LoadFromPropertySet(const ILWPropertySet& set);

 private:
  int major_ = 1, minor_ = 0, release_ = 0, build_ = 0;
  bool debug_ = false, private_ = false, preRelease_ = false, special_ = false, dll_ = false;
  int locale_ = 3081, codePage_ = 1252;
  TStringVector keys_;
  bool includeCompileDate_ = false;
  bool linkProductVersion_ = false;
  bool autoUpdateFileVersion_ = false;
  bool autoUpdateProductVersion_ = false;
  bool autoIncBuild_ = false;
  bool includeVerInfo_ = false;
};

// Called with the file and product version texts before the VERSIONINFO
// block is written; it may change them, or set skip to leave the block out.
using TVersionResourceCallback = std::function<void(std::string& fileVersion, std::string& productVersion, bool& skip)>;

// Appends the VERSIONINFO block of info to the resource-script lines. A
// callback that throws passes the exception on. Values are written as
// resource-script string literals (quotes doubled, backslashes escaped,
// line breaks written as blanks), so no value can end its line or its
// string. False when the callback asked to skip the block: nothing is
// appended then, and the script is written without version information.
bool GenerateVersionInfoRC(const IVersionInformation& info, TStringVector& lines,
                           const TVersionResourceCallback& callback = {});

// text as the inside of a resource-script string literal.
std::string ResourceStringLiteral(const std::string& text);

}  // namespace lw
