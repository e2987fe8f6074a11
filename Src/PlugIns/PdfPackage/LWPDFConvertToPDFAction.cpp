/*
 * Converts an RTF file to a PDF file through an engine taken from the PDF back end. The settings
 * are expanded and the source is checked first, so a missing or unsupported file is reported
 * before an engine exists. Failures give an error message and a false result.
 */
#include "PlugIns/PdfPackage/LWPDFConvertToPDFAction.h"

#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "PlugIns/PdfPackage/LWPDFBackEnd.h"
#include "Platform/StrUtils.h"

namespace lw {

// The static is built on the first call and shared by later ones; asking for the base class's info
// here makes sure that it exists first.
const TClassInfo& TLWPDFConvertToPDFAction::ClassInfo() {
  using T = TLWPDFConvertToPDFAction;
  static const TClassInfo info = DefineClass<T>("TLWPDFConvertToPDFAction", "action.pdf.convert.to",
                                                &TLWPDFBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("OutputPDFFile", &T::OutputPDFFile);
                                                  c.String("SourceFile", &T::SourceFile);
                                                });
  return info;
}

std::string TLWPDFConvertToPDFAction::GetFormattedDescription() {
  return GetActionName() + " [ Convert " + SourceFile + " to " + OutputPDFFile + " ]";
}

// The document passed in is not used, as the engine writes the output file itself.
bool TLWPDFConvertToPDFAction::DoPDFOperation(TgtPDFDocument& /*document*/) {
  std::string output, source;
  if (!TryExpandExpression("PDF File", OutputPDFFile, output, true)) return false;
  if (!TryExpandExpression("Source File", SourceFile, source, true)) return false;
  if (!FileExists(source)) {
    SendMessage("Source File not found: " + source, stError);
    return false;
  }
  // The type is judged by the extension alone, in upper or lower case; the content is not looked
  // at here.
  if (!SameText(ExtractFileExt(source), ".RTF")) {
    SendMessage("Source type unknown: " + ExtractFileName(source), stError);
    return false;
  }
  try {
    {
      // The inner block destroys the engine before the pause below begins.
      std::unique_ptr<TgtRichTextEngine> engine = PdfBackEnd().NewPDFEngine();
      engine->Preferences.ShowSetupDialog = false;
      engine->Preferences.OpenAfterCreate = false;
      engine->Preferences.EmailAfterCreate = false;
      engine->FileName = output;
      engine->BeginDoc();
      engine->ExportRichText(source, 1, 1, 7, 8, 0, -1, 0xFFFFFF);
      SendMessage("Converted RTF file to PDF", stSuccess);
      engine->EndDoc();
    }
    Sleep(1000);
    return true;
  } catch (const std::exception& e) {
    SendMessage(std::string("Error converting to PDF: ") + e.what(), stError);
    return false;
  }
}

}  // namespace lw
