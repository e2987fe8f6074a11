// The pages of the Text Find / Replace action in tab order.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindBehaviourPages.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindSearchPages.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindReplacePages.h"

namespace lw {

std::vector<TPropertyPageFactory> TLWTextFindActionPages() {
  return {PageFactory<TTextFindFrame>(), PageFactory<TTextFindReplaceFrame>(), PageFactory<TTextFindBehaviourFrame>()};
}

}  // namespace lw
