// The option page of the Help & Manual options: one browse edit per
// version's HelpMan.exe.
#pragma once

#include "Forms/LWToolLocationPages.h"

namespace lw {

class TLWHM3OptFrame : public TLWToolLocationPage {
 public:
  TLWHM3OptFrame();

  // The edit of a major version 3 to 9.
  TButtonEdit& LocationEdit(int version) { return Field(static_cast<size_t>(version - 3)); }
};

}  // namespace lw
