// The package's registration: the two help build actions and their options
// object, and in the designer their pages, option page and editors.
#include "Forms/LWFramePage.h"
#include "Host/Icons.h"
#include "Host/Registration.h"
#include "PlugIns/HelpAndManualPackage/HM3Action.h"
#include "PlugIns/HelpAndManualPackage/HM4Action.h"
#include "PlugIns/HelpAndManualPackage/HMEditors.h"
#include "PlugIns/HelpAndManualPackage/HMOptions.h"
#include "PlugIns/HelpAndManualPackage/HMOptionsFrame.h"
#include "PlugIns/HelpAndManualPackage/HMOutputPages.h"
#include "PlugIns/HelpAndManualPackage/HMSettingsFrame.h"

namespace lw {
namespace {

// The output pages both actions have, in tab order.
std::vector<TPropertyPageFactory> CommonOutputPages() {
  // RegisterDesigner copies these into both page lists, so a page for a format that only one
  // action builds belongs there and not here.
  return {PageFactory<THM3WinHelpOutputFrame>(),     PageFactory<THM3HTMLHelpOutputFrame>(),
          PageFactory<THM3BrowserHelpOutputFrame>(), PageFactory<THM3PDFOutputFrame>(),
          PageFactory<THM3MSHelp2OutputFrame>(),     PageFactory<THM3ManualOutputFrame>(),
          PageFactory<THM3MMHelpOutputFrame>()};
}

// Called by LWRegister at design time only, after both action classes and the options class have
// been registered.
void RegisterDesigner(IPackageLoadContext& context) {
  ICoreActionService& actions = context.ActionService();
  // Each action gets its own project editor because the two build different project types: ".hm3"
  // here, ".hmx" and its relatives below.
  actions.RegisterPropertyEditor("string", &THM3Action::ClassInfo(), EditorFactory<THM3ProjectFileNameEdit>(),
                                 "ProjectFile");
  actions.RegisterPropertyEditor("string", &TLWHM4Action::ClassInfo(), EditorFactory<THM4ProjectFileNameEdit>(),
                                 "ProjectFile");

  // The settings page first, then the output pages, kept as one list.
  std::vector<TPropertyPageFactory> hm3Pages = {PageFactory<THM3SettingsFrame>()};
  std::vector<TPropertyPageFactory> hm4Pages = {PageFactory<THM3SettingsFrame>()};
  for (auto& page : CommonOutputPages()) {
    hm3Pages.push_back(page);
    hm4Pages.push_back(page);
  }
  // Only TLWHM4Action writes EPUB, MOBI and DOCX blocks, so THM3Action does not get these pages.
  // They are added after the shared pages and so take the last tabs.
  hm4Pages.push_back(PageFactory<THM6EPubOuputFrame>());
  hm4Pages.push_back(PageFactory<THM7MobiOutputFrame>());
  hm4Pages.push_back(PageFactory<THM7DocxOutputFrame>());
  actions.RegisterPropertyPageClasses(THM3Action::ClassInfo(), hm3Pages);
  actions.RegisterPropertyPageClasses(TLWHM4Action::ClassInfo(), hm4Pages);

  // These properties are declared on the common base class, so one registration against it stands
  // for both actions. The last argument must spell the property as TCustomHMAction::ClassInfo
  // does, for example "MMHFile".
  const TClassInfo* base = &TCustomHMAction::ClassInfo();
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3WinHelpFileNameEdit>(), "WinHelpFile");
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3HTMLHelpFileNameEdit>(), "HTMLHelpFile");
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3MSHelp2FileNameEdit>(), "MSHelp2File");
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3BrowserHelpFileNameEdit>(), "BrowserHelpFile");
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3PDFFileNameEdit>(), "PDFFile");
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3RTFFileNameEdit>(), "RTFFile");
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3MMHelpFileNameEdit>(), "MMHFile");
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3PDFTemplateFileNameEdit>(), "PDFTemplateFile");
  actions.RegisterPropertyEditor("string", base, EditorFactory<THM3LogFileNameEdit>(), "ErrorLogFile");

  // The page is tied to the options by class name, taken from ClassInfo so that the two cannot
  // drift apart.
  context.OptionsRegistration().RegisterOptionPages(TLWHM3Options::ClassInfo().ClassName(),
                                                    {OptionPageFactory<TLWHM3OptFrame>()});
}

}  // namespace
}  // namespace lw

// The C linkage keeps the function's name free of C++ mangling, so it can be looked up as plain
// "LWRegister".
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  context.RegisterNamedTileIcon("HM3");
  context.RegisterNamedTileIcon("HM4");
  context.ActionService().RegisterActionClass("Help Compilers", THM3Action::ClassInfo(), "HM3");
  context.ActionService().RegisterActionClass("Help Compilers", TLWHM4Action::ClassInfo(), "HM4");
  // The factory makes a new options object at each call.
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TLWHM3Options>(); }, "HM3");
  // Outside the designer the actions and options are still registered, but no page or editor is.
  if (context.IsDesignTime()) RegisterDesigner(context);
}
