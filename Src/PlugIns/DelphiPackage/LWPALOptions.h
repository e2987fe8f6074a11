// The static analyser's global options: the folder of its programs, whether
// runs log their command line, the tool generation, and the defaults of new
// actions. Kept under "PAL" in the options store.
#pragma once

#include "Host/ToolLocationOptions.h"
#include "PlugIns/DelphiPackage/LWPALConst.h"

#include <memory>
#include <string>

namespace lw {

class ILWPALOptions {
 public:
  virtual ~ILWPALOptions() = default;
  virtual TPALCompilerVersion GetDefaultCompiler() = 0;
  virtual std::string GetPALLocation() = 0;
  virtual void SetPALLocation(const std::string& value) = 0;
  virtual bool GetQuiet() = 0;
  virtual void SetQuiet(bool value) = 0;
  virtual bool GetPALDebugLogging() = 0;
  virtual int GetPALVersion() = 0;
  virtual void SetDefaultCompiler(TPALCompilerVersion value) = 0;
  virtual void SetPALDebugLogging(bool value) = 0;
  virtual void SetPALVersion(int value) = 0;
};

class TPALOptions : public TLWToolLocationOptions, public ILWPALOptions {
 public:
  static constexpr const char* kName = "Pascal Analyzer";
  static constexpr const char* kCategory = "Source Code Tools";
  static constexpr const char* kOptionKey = "PAL";

  TPALOptions();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }
  void LoadOptions(ILWOptionsReader& reader) override;
  void SaveOptions(ILWOptionsWriter& writer) override;

  TPALCompilerVersion GetDefaultCompiler() override { return defaultCompiler_; }
  std::string GetPALLocation() override { return Location(0); }
  void SetPALLocation(const std::string& value) override { SetLocation(0, value); }
  bool GetQuiet() override { return quiet_; }
  void SetQuiet(bool value) override;
  bool GetPALDebugLogging() override { return debugLogging_; }
  int GetPALVersion() override { return palVersion_; }
  void SetDefaultCompiler(TPALCompilerVersion value) override;
  void SetPALDebugLogging(bool value) override;
  void SetPALVersion(int value) override;

 protected:
  // The folder is only what the user set.
  std::string FindLocation(size_t) const override { return ""; }

 private:
  bool debugLogging_ = true;
  bool quiet_ = false;
  int palVersion_ = 9;
  TPALCompilerVersion defaultCompiler_ = CD11W32;
};

std::shared_ptr<TLWOptionsObject> NewPALOptions();

// The registered options, looked up afresh; nullptr when the host has none.
ILWPALOptions* PALOptions();
TPALOptions* PALOptionsObject();

}  // namespace lw
