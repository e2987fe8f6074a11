// The package's entry points: start-up work, then registration.

#include "Host/Host.h"
#include "Host/Icons.h"
#include "Host/Registration.h"
#include "PlugIns/JavaPackage/AntAction.h"
#include "PlugIns/JavaPackage/BorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/JDKDetection.h"
#include "PlugIns/JavaPackage/JDKOptions.h"
#include "PlugIns/JavaPackage/JavaCompiler.h"
#include "PlugIns/JavaPackage/JavaPages.h"
#include "PlugIns/JavaPackage/JikesCompiler.h"

namespace lw {
namespace {

// Script methods of the JDK options answer with the definition's name: the
// script engine hands methods plain values only.
TValue JDKNameOrEmpty(const IJDKInfoPtr& jdk) { return jdk ? TValue(jdk->getName()) : TValue(std::string()); }

// A call without arguments gives -1, which is no position in a list. Arguments after the first are
// ignored.
int IndexArgument(const std::vector<TValue>& args) {
  if (args.empty()) return -1;
  return static_cast<int>(TClassBuilder<TLWJDKOptions>::FromValue<int64_t>(args[0]));
}

// The handlers ignore the action they are given and ask JDKOptions() on each call, so they answer
// from the options of that moment and not of registration. Without options, or without a matching
// definition, a script gets an empty string.
void RegisterJDKScriptMethods(ICoreScriptingService& scripting) {
  const TClassInfo& cls = TLWJDKOptions::ClassInfo();
  // Serves both GetJDKVar and GetJDKByIndex, so a change here alters both script methods.
  auto byIndex = [](TLWAction&, const std::vector<TValue>& args) -> TValue {
    ILWJDKOptions* options = JDKOptions();
    return JDKNameOrEmpty(options ? options->getJDKInfo(IndexArgument(args)) : nullptr);
  };
  scripting.RegisterScriptMethod(cls, "GetJDKVar", byIndex, "The JDK definition at an index");
  scripting.RegisterScriptMethod(
      cls, "GetJDKByName",
      [](TLWAction&, const std::vector<TValue>& args) -> TValue {
        ILWJDKOptions* options = JDKOptions();
        // A missing argument is looked up as an empty name.
        std::string name = args.empty() ? std::string() : TClassBuilder<TLWJDKOptions>::FromValue<std::string>(args[0]);
        return JDKNameOrEmpty(options ? options->getJDKInfoByName(name) : nullptr);
      },
      "The JDK definition of a name");
  scripting.RegisterScriptMethod(
      cls, "GetDefaultJDK",
      [](TLWAction&, const std::vector<TValue>&) -> TValue {
        ILWJDKOptions* options = JDKOptions();
        return JDKNameOrEmpty(options ? options->getDefaultJDK() : nullptr);
      },
      "The default JDK definition");
  scripting.RegisterScriptMethod(cls, "GetJDKByIndex", byIndex, "The JDK definition at an index");
}

}  // namespace
}  // namespace lw

// C linkage keeps the plain function name, without C++ name mangling. This step gets no load
// context, so it can do only work that needs none.
extern "C" void LWStartup() {
  using namespace lw;
  // The base settings class is entered here; the two derived classes follow in LWRegister, next to
  // their adapters.
  TSerializationRegistry::RegisterClass(TLWJavaCompilerSettings::ClassInfo());
  try {
    DetectInstalledJDKs(OptionsFileName());
  } catch (const std::exception&) {
    // No settings folder or an unreadable store: nothing is seeded, and the
    // user defines the JDKs on the option page.
  }
}

extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  TLWJavaCompilerFactory& factory = LWJavaCompilerFactory();
  // The registrations below refer to the icons by these names, so the texts have to match.
  // MakeTilePng halves the colour for the border: 0xC0, 0x50, 0x20 becomes 0x60, 0x28, 0x10.
  context.RegisterIcon("JAVAICON", MakeTilePng(0xC0, 0x50, 0x20));
  context.RegisterIcon("ANTICON", MakeTilePng(0x30, 0x80, 0x30));

  context.ActionService().RegisterActionClass("Compilers", TLWJavaCompilerAction::ClassInfo(), "JAVAICON");
  // A compiler with settings of its own passes a maker for the settings object, the class name and
  // the function that creates its page. The name is the same text that ClassInfo gives the class.
  factory.RegisterAdapter<TLWBorlandJavaCompilerAdapter>(
      [] { return std::make_shared<TLWBorlandJavaCompilerSettings>(); }, "TLWBorlandJavaCompilerSettings",
      NewBCJSettingFrame);
  // The factory call does not replace this one: a compiler with its own settings class has both
  // here.
  TSerializationRegistry::RegisterClass(TLWBorlandJavaCompilerSettings::ClassInfo());
  // These adapters pass no settings maker and no page function.
  factory.RegisterAdapter<TLWJavac12Adapter>();
  factory.RegisterAdapter<TLWJavac13Adapter>();
  factory.RegisterAdapter<TLWJavac14Adapter>();
  factory.RegisterAdapter<TLWJavac15Adapter>();
  factory.RegisterAdapter<TLWJavac16Adapter>();
  factory.RegisterAdapter<TLWJavac17Adapter>();
  factory.RegisterAdapter<TLWJavac18Adapter>();
  factory.RegisterAdapter<TLWSymantecAdapter>();
  // A function is passed rather than an object; each call of it makes a new options object.
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TLWJDKOptions>(); }, "JAVAICON");
  RegisterJDKScriptMethods(context.ScriptingService());
  factory.RegisterAdapter<TLWJikesAdapter>([] { return std::make_shared<TLWJikesCompilerSettings>(); },
                                           "TLWJikesCompilerSettings", NewJikesSettingFrame);
  TSerializationRegistry::RegisterClass(TLWJikesCompilerSettings::ClassInfo());
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TLWAntOptions>(); }, "ANTICON");
  context.ActionService().RegisterActionClass("Build Tools", TAntAction::ClassInfo(), "ANTICON");

  // Comes last, when the classes the pages belong to have been registered. Outside the designer
  // the actions and options above are still available, just without pages.
  if (context.IsDesignTime()) RegisterJavaPages(context);
}
