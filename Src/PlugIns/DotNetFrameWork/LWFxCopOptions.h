// Where FxCopCmd.exe, FxCop's command-line analyser, lives, kept under
// "FxCop" in the options store. While no path is set it is looked for in
// the Windows Installer's assembly list, FxCop's own registry key and the
// Visual Studio installations that bring FxCop along. Paths of the FxCop
// action may name FxCop's folder as "$(FxCopDir)".
#pragma once

#include "Host/ToolLocationOptions.h"

#include <memory>
#include <string>

namespace lw {

class ILWFxCopOptions {
 public:
  virtual ~ILWFxCopOptions() = default;
  virtual std::string GetFxCopExe() = 0;
  virtual void SetFxCopExe(const std::string& value) = 0;
  virtual std::string ReplaceFxCopDir(const std::string& text) = 0;
};

class TLWFxCopOptions : public TLWToolLocationOptions, public ILWFxCopOptions {
 public:
  static constexpr const char* kName = "FxCop";
  static constexpr const char* kCategory = ".Net Tools";
  static constexpr const char* kOptionKey = "FxCop";
  static constexpr const char* kFxCopDirPlaceholder = "$(FxCopDir)";

  TLWFxCopOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  // The stored path; while it is empty the stand-alone installation and
  // then the Visual Studio ones are looked for, and a find is stored (it
  // marks the options modified, so the host saves it).
  std::string GetFxCopExe() override;
  void SetFxCopExe(const std::string& value) override { SetLocation(0, value); }
  // text with every "$(FxCopDir)", in any letter case, replaced by the
  // folder of FxCopCmd.exe with its trailing delimiter.
  std::string ReplaceFxCopDir(const std::string& text) override;

  // The searches, each empty when it finds nothing; they never raise.
  static std::string FindStandAloneFxCop();
  static std::string FindVisualStudioFxCop();

 protected:
  // Loading leaves an empty path empty: the search runs when it is asked for.
  std::string FindLocation(size_t) const override { return ""; }

 private:
  std::string StoredFxCopExe() const { return Location(0); }
};

// The registered FxCop options, looked up afresh at every call; nullptr
// when the host has none.
ILWFxCopOptions* FxCopOptions();
TLWFxCopOptions* FxCopOptionsObject();

}  // namespace lw
