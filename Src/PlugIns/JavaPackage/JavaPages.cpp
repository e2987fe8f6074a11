#include "PlugIns/JavaPackage/JavaPages.h"

#include "PlugIns/JavaPackage/AntPages.h"
#include "PlugIns/JavaPackage/JavaCompilerPages.h"
#include "PlugIns/JavaPackage/JavaOptionPages.h"

namespace lw {

namespace {

template <class Page>
std::unique_ptr<IPropertyPage> NewPropertyPage() {
  return std::make_unique<Page>();
}

template <class Page>
std::unique_ptr<ILWOptionPage> NewOptionPage() {
  return std::make_unique<Page>();
}

}  // namespace

void RegisterJavaPages(IPackageLoadContext& context) {
  ICoreActionService& actions = context.ActionService();
  actions.RegisterPropertyPageClasses(TLWJavaCompilerAction::ClassInfo(),
                                      {NewPropertyPage<TLWJavaCompFrame>, NewPropertyPage<TLWJavaCustFrame>});
  context.OptionsRegistration().RegisterOptionPages(TLWJDKOptions::ClassInfo().ClassName(),
                                                    {NewOptionPage<TLWJDKOptFrame>});
  context.OptionsRegistration().RegisterOptionPages(TLWAntOptions::ClassInfo().ClassName(),
                                                    {NewOptionPage<TAntOptionsFrame>});
  actions.RegisterPropertyPageClasses(TAntAction::ClassInfo(),
                                      {NewPropertyPage<TAntFrame>, NewPropertyPage<TAntLogFrame>});
}

}  // namespace lw
