// Where the three Sandcastle programs live (MRefBuilder.exe,
// BuildAssembler.exe, XslTransform.exe), kept under "SandCastle" in the
// options store. A location left empty is looked for in the default
// installation below the program-files folder when the options load; a
// find is used for the run but not saved.
#pragma once

#include "Host/ToolLocationOptions.h"

#include <memory>
#include <string>

namespace lw {

enum TSandCastleTool { scMRefBuilder, scBuildAssembler, scXslTransform };

class ILWSandCastleOptions {
 public:
  virtual ~ILWSandCastleOptions() = default;
  virtual std::string GetMRefBuilderPath() const = 0;
  virtual void SetMRefBuilderPath(const std::string& value) = 0;
  virtual std::string GetBuildAssemblerPath() const = 0;
  virtual void SetBuildAssemblerPath(const std::string& value) = 0;
  virtual std::string GetXslTransformPath() const = 0;
  virtual void SetXslTransformPath(const std::string& value) = 0;
};

class TLWSandCastleOptions : public TLWToolLocationOptions, public ILWSandCastleOptions {
 public:
  static constexpr const char* kName = "SandCastle";
  static constexpr const char* kCategory = ".Net Tools";
  static constexpr const char* kOptionKey = "SandCastle";

  TLWSandCastleOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  std::string GetMRefBuilderPath() const override { return Location(scMRefBuilder); }
  void SetMRefBuilderPath(const std::string& value) override { SetLocation(scMRefBuilder, value); }
  std::string GetBuildAssemblerPath() const override { return Location(scBuildAssembler); }
  void SetBuildAssemblerPath(const std::string& value) override { SetLocation(scBuildAssembler, value); }
  std::string GetXslTransformPath() const override { return Location(scXslTransform); }
  void SetXslTransformPath(const std::string& value) override { SetLocation(scXslTransform, value); }

 protected:
  // The program in the default installation, when it is there.
  std::string FindLocation(size_t index) const override;
};

// The registered Sandcastle options, looked up afresh at every call;
// nullptr when the host has none.
ILWSandCastleOptions* SandCastleOptions();
TLWSandCastleOptions* SandCastleOptionsObject();

}  // namespace lw
