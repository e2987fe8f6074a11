// The package's entry point: the four PDF actions, their icons and, with
// the designer, their pages, as registration tables.

#include "Forms/LWPageRows.h"
#include "Host/RegistrationTables.h"
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherAction.h"
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherPages.h"
#include "PlugIns/PdfPackage/LWPDFConvertToPDFAction.h"
#include "PlugIns/PdfPackage/LWPDFConvertToPDFPages.h"
#include "PlugIns/PdfPackage/LWPDFEditAction.h"
#include "PlugIns/PdfPackage/LWPDFEditPages.h"
#include "PlugIns/PdfPackage/LWPDFMergeAction.h"
#include "PlugIns/PdfPackage/LWPDFMergePages.h"

namespace lw {
namespace {

// Shared first field of the action rows below, so the four actions are registered under one and
// the same text.
constexpr const char* kPDF = "PDF";

// The last field of each row repeats one of the icon names that LWRegister registers; a renamed
// icon has to change in both places.
const TActionStep kPDFActions[] = {
    ActionRow(kPDF, "TLWPDFMergeAction", &TLWPDFMergeAction::ClassInfo, "PDF_MERGE"),
    ActionRow(kPDF, "TLWPDFConvertToPDFAction", &TLWPDFConvertToPDFAction::ClassInfo, "PDF_CONVERTTO"),
    ActionRow(kPDF, "TLWPDFEditAction", &TLWPDFEditAction::ClassInfo, "PDF_EDIT"),
    ActionRow(kPDF, "TLWPDFConvertPDFToOtherAction", &TLWPDFConvertPDFToOtherAction::ClassInfo, "PDF_CONVERT"),
};

// The rows stand in another order than in kPDFActions (Edit is last here, third there), so the two
// tables cannot be paired by index; the class name and ClassInfo tie them together.
const TPageRow kPDFPages[] = {
    PageRow("TLWPDFMergeAction", &TLWPDFMergeAction::ClassInfo, &PageList<TPDFMergeFrame>),
    PageRow("TLWPDFConvertToPDFAction", &TLWPDFConvertToPDFAction::ClassInfo, &PageList<TPDFConvertToPDFFrame>),
    PageRow("TLWPDFConvertPDFToOtherAction", &TLWPDFConvertPDFToOtherAction::ClassInfo,
            &PageList<TPDFConvertPDFToOtherFrame>),
    PageRow("TLWPDFEditAction", &TLWPDFEditAction::ClassInfo, &PageList<TPDFEditFrame>),
};

}  // namespace
}  // namespace lw

// C linkage keeps the symbol name unmangled, so it can be looked up as plain LWRegister.
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  for (const char* icon : {"PDF_MERGE", "PDF_CONVERTTO", "PDF_EDIT", "PDF_CONVERT"})
    context.RegisterNamedTileIcon(icon);
  const bool designTime = context.IsDesignTime();
  RegisterActionSteps(context, designTime, kPDFActions);
  // Pages are registered at design time only; at run time the package adds just its icons and
  // actions.
  if (designTime) RegisterPageRows(context, kPDFPages);
}
