// RTF documents as the PDF package's conversion reads them: the document,
// its plain text and slices of it.
#include "FuzzSupport.h"
#include "Platform/Pdf/RtfReader.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lw::TRtfDocument document;
  try {
    document = lw::ReadRtf(lwfuzz::Text(data, size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  const std::string text = lw::RtfPlainText(document);
  lw::RtfPlainText(lw::SliceRtf(document, 0, -1));
  lw::RtfPlainText(lw::SliceRtf(document, 1, static_cast<int>(text.size() / 2)));
  lw::SliceRtf(document, static_cast<int>(text.size()), -1);
  return 0;
}
