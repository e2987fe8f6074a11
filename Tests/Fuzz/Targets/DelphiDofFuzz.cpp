// .dof files of Delphi 3 to 7 (INI text), read and written as a build does.
#include "FuzzSupport.h"
#include "Targets/DelphiSettingsTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using V = lw::TCompilerVersion;
  lwfuzz::FuzzDelphiSettings(lwfuzz::Text(data, size), ".dof", {{V::Delphi7, "", ""}, {V::Delphi5, "", ""}});
  return 0;
}
