// The shared types of the Java compile action: targets and debug kinds, the
// compiler settings objects, the adapter base that builds the compiler's
// command line and runs it, and the factory that maps compiler names to
// adapters, settings classes and settings pages.
#pragma once

#include "Host/Reflection.h"
#include "Platform/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class TCustomJavaCompilerAction;
class TFrame;

enum TJavaTarget { jtDefault, jt11, jt12, jt13, jt14, jt15, jt16, jt17, jt18 };
// "1.1" to "1.8"; empty for jtDefault.
std::string JavaTargetVersionText(TJavaTarget target);

enum TJavaDebugOption { doSource, doLines, doVars };
// A set of TJavaDebugOption: bit n stands for option n.
using TJavaDebugOptions = int64_t;
constexpr TJavaDebugOptions DebugOptionBit(TJavaDebugOption option) { return TJavaDebugOptions(1) << option; }
constexpr TJavaDebugOptions kAllDebugOptions =
    DebugOptionBit(doSource) | DebugOptionBit(doLines) | DebugOptionBit(doVars);

// clang-format off
enum TLWJavaCompilerOption {
  coAssertions, coClassPath, coDebug, coDebugNone, coDebugOptions, coWarnings, coSourcePath,
  coEncoding, coJVMOptions, coVerbose, coDeprecation, coTarget, coBootClassPath, coExtDirs
};
// clang-format on
using TLWJavaCompilerOptions = uint32_t;
constexpr TLWJavaCompilerOptions CompilerOptionBit(TLWJavaCompilerOption option) { return 1u << option; }
constexpr TLWJavaCompilerOptions kAllCompilerOptions = (1u << (coExtDirs + 1)) - 1;

// Switches of one compiler beyond the common ones; kept by the compile
// action as its stored child.
class ILWJavaCompilerSettings {
 public:
  virtual ~ILWJavaCompilerSettings() = default;
  virtual std::string GetCommandLine() const = 0;
  virtual std::shared_ptr<ILWJavaCompilerSettings> Clone() const = 0;
};

class TLWJavaCompilerSettings : public TSerializableObject, public ILWJavaCompilerSettings {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  TLWJavaCompilerSettings& GetImpl() { return *this; }

 protected:
  // Copies every published property of this object into copy (of the same class).
  void CopyPropertiesTo(TSerializableObject& copy) const;
};

using TLWJavaCompilerSettingsPtr = std::shared_ptr<TLWJavaCompilerSettings>;
using TLWJavaCompilerSettingsClass = std::function<TLWJavaCompilerSettingsPtr()>;

// Implemented by the settings pages of the compilers that have settings.
class ILWJavaCompilerSettingsPage {
 public:
  virtual ~ILWJavaCompilerSettingsPage() = default;
  virtual void InitialisePage() = 0;
  virtual void ReadSettings(TLWJavaCompilerSettings& settings) = 0;
  virtual void WriteSettings(TLWJavaCompilerSettings& settings) = 0;
};

// Creates a settings page frame (which answers ILWJavaCompilerSettingsPage).
using TLWJavaCompilerSettingsPageClass = std::function<std::unique_ptr<TFrame>()>;

class ILWJavaCompilerAdapter {
 public:
  virtual ~ILWJavaCompilerAdapter() = default;
  // Runs the compiler; output receives the program and command-line lines
  // and then the compiler's output. True when the compiler exited with 0.
  virtual bool Execute(ILWJavaCompilerSettings* settings, std::vector<std::string>& output, TEvent* stopEvent) = 0;
};

// Builds the compiler's command line from the compile action's settings and
// runs the compiler from the JDK's folder.
class TLWDefaultCompilerAdapter : public ILWJavaCompilerAdapter {
 public:
  explicit TLWDefaultCompilerAdapter(TCustomJavaCompilerAction& action) : action_(action) {}

