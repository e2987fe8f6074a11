// The global robocopy settings: where robocopy.exe lives. Kept by the host
// in the "Robocopy" section of Options.ini.
#pragma once

#include "Host/ToolLocationOptions.h"

#include <string>

namespace lw {

// {7C40189B-9CB1-43D6-BC52-723886485158}
class ILWRobocopyOptions {
 public:
  virtual ~ILWRobocopyOptions() = default;
  virtual TLWOptionsObject* GetImplementation() = 0;
  virtual std::string GetRobocopyPath() const = 0;
  virtual void SetRobocopyPath(const std::string& path) = 0;
};

class TLWRobocopyOptions : public TLWToolLocationOptions, public ILWRobocopyOptions {
 public:
  TLWRobocopyOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return "Robocopy"; }
  std::string GetCategory() const override { return "Archivers"; }
  std::string GetOptionKey() const override { return "Robocopy"; }

  TLWOptionsObject* GetImplementation() override { return this; }
  std::string GetRobocopyPath() const override { return Location(0); }
  // A different path marks the object modified.
  void SetRobocopyPath(const std::string& path) override { SetLocation(0, path); }

 protected:
  // "Location" left empty: the system folder's robocopy.exe if that file
  // exists, else empty.
  std::string FindLocation(size_t index) const override;
};

// The registered robocopy options of the options service, or nullptr.
ILWRobocopyOptions* RobocopyOptions(IOptionsService& service);

}  // namespace lw
