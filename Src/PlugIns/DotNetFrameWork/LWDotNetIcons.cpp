/*
 * Gives the host the images that the package's registration rows refer to by name. It has to run
 * before those rows are registered, and LWRegister calls it first, at design time and outside it.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetIcons.h"

#include "Host/Icons.h"
#include "Host/Registration.h"

namespace lw {

void RegisterDotNetIcons(IPackageLoadContext& context) {
  // Names in capitals: the host finds a registered name without regard to
  // case, so "DotfuscatorICON" finds DOTFUSCATORICON.
  static const char* const kIcons[] = {
      "ASPNETCOMPILER",
      "ASSEMBLYINFOPROPSET",
      "ASSEMBLYUPATER",
      "BDSPROJ",
      "CSHARP",
      "CSPROJ",
      "DEMEANORICON",
      "DOTFUSCATORICON",
      "DOTNETOPT",
      "EXTRACTKEY",
      "FXCOPICON",
      "GACINSTALL",
      "GACLIST",
      "GACUNINSTALL",
      "GENKEYPAIR",
      "INSTALLKEY",
      "JSHARP",
      "JSPROJ",
      "MAGEICON",
      "MSBUILDICON",
      "MSILASSEMBLER",
      "NANTICON",
      "NDOCICON",
      "NGENINSTALL",
      "NGENUNINSTALL",
      "NGENUPDATE",
      "NUNIT",
      "REGSVCS",
      "RESGEN",
      "RESIGNASS",
      "RUNAL",
      "RUNASPNETREGIIS",
      "RUNREGASM",
      "RUNSN",
      "RUNTLBEXPORT",
      "RUNTLBIMPORT",
      "SANDCASTLE",
      "SANDCASTLEBUILD",
      "SANDCASTLEMREF",
      "SANDCASTLEXSL",
      "SN",
      "VBDOTNET",
      "VBPROJ",
      "VERIFYSN",
      "XENOCODEICON",
  };
  // A name used by a row of the action table has to be in this list with the same spelling apart
  // from case; ASSEMBLYUPATER, for example, is written that way in both places.
  for (const char* name : kIcons) context.RegisterNamedTileIcon(name);
}

}  // namespace lw
