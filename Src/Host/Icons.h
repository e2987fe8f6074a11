// The packages' icons: 16x16 PNG tiles (one colour with a darker border),
// so no package carries image files of its own. Named tiles are drawn when
// first asked for (RegisterNamedTileIcon).
#pragma once

#include <string>

namespace lw {

// A 16x16 RGBA PNG of one colour with a darker border.
std::string MakeTilePng(unsigned red, unsigned green, unsigned blue);
// A tile in a colour of its own for the name (the same name always gives
// the same colour).
std::string MakeNamedTilePng(const std::string& name);

}  // namespace lw
