// Where Dotfuscator.exe lives, kept under "Dotfuscator" in the options
// store. A location left empty is looked for at every load in the
// installer's assembly list, Visual Studio's external tools and the
// installer's component records; a find is used for the run but not saved.
#pragma once

#include "Host/ToolLocationOptions.h"

#include <memory>
#include <string>

namespace lw {

class ILWDotfuscatorOptions {
 public:
  virtual ~ILWDotfuscatorOptions() = default;
  virtual std::string GetDotfuscatorExe() const = 0;
  virtual void SetDotfuscatorExe(const std::string& value) = 0;
};

class TLWDotfuscatorOptions : public TLWToolLocationOptions, public ILWDotfuscatorOptions {
 public:
  static constexpr const char* kName = "Dotfuscator";
  static constexpr const char* kCategory = ".Net Tools";
  static constexpr const char* kOptionKey = "Dotfuscator";

  TLWDotfuscatorOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  std::string GetDotfuscatorExe() const override { return Location(0); }
  void SetDotfuscatorExe(const std::string& value) override { SetLocation(0, value); }

 protected:
  std::string FindLocation(size_t index) const override;
};

// The registered Dotfuscator options, looked up afresh at every call;
// nullptr when the host has none.
ILWDotfuscatorOptions* DotfuscatorOptions();
TLWDotfuscatorOptions* DotfuscatorOptionsObject();

}  // namespace lw
