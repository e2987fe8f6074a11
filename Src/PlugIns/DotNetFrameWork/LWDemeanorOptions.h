// Where Demeanor.exe lives, kept under "Demeanor" in the options store. A
// location left empty is looked for at every load in the installer's
// assembly list, then in the install folder of the personal edition; a
// find is used for the run but not saved.
#pragma once

#include "Host/ToolLocationOptions.h"

#include <memory>
#include <string>

namespace lw {

class ILWDemeanorOptions {
 public:
  virtual ~ILWDemeanorOptions() = default;
  virtual std::string GetDemeanorExe() const = 0;
  virtual void SetDemeanorExe(const std::string& value) = 0;
};

class TLWDemeanorOptions : public TLWToolLocationOptions, public ILWDemeanorOptions {
 public:
  static constexpr const char* kName = "Demeanor";
  static constexpr const char* kCategory = ".Net Tools";
  static constexpr const char* kOptionKey = "Demeanor";

  TLWDemeanorOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  std::string GetDemeanorExe() const override { return Location(0); }
  void SetDemeanorExe(const std::string& value) override { SetLocation(0, value); }

 protected:
  std::string FindLocation(size_t index) const override;
};

// The registered Demeanor options, looked up afresh at every call; nullptr
// when the host has none.
ILWDemeanorOptions* DemeanorOptions();
TLWDemeanorOptions* DemeanorOptionsObject();

}  // namespace lw
