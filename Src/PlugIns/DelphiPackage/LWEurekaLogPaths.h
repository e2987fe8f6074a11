// Where EurekaLog 6, 7 and 8 are installed, found in the registry when the
// package starts, and where EurekaLog's command-line compiler for a
// release lies. Releases are numbered as EurekaLog numbers them (the
// release table's EurekaLog numbers).
#pragma once

#include <stdexcept>
#include <string>

namespace lw {

enum class TIDEPersonality { ipDelphi, ipCBuilder };

class EEurekaLogPathsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Looks for the three versions again (the package does this once at start).
void FindEurekaLogInstallations();
// Forgets them.
void ClearEurekaLogInstallations();

// Whether EurekaLog 6, 7 or 8 was found; false below 6; raises above 8.
bool ELExists(int version);
// Its folder with a trailing delimiter; empty below 6 or when missing;
// raises above 8.
std::string ELPath(int version);
// 8, else 7, else 6 as found; 8 when none is installed.
int GetHighestInstalledEurekalogVersion();
// The full name of the compiler of EurekaLog elVersion for the release
// ideVersion (EurekaLog's number) and personality; empty when none is found.
std::string ELCompiler(int elVersion, int ideVersion, TIDEPersonality personality);

}  // namespace lw
