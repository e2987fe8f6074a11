// The package's registration: the two help build actions and their options
// object, and in the designer their pages, option page and editors, as
// registration tables.
#include "Forms/LWPageRows.h"
#include "Host/RegistrationTables.h"
#include "PlugIns/HelpAndManualPackage/LWHM3Action.h"
#include "PlugIns/HelpAndManualPackage/LWHM4Action.h"
#include "PlugIns/HelpAndManualPackage/LWHMEditors.h"
#include "PlugIns/HelpAndManualPackage/LWHMOptions.h"
#include "PlugIns/HelpAndManualPackage/LWHMOptionsPages.h"
#include "PlugIns/HelpAndManualPackage/LWHMOutputPages.h"
#include "PlugIns/HelpAndManualPackage/LWHMSettingsPages.h"

namespace lw {
namespace {

// The category both actions are registered under; it has the same text as
// TLWHM3Options::kCategory.
constexpr const char* kHelpCompilers = "Help Compilers";

// The rows hold addresses of functions such as ClassInfo and do not call them, so building the
// table does not depend on another file's statics being ready. One options object serves both
// actions; its key must stay equal to TLWHM3Options::kOptionKey.
const TActionStep kHelpActions[] = {
    ActionRow(kHelpCompilers, "THM3Action", &THM3Action::ClassInfo, "HM3"),
    ActionRow(kHelpCompilers, "TLWHM4Action", &TLWHM4Action::ClassInfo, "HM4"),
    OptionsRow("TLWHM3Options", &NewOptions<TLWHM3Options>, "HM3"),
};

// Each row ties an editor to one string property, named in the last column, of the given class.
// ProjectFile has a row per action because the two use different editors; the output, template and
// log files are registered once on TCustomHMAction. The property names are plain text, so a
// misspelt one still compiles.
const TEditorRow kHelpEditors[] = {
    {"string", "THM3Action", &THM3Action::ClassInfo, &NewEditor<THM3ProjectFileNameEdit>, "ProjectFile"},
    {"string", "TLWHM4Action", &TLWHM4Action::ClassInfo, &NewEditor<THM4ProjectFileNameEdit>, "ProjectFile"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3WinHelpFileNameEdit>, "WinHelpFile"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3HTMLHelpFileNameEdit>, "HTMLHelpFile"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3MSHelp2FileNameEdit>, "MSHelp2File"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3BrowserHelpFileNameEdit>,
     "BrowserHelpFile"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3PDFFileNameEdit>, "PDFFile"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3RTFFileNameEdit>, "RTFFile"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3MMHelpFileNameEdit>, "MMHFile"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3PDFTemplateFileNameEdit>,
     "PDFTemplateFile"},
    {"string", "TCustomHMAction", &TCustomHMAction::ClassInfo, &NewEditor<THM3LogFileNameEdit>, "ErrorLogFile"},
};

// The settings page first, then the output pages in tab order; the 4+
// action adds the outputs of the later versions.
const TPageRow kHelpPages[] = {
    PageRow("THM3Action", &THM3Action::ClassInfo,
            &PageList<THM3SettingsFrame, THM3WinHelpOutputFrame, THM3HTMLHelpOutputFrame, THM3BrowserHelpOutputFrame,
                      THM3PDFOutputFrame, THM3MSHelp2OutputFrame, THM3ManualOutputFrame, THM3MMHelpOutputFrame>),
    PageRow("TLWHM4Action", &TLWHM4Action::ClassInfo,
            &PageList<THM3SettingsFrame, THM3WinHelpOutputFrame, THM3HTMLHelpOutputFrame, THM3BrowserHelpOutputFrame,
                      THM3PDFOutputFrame, THM3MSHelp2OutputFrame, THM3ManualOutputFrame, THM3MMHelpOutputFrame,
                      THM6EPubOuputFrame, THM7MobiOutputFrame, THM7DocxOutputFrame>),
    OptionPagesRow("TLWHM3Options", &OptionPageList<TLWHM3OptFrame>),
};

}  // namespace
}  // namespace lw

// The entry point takes the load context and hands it the tables above. C linkage keeps the
// exported name free of C++ mangling, so it can be found by its plain name.
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  // The names match the last argument of the two action rows.
  context.RegisterNamedTileIcon("HM3");
  context.RegisterNamedTileIcon("HM4");
  const bool designTime = context.IsDesignTime();
  // Runs in both modes, since builds need the actions and options even where there is no designer.
  RegisterActionSteps(context, designTime, kHelpActions);
  // Editors and pages are user interface, so outside the designer registration ends here.
  if (!designTime) return;
  RegisterEditorRows(context, kHelpEditors);
  RegisterPageRows(context, kHelpPages);
}
