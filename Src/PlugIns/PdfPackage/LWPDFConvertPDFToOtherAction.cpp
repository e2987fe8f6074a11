#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherAction.h"

#include "Platform/FileSystem.h"
#include "Platform/Pdf/PdfExport.h"

namespace lw {

const TClassInfo& TLWPDFConvertPDFToOtherAction::ClassInfo() {
  using T = TLWPDFConvertPDFToOtherAction;
  static const TClassInfo info = DefineClass<T>(
      "TLWPDFConvertPDFToOtherAction", "action.pdf.convert.from", &TLWPDFBaseAction::ClassInfo(),
      [](TClassBuilder<T>& c) {
        c.String("OutputFile", &T::OutputFile);
        c.String("SourcePDFFile", &T::SourcePDFFile);
        c.Enum("OutputType", &T::OutputType,
               {"otUnknown", "otHTML", "otBMP", "otEMF", "otExcel", "otJPEG", "otRTF", "otText", "otTIFF", "otXHTML"},
               otUnknown);
      });
  return info;
}

std::string TLWPDFConvertPDFToOtherAction::OutputTypeToText(TPDFOutputType type) const {
  static const char* const texts[] = {"Unknown", "HTML", "BMP",  "EMF",  "Excel",
                                      "JPEG",    "RTF",  "Text", "TIFF", "XHTML"};
  int index = static_cast<int>(type);
  return index >= 0 && index < 10 ? texts[index] : texts[0];
}

std::string TLWPDFConvertPDFToOtherAction::GetFormattedDescription() {
  return GetActionName() + " [ Converting " + SourcePDFFile + " to " + OutputTypeToText(OutputType) + " => " +
         OutputFile + " ]";
}

std::unique_ptr<TgtCustomDocumentEngine> NewExportEngine(TPDFOutputType type) {
  switch (type) {
    case otHTML: return std::make_unique<TgtHTMLEngine>();
    case otBMP: {
      auto engine = std::make_unique<TgtBMPEngine>();
      engine->PixelFormat = pf32bit;
      return engine;
    }
    case otEMF: return std::make_unique<TgtEMFEngine>();
    case otExcel: return std::make_unique<TgtExcelEngine>();
    case otJPEG: return std::make_unique<TgtJPEGEngine>();
    case otRTF: return std::make_unique<TgtRTFEngine>();
    case otText: return std::make_unique<TgtTextEngine>();
    case otTIFF: {
      auto engine = std::make_unique<TgtTIFFEngine>();
      engine->TIFFCompressionType = tcLZW;
      engine->MultiPage = true;
      return engine;
    }
    case otXHTML: return std::make_unique<TgtXHTMLEngine>();
    default: return nullptr;
  }
}

bool TLWPDFConvertPDFToOtherAction::DoPDFOperation(TgtPDFDocument& document) {
  std::string source, output;
  if (!TryExpandExpression("Source PDF File", SourcePDFFile, source, true)) return false;
  if (!FileExists(source)) {
    SendMessage("Source File not found: " + source, stError);
    return false;
  }
  if (!TryExpandExpression("Output File", OutputFile, output, true)) return false;
  try {
    document.LoadFromFile(source);
    if (OutputType != otUnknown) SendMessage("Converting to " + OutputTypeToText(OutputType));
    std::unique_ptr<TgtCustomDocumentEngine> engine = NewExportEngine(OutputType);
    if (!engine) {
      SendMessage("Unknown output type", stError);
      return false;
    }
    SendMessage("Output to " + output);
    engine->FileName = output;
    engine->Preferences.ShowSetupDialog = false;
    engine->Preferences.OpenAfterCreate = false;
    engine->BeginDoc();
    const int pages = document.GetPageCount();
    for (int p = 1; p <= pages; ++p) {
      document.RenderToCanvas(p, engine->Canvas(), tpDefault, 0);
      if (p != pages) engine->NewPage();
    }
    SendMessage("Processed " + std::to_string(pages) + " pages", stSuccess);
    engine->EndDoc();
    document.Reset();
    return true;
  } catch (const std::exception& e) {
    SendMessage(std::string("Error converting: ") + e.what(), stError);
    return false;
  }
}

}  // namespace lw
