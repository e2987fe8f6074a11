// Where the five XenoCode versions' programs live and which version new
// actions take, kept under "XenoCode" in the options store. A location left
// empty is looked for in the installer's assembly lists whenever it is read,
// and a find is stored; a store without a version takes the newest version
// whose program is found.
#pragma once

#include "Host/ToolLocationOptions.h"

#include <memory>
#include <string>

namespace lw {

class IPackageLoadContext;

enum TXenoCodeVersion { XenoCode2004, XenoCode2005, XenoCode2006, XenoCode2007, XenoCode2008 };

// "XenoCode2004" ... "XenoCode2008".
const char* XenoCodeVersionName(TXenoCodeVersion version);

class ILWXenoCodeOptions {
 public:
  virtual ~ILWXenoCodeOptions() = default;
  // The program of a version: the stored location, looked for while empty.
  virtual std::string GetXenoCodeExe(TXenoCodeVersion version) = 0;
  virtual void SetXenoCodeExe(TXenoCodeVersion version, const std::string& value) = 0;
  virtual TXenoCodeVersion GetXenoCodeVersion() = 0;
  virtual void SetXenoCodeVersion(TXenoCodeVersion value) = 0;
};

class TLWXenoCodeOptions : public TLWToolLocationOptions, public ILWXenoCodeOptions {
 public:
  static constexpr const char* kName = "XenoCode";
  static constexpr const char* kCategory = ".Net Tools";
  static constexpr const char* kOptionKey = "XenoCode";

  TLWXenoCodeOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  std::string GetXenoCodeExe(TXenoCodeVersion version) override;
  void SetXenoCodeExe(TXenoCodeVersion version, const std::string& value) override {
    SetLocation(static_cast<size_t>(version), value);
  }
  TXenoCodeVersion GetXenoCodeVersion() override;
  void SetXenoCodeVersion(TXenoCodeVersion value) override;

  // The published settings: each location and the version as they stand.
  template <TXenoCodeVersion V>
  std::string StoredLocation() const {
    return StoredExe(V);
  }
  template <TXenoCodeVersion V>
  void StoreLocation(const std::string& value) {
    SetXenoCodeExe(V, value);
  }
  TXenoCodeVersion StoredVersion() const { return version_; }

  // The locations as stored; an unknown or missing version is XenoCode2007,
  // and a store without one has it detected when it is first asked for.
  void LoadOptions(ILWOptionsReader& reader) override;
  // The locations and the version, a detected version included.
  void SaveOptions(ILWOptionsWriter& writer) override;

 protected:
  // Loading keeps empty locations empty: they are looked for when read.
  std::string FindLocation(size_t) const override { return ""; }

 private:
  std::string StoredExe(TXenoCodeVersion version) const { return Location(static_cast<size_t>(version)); }
  TXenoCodeVersion version_ = XenoCode2007;
  bool defaultVersionNotSet_ = false;
};

// The script enumeration TXenoCodeVersion.
void RegisterXenoCodeScriptEnum(IPackageLoadContext& context, bool designTime);

// The registered XenoCode options, looked up afresh at every call; nullptr
// when the host has none.
ILWXenoCodeOptions* XenoCodeOptions();
TLWXenoCodeOptions* XenoCodeOptionsObject();

}  // namespace lw
