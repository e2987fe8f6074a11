/*
 * Converts a PDF into another format by drawing its pages one after another onto the canvas of an
 * export engine. DoPDFOperation expands the settings, loads the source into the document lent by
 * the base class and gets the engine for OutputType from NewExportEngine. Failures end in an error
 * message or a plain false result.
 */
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherAction.h"

#include "Platform/FileSystem.h"
#include "PlugIns/PdfPackage/LWPDFBackEnd.h"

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
  // Indexed by the enum's value, so the texts must keep the order of TPDFOutputType. A value
  // outside 0 to 9 gives "Unknown"; a new type needs both a text and a higher limit.
  static const char* const texts[] = {"Unknown", "HTML", "BMP", "EMF", "Excel", "JPEG", "RTF", "Text", "TIFF", "XHTML"};
  int index = static_cast<int>(type);
  return index >= 0 && index < 10 ? texts[index] : texts[0];
}

std::string TLWPDFConvertPDFToOtherAction::GetFormattedDescription() {
  return GetActionName() + " [ Converting " + SourcePDFFile + " to " + OutputTypeToText(OutputType) + " => " +
         OutputFile + " ]";
}

// The caller owns the engine. otUnknown and values without a case give nullptr, which must be
// tested before use.
std::unique_ptr<TgtCustomDocumentEngine> NewExportEngine(TPDFOutputType type) {
  const IPdfBackEnd& backEnd = PdfBackEnd();
  switch (type) {
    case otHTML: return backEnd.NewEngine(TgtEngineKind::HTML);
    case otBMP: return backEnd.NewBMPEngine(pf32bit);
    case otEMF: return backEnd.NewEngine(TgtEngineKind::EMF);
    case otExcel: return backEnd.NewEngine(TgtEngineKind::Excel);
    case otJPEG: return backEnd.NewEngine(TgtEngineKind::JPEG);
    case otRTF: return backEnd.NewEngine(TgtEngineKind::RTF);
    case otText: return backEnd.NewEngine(TgtEngineKind::Text);
    case otTIFF: return backEnd.NewTIFFEngine(tcLZW, true);
    case otXHTML: return backEnd.NewEngine(TgtEngineKind::XHTML);
    default: return nullptr;
  }
}

bool TLWPDFConvertPDFToOtherAction::DoPDFOperation(TgtPDFDocument& document) {
  std::string source, output;
  if (!TryExpandExpression("Source PDF File", SourcePDFFile, source, true)) return false;
  // The source is checked before the output expression is expanded, so a missing file ends the run
  // early.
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
    // The file name and preferences are set before BeginDoc starts the output; the two switches
    // keep the run free of dialogs and viewers.
    engine->FileName = output;
    engine->Preferences.ShowSetupDialog = false;
    engine->Preferences.OpenAfterCreate = false;
    engine->BeginDoc();
    const int pages = document.GetPageCount();
    // Pages count from 1. NewPage is called only between pages, since BeginDoc has already opened
    // the first: three pages need it after 1 and 2, and calling it after 3 would add an empty
    // page.
    for (int p = 1; p <= pages; ++p) {
      document.RenderToCanvas(p, engine->Canvas(), tpDefault, 0);
      if (p != pages) engine->NewPage();
    }
    SendMessage("Processed " + std::to_string(pages) + " pages", stSuccess);
    engine->EndDoc();
    document.Reset();
    return true;
  } catch (const std::exception& e) {
    // Turns exceptions from loading, rendering or the engine into a message and a failed result,
    // so they do not leave the action.
    SendMessage(std::string("Error converting: ") + e.what(), stError);
    return false;
  }
}

}  // namespace lw
