/*
 * Hands the Subversion package to the host through one function with C linkage, LWRegister, which
 * works from two constant tables and a list of icon names. Each action appears in both tables with
 * the same class name and ClassInfo function, which matches its action row to its editor pages. No
 * state is kept here: the load context passed in receives everything, and its design-time flag
 * decides whether the page table is used at all. A further action with editor pages needs a row in
 * each table and, if it has its own picture, a name in the icon list.
 */
#include "PlugIns/Subversion/LWSubversionReg.h"

#include "Forms/LWPageRows.h"
#include "Host/Icons.h"
#include "Host/RegistrationTables.h"
#include "PlugIns/Subversion/LWSubversionActions.h"
#include "PlugIns/Subversion/LWSubversionGeneric.h"
#include "PlugIns/Subversion/LWSubversionInfo.h"
#include "PlugIns/Subversion/LWSubversionOptionPages.h"
#include "PlugIns/Subversion/LWSubversionOptions.h"
#include "PlugIns/Subversion/LWSubversionPages.h"
#include "PlugIns/Subversion/LWSubversionPinExternals.h"
#include "PlugIns/Subversion/LWSubversionStatus.h"

namespace lw {
namespace {

// First argument of the sixteen action rows, kept in one place so that they cannot drift apart.
// The options row does not take it.
constexpr const char* kSubversion = "Subversion";

// The last string of a row equals, apart from letter case, a name registered in
// RegisterSubversionIcons: "Subversion_MkDir" goes with SUBVERSION_MKDIR. The generic action, the
// external-pinning action and the options row share the plain "Subversion". Renaming one side
// means renaming the other.
const TActionStep kActionSteps[] = {
    ActionRow(kSubversion, "TLWSubversionAdd", &TLWSubversionAdd::ClassInfo, "Subversion_Add"),
    ActionRow(kSubversion, "TLWSubversionDelete", &TLWSubversionDelete::ClassInfo, "Subversion_Delete"),
    ActionRow(kSubversion, "TLWSubversionCheckout", &TLWSubversionCheckout::ClassInfo, "Subversion_Checkout"),
    ActionRow(kSubversion, "TLWSubversionCleanup", &TLWSubversionCleanup::ClassInfo, "Subversion_Cleanup"),
    ActionRow(kSubversion, "TLWSubversionCommit", &TLWSubversionCommit::ClassInfo, "Subversion_Commit"),
    ActionRow(kSubversion, "TLWSubversionCopy", &TLWSubversionCopy::ClassInfo, "Subversion_Copy"),
    ActionRow(kSubversion, "TLWSubversionExport", &TLWSubversionExport::ClassInfo, "Subversion_Export"),
    ActionRow(kSubversion, "TLWSubversionImport", &TLWSubversionImport::ClassInfo, "Subversion_Import"),
    ActionRow(kSubversion, "TLWSubversionInfo", &TLWSubversionInfo::ClassInfo, "Subversion_Info"),
    ActionRow(kSubversion, "TLWSubversionMkDir", &TLWSubversionMkDir::ClassInfo, "Subversion_MkDir"),
    ActionRow(kSubversion, "TLWSubversionRevert", &TLWSubversionRevert::ClassInfo, "Subversion_Revert"),
    ActionRow(kSubversion, "TLWSubversionStatus", &TLWSubversionStatus::ClassInfo, "Subversion_Status"),
    ActionRow(kSubversion, "TLWSubversionSwitch", &TLWSubversionSwitch::ClassInfo, "Subversion_Switch"),
    ActionRow(kSubversion, "TLWSubversionUpdate", &TLWSubversionUpdate::ClassInfo, "Subversion_Update"),
    ActionRow(kSubversion, "TLWSubversionGeneric", &TLWSubversionGeneric::ClassInfo, "Subversion"),
    ActionRow(kSubversion, "TLWSubversionPinExternal", &TLWSubversionPinExternal::ClassInfo, "Subversion"),
    OptionsRow("TSubversionOptions", &NewOptions<TSubversionOptions>, "Subversion"),
};

// Fourteen actions list a main frame followed by an option frame, the generic and pinning actions
// have a single frame, and the global options have three. The rows are not in the order of
// kActionSteps (Update precedes Status here, and Revert follows Switch), so compare the tables by
// class name and not by position.
const TPageRow kPageRows[] = {
    PageRow("TLWSubversionAdd", &TLWSubversionAdd::ClassInfo,
            &PageList<TSubversionAddFrame, TSubversionAddOptionFrame>),
    PageRow("TLWSubversionDelete", &TLWSubversionDelete::ClassInfo,
            &PageList<TSubversionDeleteFrame, TSubversionDeleteOptionsFrame>),
    PageRow("TLWSubversionCheckout", &TLWSubversionCheckout::ClassInfo,
            &PageList<TSubversionCheckoutFrame, TSubversionCheckoutOptionFrame>),
    PageRow("TLWSubversionCleanup", &TLWSubversionCleanup::ClassInfo,
            &PageList<TSubversionCleanupFrame, TSubversionCleanupOptionFrame>),
    PageRow("TLWSubversionCommit", &TLWSubversionCommit::ClassInfo,
            &PageList<TSubversionCommitFrame, TSubversionCommitOptionFrame>),
    PageRow("TLWSubversionCopy", &TLWSubversionCopy::ClassInfo,
            &PageList<TSubversionCopyFrame, TSubversionCopyOptionFrame>),
    PageRow("TLWSubversionExport", &TLWSubversionExport::ClassInfo,
            &PageList<TSubversionExportFrame, TSubversionExportOptionFrame>),
    PageRow("TLWSubversionImport", &TLWSubversionImport::ClassInfo,
            &PageList<TSubversionImportFrame, TSubversionImportOptionFrame>),
    PageRow("TLWSubversionInfo", &TLWSubversionInfo::ClassInfo,
            &PageList<TSubversionInfoFrame, TSubversionInfoOptionFrame>),
    PageRow("TLWSubversionMkDir", &TLWSubversionMkDir::ClassInfo,
            &PageList<TSubversionMkDirFrame, TSubversionMkDirOptionFrame>),
    PageRow("TLWSubversionUpdate", &TLWSubversionUpdate::ClassInfo,
            &PageList<TSubversionUpdateFrame, TSubversionUpdateOptionFrame>),
    PageRow("TLWSubversionStatus", &TLWSubversionStatus::ClassInfo,
            &PageList<TSubversionStatusFrame, TSubversionStatusOptionFrame>),
    PageRow("TLWSubversionSwitch", &TLWSubversionSwitch::ClassInfo,
            &PageList<TSubversionSwitchFrame, TSubversionSwitchOptionFrame>),
    PageRow("TLWSubversionRevert", &TLWSubversionRevert::ClassInfo,
            &PageList<TSubversionRevertFrame, TSubversionRevertOptionFrame>),
    PageRow("TLWSubversionGeneric", &TLWSubversionGeneric::ClassInfo, &PageList<TSubversionGenericFrame>),
    PageRow("TLWSubversionPinExternal", &TLWSubversionPinExternal::ClassInfo, &PageList<TSubversionPinExternalsFrame>),
    OptionPagesRow(
        "TSubversionOptions",
        &OptionPageList<TSubversionOptionsFrame, TSubversionUtilityOptionsFrame, TSubversionRepositoryOptionsFrame>),
};

// Fifteen names serve the seventeen rows of kActionSteps, because three of those rows share the
// last one.
void RegisterSubversionIcons(IPackageLoadContext& context) {
  // The names are string literals, so the pointers stay valid for as long as this module is
  // loaded.
  for (const char* name :
       {"SUBVERSION_ADD", "SUBVERSION_DELETE", "SUBVERSION_CHECKOUT", "SUBVERSION_CLEANUP", "SUBVERSION_COMMIT",
        "SUBVERSION_COPY", "SUBVERSION_EXPORT", "SUBVERSION_IMPORT", "SUBVERSION_INFO", "SUBVERSION_MKDIR",
        "SUBVERSION_REVERT", "SUBVERSION_STATUS", "SUBVERSION_SWITCH", "SUBVERSION_UPDATE", "SUBVERSION"})
    context.RegisterNamedTileIcon(name);
}

}  // namespace
}  // namespace lw

// C linkage keeps the symbol free of C++ name mangling, so it can be looked up as plain
// LWRegister.
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  // Read once, so that the action registration and the test for the page table act on the same
  // answer.
  const bool designTime = context.IsDesignTime();
  // The helper and the tables sit in an unnamed namespace inside lw: the lw:: prefix reaches them
  // here, but other source files cannot.
  lw::RegisterSubversionIcons(context);
  lw::RegisterActionSteps(context, designTime, lw::kActionSteps);
  // The action rows go in for both modes, with the flag passed along; the editor frames are
  // registered for the designer alone.
  if (designTime) lw::RegisterPageRows(context, lw::kPageRows);
}
