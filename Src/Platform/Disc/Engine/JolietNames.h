// Joliet names of at most 64 UTF-16 characters, extension included.
#pragma once

#include <cstddef>

typedef struct Iso_Dir IsoDir;

namespace lw::disc {

class TIsoMessageLog;

inline constexpr size_t kJolietNameLength = 64;

// Renames every item below folder whose name is longer than a Joliet name
// may be: the name is cut (a file keeps its extension) and, when a sibling
// has that name already, numbered ("~1", "~2", ...) until it is unique.
// libisofs would cut such a name to 64 characters before the extension's
// dot, one too many. Each rename is logged as a warning.
void ShortenJolietNames(IsoDir* folder, TIsoMessageLog& log);

}  // namespace lw::disc
