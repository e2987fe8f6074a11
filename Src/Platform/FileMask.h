// Windows wildcard matching of file names.
#pragma once

#include <string_view>

namespace lw {

// True when name matches mask as Windows file searches match: "*" is any
// run of characters, "?" exactly one, letter case is ignored (Unicode
// case folding). A mask ending in ".*" also matches the name without the
// extension, so "*.*" matches every name, dotted or not; a mask ending in
// "." matches names without a dot ("*." gives the names without extension).
bool MatchesMask(std::string_view name, std::string_view mask);

// True when the mask contains "*" or "?".
bool HasWildcards(std::string_view mask);

}  // namespace lw
