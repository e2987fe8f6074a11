// The version resource of PE files (Platform/PeVersionInfo.h), as the
// version-information actions read an executable or library.
#include "FuzzSupport.h"

#include "Platform/PeVersionInfo.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = lwfuzz::WriteScratchFile("fuzz.exe", lwfuzz::Text(data, size));
  lw::TPeVersionInfo info;
  try {
    if (!lw::ReadPeVersionInfo(path, info)) return 0;
  } catch (const std::runtime_error&) {
    return 0;
  }
  info.FixedFileVersion();
  info.FixedProductVersion();
  std::string value;
  info.FindString("FileVersion", value);
  return 0;
}
