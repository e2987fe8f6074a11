// Registration of the disc actions, their options and, in the designer,
// their pages.

#include "Host/Icons.h"
#include "Host/Registration.h"
#include "PlugIns/CDBurner/CDBurnerActions.h"
#include "PlugIns/CDBurner/CDBurnerOptions.h"
#include "PlugIns/CDBurner/CDBurnerReg.h"

namespace lw {

void RegisterCDBurnerActions(IPackageLoadContext& context) {
  // The same six names are passed again below with the classes, so a rename must change both
  // places.
  for (const char* name : {"BURNCD", "CREATEISO", "BURNISO", "CDREADY", "ERASECDRW", "CDOPTIONS"})
    context.RegisterNamedTileIcon(name);
  ICoreActionService& actions = context.ActionService();
  const std::string category = "CD/DVD Burning";
  actions.RegisterActionClass(category, TLWCDBurnCDAction::ClassInfo(), "BURNCD");
  actions.RegisterActionClass(category, TLWCDCreateISOAction::ClassInfo(), "CREATEISO");
  actions.RegisterActionClass(category, TLWCDBurnISOAction::ClassInfo(), "BURNISO");
  actions.RegisterActionClass(category, TLWCDCheckReadyAction::ClassInfo(), "CDREADY");
  actions.RegisterActionClass(category, TLWCDEraseCDRWAction::ClassInfo(), "ERASECDRW");
  // Hands over a factory, not an object: each call makes a new TLWCDOptions held by a shared
  // pointer.
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TLWCDOptions>(); }, "CDOPTIONS");
}

}  // namespace lw

// C linkage keeps the symbol unmangled, so it can be found by the plain name LWRegister.
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  lw::RegisterCDBurnerActions(context);
  // Actions and options are registered before this test, so both modes get them.
  if (!context.IsDesignTime()) return;
  lw::RegisterCDBurnerPages(context);
}
