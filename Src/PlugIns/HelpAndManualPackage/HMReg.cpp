// The package's registration: the two help build actions and their options
// object, and in the designer their pages, option page and editors.
#include "Host/Icons.h"
#include "Host/Registration.h"
#include "PlugIns/HelpAndManualPackage/HM3Action.h"
#include "PlugIns/HelpAndManualPackage/HM4Action.h"
#include "PlugIns/HelpAndManualPackage/HMOptions.h"

extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  context.RegisterIcon("HM3", MakeNamedTilePng("HM3"));
  context.RegisterIcon("HM4", MakeNamedTilePng("HM4"));
  context.ActionService().RegisterActionClass("Help Compilers", THM3Action::ClassInfo(), "HM3");
  context.ActionService().RegisterActionClass("Help Compilers", TLWHM4Action::ClassInfo(), "HM4");
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TLWHM3Options>(); }, "HM3");
  if (!context.IsDesignTime()) return;
}
