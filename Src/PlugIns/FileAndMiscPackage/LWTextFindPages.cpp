// The pages of the Text Find / Replace action in tab order.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindBehaviourFrame.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindFrame.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindReplaceFrame.h"

namespace lw {

std::vector<TPropertyPageFactory> TLWTextFindActionPages() {
  return {PageFactory<TTextFindFrame>(), PageFactory<TTextFindReplaceFrame>(), PageFactory<TTextFindBehaviourFrame>()};
}

}  // namespace lw
