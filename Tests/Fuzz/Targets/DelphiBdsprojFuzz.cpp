// .bdsproj files of Delphi 2005 and 2006 (XML), read and written as a build
// does.
#include "FuzzSupport.h"
#include "Targets/DelphiSettingsTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using V = lw::TCompilerVersion;
  lwfuzz::FuzzDelphiSettings(lwfuzz::Text(data, size), ".bdsproj", {{V::Delphi2006, "", ""}});
  return 0;
}
