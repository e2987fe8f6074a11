/*
 * Packs the four version parts into two 32-bit words, major and release in the high halves, for a
 * generated PE file's version resource.
 */
#include "PlugIns/DotNetFrameWork/TestToolsFixture.h"

#include "Support/PeFixture.h"

namespace dntest {

std::string PeWithFileVersion(uint16_t major, uint16_t minor, uint16_t release, uint16_t build) {
  const uint32_t ms = (static_cast<uint32_t>(major) << 16) | minor;
  const uint32_t ls = (static_cast<uint32_t>(release) << 16) | build;
  return lwtest::PeWithResource(
      lwtest::VersionBlock("VS_VERSION_INFO", 0, lwtest::FixedFileInfo(ms, ls, ms, 0), 52, ""));
}

}  // namespace dntest
