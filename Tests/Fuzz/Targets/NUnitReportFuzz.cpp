// The XML results files of NUnit 2 and 3 consoles, read into unit-test
// records as the NUnit actions do after a run: in the format the root
// names, and in each format as a configured runner reads it.
#include "FuzzSupport.h"
#include "Host/UnitTestRun.h"
#include "PlugIns/DotNetFrameWork/LWNUnitUtils.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = lwfuzz::Text(data, size);
  int64_t milliseconds = 0;
  lw::NUnitSecondsToMilliseconds(text, milliseconds);
  const std::string path = lwfuzz::WriteScratchFile("TestResult.xml", text);
  try {
    lw::CountUnitTestResults(lw::TNUnitUtils::LoadNUnitResultsFile(path));
  } catch (const std::runtime_error&) {
  }
  for (lw::TNUnitVersion version : {lw::Version26, lw::Version30}) {
    try {
      lw::CountUnitTestResults(lw::TNUnitUtils::LoadNUnitResultsFile(version, path, 0));
      lw::TNUnitUtils::LoadNUnitResultsFile(version, path, 45000.25);
    } catch (const std::runtime_error&) {
    }
  }
  return 0;
}
