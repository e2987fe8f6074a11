// The XML reports of DUnit and DUnitX, read into unit-test records as the
// DUnit actions do after a run.
#include "FuzzSupport.h"
#include "Host/UnitTestRun.h"
#include "Platform/Xml.h"
#include "PlugIns/DelphiPackage/LWDUnitActions.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = lwfuzz::Text(data, size);
  lw::ReadDUnitSeconds(text);
  lw::XmlDocumentPtr report = lw::NewXMLDocument(true);
  if (!report->LoadXML(text)) return 0;
  try {
    lw::CountUnitTestResults(lw::ReadDUnitTestCases(*report, 45000.5));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
