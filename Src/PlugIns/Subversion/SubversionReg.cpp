#include "PlugIns/Subversion/SubversionReg.h"

#include "PlugIns/Subversion/SubversionActions.h"
#include "PlugIns/Subversion/SubversionGeneric.h"
#include "PlugIns/Subversion/SubversionInfo.h"
#include "PlugIns/Subversion/SubversionOptions.h"
#include "PlugIns/Subversion/SubversionPinExternals.h"
#include "PlugIns/Subversion/SubversionStatus.h"

namespace lw {

void RegisterSubversionActions(IPackageLoadContext& context) {
  ICoreActionService& actions = context.ActionService();
  const std::string category = "Subversion";
  actions.RegisterActionClass(category, TLWSubversionAdd::ClassInfo(), "Subversion_Add");
  actions.RegisterActionClass(category, TLWSubversionDelete::ClassInfo(), "Subversion_Delete");
  actions.RegisterActionClass(category, TLWSubversionCheckout::ClassInfo(), "Subversion_Checkout");
  actions.RegisterActionClass(category, TLWSubversionCleanup::ClassInfo(), "Subversion_Cleanup");
  actions.RegisterActionClass(category, TLWSubversionCommit::ClassInfo(), "Subversion_Commit");
  actions.RegisterActionClass(category, TLWSubversionCopy::ClassInfo(), "Subversion_Copy");
  actions.RegisterActionClass(category, TLWSubversionExport::ClassInfo(), "Subversion_Export");
  actions.RegisterActionClass(category, TLWSubversionImport::ClassInfo(), "Subversion_Import");
  actions.RegisterActionClass(category, TLWSubversionInfo::ClassInfo(), "Subversion_Info");
  actions.RegisterActionClass(category, TLWSubversionMkDir::ClassInfo(), "Subversion_MkDir");
  actions.RegisterActionClass(category, TLWSubversionRevert::ClassInfo(), "Subversion_Revert");
  actions.RegisterActionClass(category, TLWSubversionStatus::ClassInfo(), "Subversion_Status");
  actions.RegisterActionClass(category, TLWSubversionSwitch::ClassInfo(), "Subversion_Switch");
  actions.RegisterActionClass(category, TLWSubversionUpdate::ClassInfo(), "Subversion_Update");
  actions.RegisterActionClass(category, TLWSubversionGeneric::ClassInfo(), "Subversion");
  actions.RegisterActionClass(category, TLWSubversionPinExternal::ClassInfo(), "Subversion");
}

void RegisterSubversionOptions(IPackageLoadContext& context) {
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TSubversionOptions>(); },
                                                     "Subversion");
}

}  // namespace lw

extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  lw::RegisterSubversionActions(context);
  lw::RegisterSubversionOptions(context);
  if (!context.IsDesignTime()) return;
  lw::RegisterSubversionPages(context);
}
