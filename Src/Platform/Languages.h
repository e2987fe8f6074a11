// The languages the system knows, by Windows locale identifier (LCID), as
// the ICU locale data names them: what language pickers offer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

struct TLanguage {
  uint32_t lcid;     // 0x0409
  std::string name;  // "English (United States)"
};

// Every locale with an identifier of its own, once per identifier, in
// order of their names.
const std::vector<TLanguage>& KnownLanguages();

}  // namespace lw
