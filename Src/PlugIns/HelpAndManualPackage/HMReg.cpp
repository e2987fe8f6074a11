// The package's registration: the two help build actions and their options
// object, and in the designer their pages, option page and editors.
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

template <class T>
TPropertyPageFactory Page() {
  return [] { return std::unique_ptr<IPropertyPage>(std::make_unique<T>()); };
}

template <class T>
TPropertyEditorFactory Editor() {
  return [] { return std::unique_ptr<IPropertyEditor>(std::make_unique<T>()); };
}

// The output pages both actions have, in tab order.
std::vector<TPropertyPageFactory> CommonOutputPages() {
  return {Page<THM3WinHelpOutputFrame>(), Page<THM3HTMLHelpOutputFrame>(), Page<THM3BrowserHelpOutputFrame>(),
          Page<THM3PDFOutputFrame>(),     Page<THM3MSHelp2OutputFrame>(),  Page<THM3ManualOutputFrame>(),
          Page<THM3MMHelpOutputFrame>()};
}

void RegisterDesigner(IPackageLoadContext& context) {
  ICoreActionService& actions = context.ActionService();
  actions.RegisterPropertyEditor("string", &THM3Action::ClassInfo(), Editor<THM3ProjectFileNameEdit>(),
                                 "ProjectFile");
  actions.RegisterPropertyEditor("string", &TLWHM4Action::ClassInfo(), Editor<THM4ProjectFileNameEdit>(),
                                 "ProjectFile");

  // The settings page first, then the output pages, kept as one list.
  std::vector<TPropertyPageFactory> hm3Pages = {Page<THM3SettingsFrame>()};
  std::vector<TPropertyPageFactory> hm4Pages = {Page<THM3SettingsFrame>()};
  for (auto& page : CommonOutputPages()) {
    hm3Pages.push_back(page);
    hm4Pages.push_back(page);
  }
  hm4Pages.push_back(Page<THM6EPubOuputFrame>());
  hm4Pages.push_back(Page<THM7MobiOutputFrame>());
  hm4Pages.push_back(Page<THM7DocxOutputFrame>());
  actions.RegisterPropertyPageClasses(THM3Action::ClassInfo(), hm3Pages);
  actions.RegisterPropertyPageClasses(TLWHM4Action::ClassInfo(), hm4Pages);

  const TClassInfo* base = &TCustomHMAction::ClassInfo();
  actions.RegisterPropertyEditor("string", base, Editor<THM3WinHelpFileNameEdit>(), "WinHelpFile");
  actions.RegisterPropertyEditor("string", base, Editor<THM3HTMLHelpFileNameEdit>(), "HTMLHelpFile");
  actions.RegisterPropertyEditor("string", base, Editor<THM3MSHelp2FileNameEdit>(), "MSHelp2File");
  actions.RegisterPropertyEditor("string", base, Editor<THM3BrowserHelpFileNameEdit>(), "BrowserHelpFile");
  actions.RegisterPropertyEditor("string", base, Editor<THM3PDFFileNameEdit>(), "PDFFile");
  actions.RegisterPropertyEditor("string", base, Editor<THM3RTFFileNameEdit>(), "RTFFile");
  actions.RegisterPropertyEditor("string", base, Editor<THM3MMHelpFileNameEdit>(), "MMHFile");
  actions.RegisterPropertyEditor("string", base, Editor<THM3PDFTemplateFileNameEdit>(), "PDFTemplateFile");
  actions.RegisterPropertyEditor("string", base, Editor<THM3LogFileNameEdit>(), "ErrorLogFile");

  context.OptionsRegistration().RegisterOptionPages(
      TLWHM3Options::ClassInfo().ClassName(),
      {[] { return std::unique_ptr<ILWOptionPage>(std::make_unique<TLWHM3OptFrame>()); }});
}

}  // namespace
}  // namespace lw

extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  context.RegisterIcon("HM3", MakeNamedTilePng("HM3"));
  context.RegisterIcon("HM4", MakeNamedTilePng("HM4"));
  context.ActionService().RegisterActionClass("Help Compilers", THM3Action::ClassInfo(), "HM3");
  context.ActionService().RegisterActionClass("Help Compilers", TLWHM4Action::ClassInfo(), "HM4");
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TLWHM3Options>(); }, "HM3");
  if (context.IsDesignTime()) RegisterDesigner(context);
}
