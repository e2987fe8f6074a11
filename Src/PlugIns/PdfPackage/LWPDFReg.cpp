// The package's entry point: the four PDF actions, their icons and, with
// the designer, their pages.

#include "Host/Icons.h"
#include "Host/Registration.h"
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherAction.h"
#include "PlugIns/PdfPackage/LWPDFConvertToPDFAction.h"
#include "PlugIns/PdfPackage/LWPDFEditAction.h"
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherFrame.h"
#include "PlugIns/PdfPackage/LWPDFConvertToPDFFrame.h"
#include "PlugIns/PdfPackage/LWPDFEditFrame.h"
#include "PlugIns/PdfPackage/LWPDFMergeAction.h"
#include "PlugIns/PdfPackage/LWPDFMergeFrame.h"

#include <memory>

namespace {

template <class T>
lw::TPropertyPageFactory Page() {
  return [] { return std::unique_ptr<lw::IPropertyPage>(std::make_unique<T>()); };
}

}  // namespace

extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  for (const char* icon : {"PDF_MERGE", "PDF_CONVERTTO", "PDF_EDIT", "PDF_CONVERT"})
    context.RegisterNamedTileIcon(icon);
  ICoreActionService& actions = context.ActionService();
  actions.RegisterActionClass("PDF", TLWPDFMergeAction::ClassInfo(), "PDF_MERGE");
  actions.RegisterActionClass("PDF", TLWPDFConvertToPDFAction::ClassInfo(), "PDF_CONVERTTO");
  actions.RegisterActionClass("PDF", TLWPDFEditAction::ClassInfo(), "PDF_EDIT");
  actions.RegisterActionClass("PDF", TLWPDFConvertPDFToOtherAction::ClassInfo(), "PDF_CONVERT");
  if (!context.IsDesignTime()) return;
  actions.RegisterPropertyPageClasses(TLWPDFMergeAction::ClassInfo(), {Page<TPDFMergeFrame>()});
  actions.RegisterPropertyPageClasses(TLWPDFConvertToPDFAction::ClassInfo(), {Page<TPDFConvertToPDFFrame>()});
  actions.RegisterPropertyPageClasses(TLWPDFConvertPDFToOtherAction::ClassInfo(), {Page<TPDFConvertPDFToOtherFrame>()});
  actions.RegisterPropertyPageClasses(TLWPDFEditAction::ClassInfo(), {Page<TPDFEditFrame>()});
}
