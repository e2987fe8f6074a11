// Registration of the disc actions, their options and, in the designer,
// their pages, as registration tables.

#include "Forms/LWPageRows.h"
#include "Host/RegistrationTables.h"
#include "PlugIns/CDBurner/LWCDBurnerActions.h"
#include "PlugIns/CDBurner/LWCDBurnerOptions.h"
#include "PlugIns/CDBurner/LWCDBurnerPages.h"

namespace lw {
namespace {

// Adds the disc actions, their options object and their property pages to the host by way of two
// constant tables. LWRegister, the entry point with C linkage, registers the icons first, then the
// action rows and, in the designer, the page rows. The class names tie the tables together: a page
// row names the same action or options class as a row of the action table.
constexpr const char* kDiscBurning = "CD/DVD Burning";

const TActionStep kDiscActions[] = {
    ActionRow(kDiscBurning, "TLWCDBurnCDAction", &TLWCDBurnCDAction::ClassInfo, "BURNCD"),
    ActionRow(kDiscBurning, "TLWCDCreateISOAction", &TLWCDCreateISOAction::ClassInfo, "CREATEISO"),
    ActionRow(kDiscBurning, "TLWCDBurnISOAction", &TLWCDBurnISOAction::ClassInfo, "BURNISO"),
    ActionRow(kDiscBurning, "TLWCDCheckReadyAction", &TLWCDCheckReadyAction::ClassInfo, "CDREADY"),
    ActionRow(kDiscBurning, "TLWCDEraseCDRWAction", &TLWCDEraseCDRWAction::ClassInfo, "ERASECDRW"),
    OptionsRow("TLWCDOptions", &NewOptions<TLWCDOptions>, "CDOPTIONS"),
};

// The option page first; the burn and image actions add the file
// selection page after their own.
const TPageRow kDiscPages[] = {
    OptionPagesRow("TLWCDOptions", &OptionPageList<TCDOptionsFrame>),
    PageRow("TLWCDBurnCDAction", &TLWCDBurnCDAction::ClassInfo, &PageList<TBurnCDFrame, TCDFileSelectionFrame>),
    PageRow("TLWCDCreateISOAction", &TLWCDCreateISOAction::ClassInfo,
            &PageList<TCreateISOFrame, TCDFileSelectionFrame>),
    PageRow("TLWCDBurnISOAction", &TLWCDBurnISOAction::ClassInfo, &PageList<TBurnISOFrame>),
    PageRow("TLWCDCheckReadyAction", &TLWCDCheckReadyAction::ClassInfo, &PageList<TCheckDiscFrame>),
    PageRow("TLWCDEraseCDRWAction", &TLWCDEraseCDRWAction::ClassInfo, &PageList<TEraseCDRWFrame>),
};

}  // namespace
}  // namespace lw

extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  // The same six names end the rows of kDiscActions, so a new row with an icon of its own needs
  // its name added here as well.
  for (const char* name : {"BURNCD", "CREATEISO", "BURNISO", "CDREADY", "ERASECDRW", "CDOPTIONS"})
    context.RegisterNamedTileIcon(name);
  const bool designTime = context.IsDesignTime();
  RegisterActionSteps(context, designTime, kDiscActions);
  // Outside the designer the actions are registered without pages, so no action may depend on a
  // page having run.
  if (designTime) RegisterPageRows(context, kDiscPages);
}
