// Project-group files (.bpg) of the older Delphi IDEs, as the group
// iterator reads them.
#include "FuzzSupport.h"
#include "PlugIns/DelphiPackage/LWDelphiGroupFile.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = lwfuzz::WriteScratchFile("group/Projects.bpg", lwfuzz::Text(data, size));
  try {
    lw::GetGroupItems(path);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
