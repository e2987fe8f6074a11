// Platform SDK files (.sdk, MSBuild XML) of the macOS and Linux targets.
#include "FuzzSupport.h"
#include "PlugIns/DelphiPackage/LWPlatformSDKSupport.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = lwfuzz::WriteScratchFile("Fuzz.sdk", lwfuzz::Text(data, size));
  try {
    auto sdk = lw::TPlatformSDK::LoadFromFile(path);
    sdk->GetName();
    sdk->GetFrameworkPaths();
    sdk->GetLibPaths();
    sdk->GetSystemRoot();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