  virtual std::string CompilerName() const = 0;
  // A chosen target below this one gets a -source switch too.
  virtual TJavaTarget DefaultSDKVersion() const { return jtDefault; }
  bool Execute(ILWJavaCompilerSettings* settings, std::vector<std::string>& output, TEvent* stopEvent) override;
  // The argument text; lines for the argument file go to configFile. Raises
  // std::runtime_error when the JDK is missing or an expansion fails.
  virtual std::string GetCommandLine(ILWJavaCompilerSettings* settings, std::vector<std::string>& configFile);
  virtual std::string GetStartingDir();
  // The compiler program below the JDK's home folder.
  virtual std::string CompilerExe() const = 0;
  virtual TLWJavaCompilerOptions GetValidOptions() const {
    return kAllCompilerOptions & ~(CompilerOptionBit(coDebug) | CompilerOptionBit(coDebugNone));
  }

  TCustomJavaCompilerAction& Action() const { return action_; }

 private:
  std::string Expand(const std::string& text, const std::string& errorPrefix) const;
  bool IsValid(TLWJavaCompilerOption option) const { return (GetValidOptions() & CompilerOptionBit(option)) != 0; }

  TCustomJavaCompilerAction& action_;
};

using TLWCompilerAdapterClass =
    std::function<std::shared_ptr<TLWDefaultCompilerAdapter>(TCustomJavaCompilerAction& action)>;

// One registered compiler: its adapter, and optionally its settings class
// (with the class name its objects report) and settings page.
struct TLWJavaCompilerDef {
  std::string name;
  TLWCompilerAdapterClass adapterClass;
  TLWJavaCompilerSettingsClass settingsClass;
  std::string settingsClassName;
  TLWJavaCompilerSettingsPageClass settingsPageClass;
};

class TLWJavaCompilerFactory {
 public:
  // A new name is appended; a known one (letter case aside) has its
  // classes replaced.
  void RegisterCompiler(const std::string& name, TLWCompilerAdapterClass adapterClass,
                        TLWJavaCompilerSettingsClass settingsClass = nullptr, const std::string& settingsClassName = "",
                        TLWJavaCompilerSettingsPageClass settingsPageClass = nullptr);
  // Registers the adapter class A (whose CompilerName gives the name).
  template <class A>
  void RegisterAdapter(TLWJavaCompilerSettingsClass settingsClass = nullptr, const std::string& settingsClassName = "",
                       TLWJavaCompilerSettingsPageClass settingsPageClass = nullptr);

  // The registered names in registration order (names is cleared first).
  void GetCompilerNames(std::vector<std::string>& names) const;
  // The adapter of the name (letter case aside), else of the first name the
  // given one starts with (case counts); nullptr when none fits.
  std::shared_ptr<TLWDefaultCompilerAdapter> CreateAdapter(const std::string& name,
                                                           TCustomJavaCompilerAction& action) const;
  // A new settings object of the name (letter case aside, no prefix rule);
  // nullptr for a compiler without settings.
  TLWJavaCompilerSettingsPtr CreateSettings(const std::string& name) const;
  // The page class of the first compiler whose settings class has exactly
  // this class name; nullptr when none.
  TLWJavaCompilerSettingsPageClass GetSettingsPageClass(const std::string& className) const;

 private:
  const TLWJavaCompilerDef* FindExact(const std::string& name) const;
  std::vector<TLWJavaCompilerDef> defs_;
};

// The factory of the process, created at the first call.
TLWJavaCompilerFactory& LWJavaCompilerFactory();

template <class A>
void TLWJavaCompilerFactory::RegisterAdapter(TLWJavaCompilerSettingsClass settingsClass,
                                             const std::string& settingsClassName,
                                             TLWJavaCompilerSettingsPageClass settingsPageClass) {
  // The name is a class-level fact of the adapter; a throw-away instance
  // needs an action, so the adapter class states it as a static too.
  RegisterCompiler(
      A::kCompilerName, [](TCustomJavaCompilerAction& action) { return std::make_shared<A>(action); },
      std::move(settingsClass), settingsClassName, std::move(settingsPageClass));
}

}  // namespace lw
