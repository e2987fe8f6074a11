// The pages of the Text Find / Replace action in tab order.

#include "LWFileClasses.h"
#include "LWTextFindBehaviourFrame.h"
#include "LWTextFindFrame.h"
#include "LWTextFindReplaceFrame.h"

namespace lw {

std::vector<TPropertyPageFactory> TLWTextFindActionPages() {
  return {PageFactory<TTextFindFrame>(), PageFactory<TTextFindReplaceFrame>(), PageFactory<TTextFindBehaviourFrame>()};
}

}  // namespace lw
