// Where the NUnit console runners live: the 2.x runner (nunit-console.exe)
// and the 3.0 runner (nunit3-console.exe), kept under "NUnit" in the
// options store. An empty 2.x location is looked for in the registry entry
// of the NUnit GUI's "Open" command each time it is asked for.
#pragma once

#include "Host/Registration.h"
#include "Host/ToolLocationOptions.h"

#include <string>

namespace lw {

class ILWNUnitOptions {
 public:
  virtual ~ILWNUnitOptions() = default;
  virtual std::string GetNUnitLocation() = 0;
  virtual void SetNUnitLocation(const std::string& value) = 0;
  virtual std::string GetNUnit30Location() = 0;
  virtual void SetNUnit30Location(const std::string& value) = 0;
};

class TLWNUnitOptions : public TLWToolLocationOptions, public ILWNUnitOptions {
 public:
  static constexpr const char* kName = "NUnit";
  static constexpr const char* kCategory = "Unit Testing";
  static constexpr const char* kOptionKey = "NUnit";

  TLWNUnitOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  // The stored 2.x location; while it is empty, the registry is asked
  // again and a find is kept for this run (it does not mark the options
  // modified, so nothing found is written to the store).
  std::string GetNUnitLocation() override;
  void SetNUnitLocation(const std::string& value) override;
  std::string GetNUnit30Location() override;
  void SetNUnit30Location(const std::string& value) override;

  // nunit-console.exe beside the program the registry's "Open" command of
  // nunit.exe (or of NUnit project files) runs; empty when the command is
  // missing or either program is not there. Never raises.
  static std::string AutodetectNUnitPath();

 protected:
  std::string FindLocation(size_t index) const override;

 private:
  // Accessors of the published properties, which read the stored values.
  std::string StoredNUnitLocation() const { return Location(0); }
  std::string StoredNUnit30Location() const { return Location(1); }
};

// Registers the options class with the image "NUnit" and, in the designer,
// its option page.
void RegisterNUnitOptions(IPackageLoadContext& context, bool designTime);

// The registered NUnit options, looked up afresh at every call; nullptr
// when the host has none.
ILWNUnitOptions* NUnitOptions();
TLWNUnitOptions* NUnitOptionsObject();

}  // namespace lw
