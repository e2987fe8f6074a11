/*
 * Connects the designer pages with the action and options classes they edit. The pages are handed
 * over as factories, not as finished frames.
 */
#include "PlugIns/JavaPackage/JavaPages.h"

#include "Forms/LWFramePage.h"
#include "PlugIns/JavaPackage/AntPages.h"
#include "PlugIns/JavaPackage/JavaCompilerPages.h"
#include "PlugIns/JavaPackage/JavaOptionPages.h"

namespace lw {

void RegisterJavaPages(IPackageLoadContext& context) {
  ICoreActionService& actions = context.ActionService();
  actions.RegisterPropertyPageClasses(TLWJavaCompilerAction::ClassInfo(),
                                      {PageFactory<TLWJavaCompFrame>(), PageFactory<TLWJavaCustFrame>()});
  // Option pages are keyed by the class name as text, whereas action pages take the class info
  // itself. The name is read from ClassInfo, so it cannot drift from the class.
  context.OptionsRegistration().RegisterOptionPages(TLWJDKOptions::ClassInfo().ClassName(),
                                                    {OptionPageFactory<TLWJDKOptFrame>()});
  context.OptionsRegistration().RegisterOptionPages(TLWAntOptions::ClassInfo().ClassName(),
                                                    {OptionPageFactory<TAntOptionsFrame>()});
  actions.RegisterPropertyPageClasses(TAntAction::ClassInfo(),
                                      {PageFactory<TAntFrame>(), PageFactory<TAntLogFrame>()});
}

}  // namespace lw
