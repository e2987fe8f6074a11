// The target compilers the static analyser knows: 107 in a fixed order,
// each with the name the pages show and the code of its "/C" switch.
#pragma once

#include <string>
#include <vector>

namespace lw {

// An ordinal of the compiler list; the names of a few that the code uses.
enum TPALCompilerVersion : int {
  cvBP = 0,
  cvD7 = 7,
  cvD8 = 8,
  CXDXE3OSX = 23,
  CD11W32 = 96,
  CD11OSXARM64 = 106,
};

constexpr int kPALCompilerCount = 107;

bool IsValidPALCompiler(int ordinal);
// The member names in ordinal order (as project files store them).
const std::vector<std::string>& PALCompilerNames();
// The display names in ordinal order.
const std::vector<std::string>& PALCompilerDisplayNames();
// The code after "/" on the command line ("CD7" for Delphi 8 as well).
std::string PALCompilerSwitch(TPALCompilerVersion compiler);

}  // namespace lw
