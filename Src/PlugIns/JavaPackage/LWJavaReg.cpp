// The package's entry points: start-up work, then registration: the icons,
// the action table (actions, compilers, options and the JDK script methods)
// and, in the designer, the page table.

#include "Host/Host.h"
#include "Host/Icons.h"
#include "Host/Registration.h"
#include "Host/RegistrationTables.h"
#include "Forms/LWPageRows.h"
#include "PlugIns/JavaPackage/LWAntPages.h"
#include "PlugIns/JavaPackage/LWJavaCompilerPages.h"
#include "PlugIns/JavaPackage/LWJavaOptionPages.h"
#include "PlugIns/JavaPackage/LWAntAction.h"
#include "PlugIns/JavaPackage/LWBorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/LWJDKDetection.h"
#include "PlugIns/JavaPackage/LWJDKOptions.h"
#include "PlugIns/JavaPackage/LWJavaCompiler.h"
#include "PlugIns/JavaPackage/LWJavaPages.h"
#include "PlugIns/JavaPackage/LWJikesCompiler.h"

namespace lw {
namespace {

// Script methods of the JDK options answer with the definition's name: the
// script engine hands methods plain values only.
TValue JDKNameOrEmpty(const IJDKInfoPtr& jdk) { return jdk ? TValue(jdk->getName()) : TValue(std::string()); }

// A call without arguments yields -1, so the lookup still runs, with an index that no definition
// has.
int IndexArgument(const std::vector<TValue>& args) {
  if (args.empty()) return -1;
  return static_cast<int>(TClassBuilder<TLWJDKOptions>::FromValue<int64_t>(args[0]));
}

// Each handler calls JDKOptions() when the script runs, not at registration, so it works on the
// options present at that moment. When there are none it answers with an empty string instead of
// failing.
void RegisterJDKScriptMethods(ICoreScriptingService& scripting) {
  const TClassInfo& cls = TLWJDKOptions::ClassInfo();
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
  // The same handler as GetJDKVar under a second name; a change to byIndex affects both.
  scripting.RegisterScriptMethod(cls, "GetJDKByIndex", byIndex, "The JDK definition at an index");
}

// Gives the registration the signature that CallRow takes; the methods are registered with or
// without the designer.
void RegisterJDKMethods(IPackageLoadContext& context, bool /*designTime*/) {
  RegisterJDKScriptMethods(context.ScriptingService());
}

// The compilers the compile action offers, in the order its list shows them.
void RegisterCompilerAdapters(IPackageLoadContext& /*context*/, bool /*designTime*/) {
  // The JDK option page reads its compiler types from this same factory, so an adapter registered
  // here can also be chosen there.
  TLWJavaCompilerFactory& factory = LWJavaCompilerFactory();
  // An adapter with settings of its own also passes a function that makes them, their class name
  // and the factory of their page. The class name is given as text, so renaming the class does not
  // change it. The settings class is registered for serialization separately below.
  factory.RegisterAdapter<TLWBorlandJavaCompilerAdapter>(
      [] { return std::make_shared<TLWBorlandJavaCompilerSettings>(); }, "TLWBorlandJavaCompilerSettings",
      NewBCJSettingFrame);
  TSerializationRegistry::RegisterClass(TLWBorlandJavaCompilerSettings::ClassInfo());
  factory.RegisterAdapter<TLWJavac12Adapter>();
  factory.RegisterAdapter<TLWJavac13Adapter>();
  factory.RegisterAdapter<TLWJavac14Adapter>();
  factory.RegisterAdapter<TLWJavac15Adapter>();
  factory.RegisterAdapter<TLWJavac16Adapter>();
  factory.RegisterAdapter<TLWJavac17Adapter>();
  factory.RegisterAdapter<TLWJavac18Adapter>();
  factory.RegisterAdapter<TLWSymantecAdapter>();
  factory.RegisterAdapter<TLWJikesAdapter>([] { return std::make_shared<TLWJikesCompilerSettings>(); },
                                           "TLWJikesCompilerSettings", NewJikesSettingFrame);
  TSerializationRegistry::RegisterClass(TLWJikesCompilerSettings::ClassInfo());
}

// The rows hold function pointers, so building the table registers nothing; that begins when
// LWRegister passes it on. The icon names must match those registered there.
const TActionStep kActionSteps[] = {
    ActionRow("Compilers", "TLWJavaCompilerAction", &TLWJavaCompilerAction::ClassInfo, "JAVAICON"),
    CallRow(&RegisterCompilerAdapters),
    OptionsRow("TLWJDKOptions", &NewOptions<TLWJDKOptions>, "JAVAICON"),
    CallRow(&RegisterJDKMethods),
    OptionsRow("TLWAntOptions", &NewOptions<TLWAntOptions>, "ANTICON"),
    ActionRow("Build Tools", "TAntAction", &TAntAction::ClassInfo, "ANTICON"),
};

// Ties pages to the actions and options by the class names used in kActionSteps, so a name changed
// in one table has to change in the other. The template arguments list the frames of each row.
const TPageRow kPageRows[] = {
    PageRow("TLWJavaCompilerAction", &TLWJavaCompilerAction::ClassInfo, &PageList<TLWJavaCompFrame, TLWJavaCustFrame>),
    OptionPagesRow("TLWJDKOptions", &OptionPageList<TLWJDKOptFrame>),
    OptionPagesRow("TLWAntOptions", &OptionPageList<TAntOptionsFrame>),
    PageRow("TAntAction", &TAntAction::ClassInfo, &PageList<TAntFrame, TAntLogFrame>),
};

}  // namespace
}  // namespace lw

extern "C" void LWStartup() {
  using namespace lw;
  // Stands outside the try block, so the settings class is registered whether or not the detection
  // succeeds.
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
  const bool designTime = context.IsDesignTime();
  // The icons come first because the action table refers to them by name.
  context.RegisterIcon("JAVAICON", MakeTilePng(0xC0, 0x50, 0x20));
  context.RegisterIcon("ANTICON", MakeTilePng(0x30, 0x80, 0x30));
  RegisterActionSteps(context, designTime, kActionSteps);
  // The page frames are registered only for the designer; a plain run gets the actions and options
  // without them.
  if (designTime) RegisterPageRows(context, kPageRows);
}
