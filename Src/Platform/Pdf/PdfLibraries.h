// Settings shared by the back end's uses of its libraries.
#pragma once

namespace lw {

// The font of text laid out without a font of its own (fontconfig picks
// the installed sans-serif face).
inline constexpr const char* kDefaultTextFont = "Sans 12";

// Poppler reports problems of the files it reads on standard error; the
// back end raises its own errors instead, so those reports are dropped.
void SilencePoppler();

}  // namespace lw
