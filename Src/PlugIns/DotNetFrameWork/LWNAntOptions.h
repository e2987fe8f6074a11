// Where the NAnt build tool (nant.exe) lives, kept under "NAnt" in the
// options store. There is no discovery: the user sets it.
#pragma once

#include "Host/ToolLocationOptions.h"

#include <memory>
#include <string>

namespace lw {

class ILWNAntOptions {
 public:
  virtual ~ILWNAntOptions() = default;
  virtual std::string GetNAntLocation() const = 0;
  virtual void SetNAntLocation(const std::string& value) = 0;
};

class TLWNAntOptions : public TLWToolLocationOptions, public ILWNAntOptions {
 public:
  static constexpr const char* kName = "NAnt";
  static constexpr const char* kCategory = "Build Tools";
  static constexpr const char* kOptionKey = "NAnt";

  TLWNAntOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  std::string GetNAntLocation() const override { return Location(0); }
  void SetNAntLocation(const std::string& value) override { SetLocation(0, value); }
};

// The registered NAnt options, looked up afresh at every call; nullptr
// when the host has none.
ILWNAntOptions* NAntOptions();
TLWNAntOptions* NAntOptionsObject();

}  // namespace lw
