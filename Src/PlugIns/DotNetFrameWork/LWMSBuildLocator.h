// Finds the program of an MSBuild version for 32-bit or 64-bit use:
// versions 2.0 to 4.0 in the framework folders of the host's framework
// service, 12.0 and 14.0 in the folder the registry records, 15.0 and
// later from an "MSBuild<n>Path" environment variable or inside a Visual
// Studio installation. Paths found (except those from the environment,
// read afresh each time) are kept for the life of the process. On this
// system mono's xbuild plays every version those ways do not find
// (LocateOrXBuild).
#pragma once

#include "Host/DotNetFrameworks.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTypes.h"

#include <string>

namespace lw {

class TMSBuildLocator {
 public:
  // The full path of the program, or empty when none is found.
  static std::string Locate(TLWDotNetArchitectureVer architecture, TMSBuildVersion version);
  // The program to run: what Locate finds, else mono's xbuild (the
  // msbuild.exe of mono's framework, when installed); empty for vUnknown or
  // when neither is there.
  static std::string LocateOrXBuild(TLWDotNetArchitectureVer architecture, TMSBuildVersion version);
  // True when the program is mono's xbuild (its file name is xbuild.exe,
  // without regard to case), which has a command line of its own.
  static bool IsXBuild(const std::string& program);
  // "v2.0" ... "v18.0"; empty for vUnknown.
  static std::string GetMSBuildVersionName(TMSBuildVersion version);
  // The version of exactly that name; any other text gives v4.
  static TMSBuildVersion GetMSBuildVersionFromName(const std::string& name);

  // Forgets the paths found so far (tests only: a process keeps them).
  static void ForgetFoundPaths();
};

}  // namespace lw
