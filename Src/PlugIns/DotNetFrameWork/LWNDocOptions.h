// Where the console program of each NDoc version (NDocConsole.exe of 1.2
// and 1.3) lives, and the version the option page offers as the default,
// kept under "NDoc" in the options store. There is no discovery.
#pragma once

#include "Host/Registration.h"
#include "Host/ToolLocationOptions.h"

#include <memory>
#include <string>

namespace lw {

enum TNDocVersion { NDoc12, NDoc13 };

class ILWNDocOptions {
 public:
  virtual ~ILWNDocOptions() = default;
  virtual std::string GetNDocLocation() const = 0;
  virtual void SetNDocLocation(const std::string& value) = 0;
  virtual std::string GetNDoc13Location() const = 0;
  virtual void SetNDoc13Location(const std::string& value) = 0;
  virtual TNDocVersion GetDefaultNDocVer() const = 0;
  virtual void SetDefaultNDocVer(TNDocVersion value) = 0;
};

class TLWNDocOptions : public TLWToolLocationOptions, public ILWNDocOptions {
 public:
  static constexpr const char* kName = "NDoc";
  static constexpr const char* kCategory = "Help Compilers";
  static constexpr const char* kOptionKey = "NDoc";

  TLWNDocOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  // The locations, then "DefaultVersion" (the version's number).
  void LoadOptions(ILWOptionsReader& reader) override;
  void SaveOptions(ILWOptionsWriter& writer) override;

  std::string GetNDocLocation() const override { return Location(0); }
  void SetNDocLocation(const std::string& value) override { SetLocation(0, value); }
  std::string GetNDoc13Location() const override { return Location(1); }
  void SetNDoc13Location(const std::string& value) override { SetLocation(1, value); }
  TNDocVersion GetDefaultNDocVer() const override { return defaultVersion_; }
  void SetDefaultNDocVer(TNDocVersion value) override;

 private:
  TNDocVersion defaultVersion_ = NDoc12;
};

// The script enumeration TNDocVersion (NDoc12, NDoc13).
void RegisterNDocScriptEnum(IPackageLoadContext& context, bool designTime);

// The registered NDoc options, looked up afresh at every call; nullptr
// when the host has none.
ILWNDocOptions* NDocOptions();
TLWNDocOptions* NDocOptionsObject();

}  // namespace lw
