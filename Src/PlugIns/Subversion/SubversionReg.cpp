/*
 * Announces the Subversion package to the host that loads it. LWRegister is the entry point and
 * passes the load context to one function per kind of registration: icons, actions, options and,
 * at design time only, property pages. The parts are tied together by names and class infos rather
 * than by shared state: actions and options refer to icons by name, and pages are attached to the
 * class info of an action or the class name of the options. A new action therefore needs an entry
 * in several of these functions.
 */
#include "PlugIns/Subversion/SubversionReg.h"

#include "Host/Icons.h"
#include "Forms/LWFramePage.h"
#include "Host/Pages.h"
#include "PlugIns/Subversion/SubversionActions.h"
#include "PlugIns/Subversion/SubversionGeneric.h"
#include "PlugIns/Subversion/SubversionInfo.h"
#include "PlugIns/Subversion/SubversionOptionPages.h"
#include "PlugIns/Subversion/SubversionOptions.h"
#include "PlugIns/Subversion/SubversionPages.h"
#include "PlugIns/Subversion/SubversionPinExternals.h"
#include "PlugIns/Subversion/SubversionStatus.h"

namespace lw {

// Each call gives the category, the class info and the name of an icon. The icon names are spelled
// here in mixed case and in RegisterSubversionIcons in upper case; apart from that the two lists
// have to agree, so an action with a new icon name needs a line in both.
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
  // The generic action and the pin-externals action have no icon of their own and share the one of
  // the package, which the options class names as well.
  actions.RegisterActionClass(category, TLWSubversionGeneric::ClassInfo(), "Subversion");
  actions.RegisterActionClass(category, TLWSubversionPinExternal::ClassInfo(), "Subversion");
}

// The picture is generated from the name itself, so adding an icon takes no image file, just
// another string in this list. The last entry, without a suffix, is the one shared by several
// registrations.
void RegisterSubversionIcons(IPackageLoadContext& context) {
  for (const char* name : {"SUBVERSION_ADD", "SUBVERSION_DELETE", "SUBVERSION_CHECKOUT", "SUBVERSION_CLEANUP",
                           "SUBVERSION_COMMIT", "SUBVERSION_COPY", "SUBVERSION_EXPORT", "SUBVERSION_IMPORT",
                           "SUBVERSION_INFO", "SUBVERSION_MKDIR", "SUBVERSION_REVERT", "SUBVERSION_STATUS",
                           "SUBVERSION_SWITCH", "SUBVERSION_UPDATE", "SUBVERSION"})
    context.RegisterIcon(name, MakeNamedTilePng(name));
}

// Ties each action class to the factories of its property pages. What is handed over are
// factories, not pages, so no frame is constructed by this function itself. An action registered
// above but left out here would get no pages from this package.
void RegisterSubversionPages(IPackageLoadContext& context) {
  ICoreActionService& actions = context.ActionService();
  // The lambda holds the action service by reference, which is fine because it is used only within
  // this call. The factory list comes in by value and is moved on, so it is not copied a second
  // time.
  auto pages = [&actions](const TClassInfo& action, std::vector<TPropertyPageFactory> factories) {
    actions.RegisterPropertyPageClasses(action, std::move(factories));
  };
  pages(TLWSubversionAdd::ClassInfo(),
        {PageFactory<TSubversionAddFrame>(), PageFactory<TSubversionAddOptionFrame>()});
  pages(TLWSubversionDelete::ClassInfo(),
        {PageFactory<TSubversionDeleteFrame>(), PageFactory<TSubversionDeleteOptionsFrame>()});
  pages(TLWSubversionCheckout::ClassInfo(),
        {PageFactory<TSubversionCheckoutFrame>(), PageFactory<TSubversionCheckoutOptionFrame>()});
  pages(TLWSubversionCleanup::ClassInfo(),
        {PageFactory<TSubversionCleanupFrame>(), PageFactory<TSubversionCleanupOptionFrame>()});
  pages(TLWSubversionCommit::ClassInfo(),
        {PageFactory<TSubversionCommitFrame>(), PageFactory<TSubversionCommitOptionFrame>()});
  pages(TLWSubversionCopy::ClassInfo(),
        {PageFactory<TSubversionCopyFrame>(), PageFactory<TSubversionCopyOptionFrame>()});
  pages(TLWSubversionExport::ClassInfo(),
        {PageFactory<TSubversionExportFrame>(), PageFactory<TSubversionExportOptionFrame>()});
  pages(TLWSubversionImport::ClassInfo(),
        {PageFactory<TSubversionImportFrame>(), PageFactory<TSubversionImportOptionFrame>()});
  pages(TLWSubversionInfo::ClassInfo(),
        {PageFactory<TSubversionInfoFrame>(), PageFactory<TSubversionInfoOptionFrame>()});
  pages(TLWSubversionMkDir::ClassInfo(),
        {PageFactory<TSubversionMkDirFrame>(), PageFactory<TSubversionMkDirOptionFrame>()});
  pages(TLWSubversionUpdate::ClassInfo(),
        {PageFactory<TSubversionUpdateFrame>(), PageFactory<TSubversionUpdateOptionFrame>()});
  pages(TLWSubversionStatus::ClassInfo(),
        {PageFactory<TSubversionStatusFrame>(), PageFactory<TSubversionStatusOptionFrame>()});
  pages(TLWSubversionSwitch::ClassInfo(),
        {PageFactory<TSubversionSwitchFrame>(), PageFactory<TSubversionSwitchOptionFrame>()});
  pages(TLWSubversionRevert::ClassInfo(),
        {PageFactory<TSubversionRevertFrame>(), PageFactory<TSubversionRevertOptionFrame>()});
  // These two actions have a single page; the ones above pair a main page with a page of options.
  pages(TLWSubversionGeneric::ClassInfo(), {PageFactory<TSubversionGenericFrame>()});
  pages(TLWSubversionPinExternal::ClassInfo(), {PageFactory<TSubversionPinExternalsFrame>()});

  // Option pages are found by class name, not by class info. The name is taken from
  // TSubversionOptions itself, so renaming that class cannot separate the pages from the options
  // registered in RegisterSubversionOptions.
  context.OptionsRegistration().RegisterOptionPages(
      TSubversionOptions::ClassInfo().ClassName(),
      {OptionPageFactory<TSubversionOptionsFrame>(), OptionPageFactory<TSubversionUtilityOptionsFrame>(),
       OptionPageFactory<TSubversionRepositoryOptionsFrame>()});
}

void RegisterSubversionOptions(IPackageLoadContext& context) {
  // The host receives a function that makes the options object, and every call of it yields a new
  // one with its own state.
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TSubversionOptions>(); },
                                                     "Subversion");
}

}  // namespace lw

// C linkage keeps the exported name free of C++ decoration, so it must stay unique among the
// things linked together. Pages come last, after the actions and options they belong to.
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  lw::RegisterSubversionIcons(context);
  lw::RegisterSubversionActions(context);
  lw::RegisterSubversionOptions(context);
  // Outside the designer nothing is edited, so the page registration is left out and the actions
  // and options work without it.
  if (!context.IsDesignTime()) return;
  lw::RegisterSubversionPages(context);
}
