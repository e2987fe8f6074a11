// The pages of the Text Find / Replace action in tab order.

#include "LWFileClasses.h"
#include "LWTextFindBehaviourFrame.h"
#include "LWTextFindFrame.h"
#include "LWTextFindReplaceFrame.h"

namespace lw {

std::vector<TPropertyPageFactory> TLWTextFindActionPages() {
  return {[] { return std::make_unique<TTextFindFrame>(); }, [] { return std::make_unique<TTextFindReplaceFrame>(); },
          [] { return std::make_unique<TTextFindBehaviourFrame>(); }};
}

}  // namespace lw
