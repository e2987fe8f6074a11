#include "PlugIns/PdfPackage/LWPDFBackEnd.h"

#include "Platform/BackEndLibrary.h"

namespace lw {

namespace {

// liblwpdf.so beside this package's own library file.
const IPdfBackEnd& OpenPdfBackEnd() {
  try {
    return OpenBackEnd<IPdfBackEnd>(reinterpret_cast<const void*>(&OpenPdfBackEnd), "liblwpdf.so", "LWPdfBackEnd",
                                    "the PDF back end");
  } catch (const std::runtime_error& e) {
    throw EPdfError(e.what());
  }
}

}  // namespace

// Kept until the process ends: the documents and engines it made may live
// as long.
const IPdfBackEnd& PdfBackEnd() {
  static const IPdfBackEnd& backEnd = OpenPdfBackEnd();
  return backEnd;
}

}  // namespace lw
