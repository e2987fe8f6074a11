/*
 * Merges two PDF files into a third. Both inputs are expanded and must exist before the output
 * name is expanded, then the merge options are set, the documents merged and the result saved. An
 * exception on the way becomes an error message and a false result.
 */
#include "PlugIns/PdfPackage/LWPDFMergeAction.h"

#include "Platform/FileSystem.h"

namespace lw {

// Defined once, on the first call, with the base class's info as its parent.
const TClassInfo& TLWPDFMergeAction::ClassInfo() {
  using T = TLWPDFMergeAction;
  static const TClassInfo info =
      DefineClass<T>("TLWPDFMergeAction", "action.pdf.merge", &TLWPDFBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("PDFFile1", &T::PDFFile1);
        c.String("PDFFile2", &T::PDFFile2);
        c.String("OutputPDFFile", &T::OutputPDFFile);
        c.Boolean("IncludeOutlines", &T::IncludeOutlines);
        c.Boolean("IncludeFormFields", &T::IncludeFormFields);
        c.Boolean("RenameLikeNameFields", &T::RenameLikeNameFields);
      });
  return info;
}

std::string TLWPDFMergeAction::GetFormattedDescription() {
  return GetActionName() + " [ " + PDFFile1 + " + " + PDFFile2 + " => " + OutputPDFFile + " ]";
}

bool TLWPDFMergeAction::DoPDFOperation(TgtPDFDocument& document) {
  try {
    std::vector<std::string> files;
    // Each setting is paired with the caption used when it is expanded. The order of the pairs is
    // the order in which the files reach MergeDocs.
    const std::pair<const char*, const std::string*> inputs[] = {{"PDF File 1", &PDFFile1}, {"PDF File 2", &PDFFile2}};
    for (const auto& [caption, setting] : inputs) {
      std::string path;
      if (!TryExpandExpression(caption, *setting, path, true)) return false;
      if (!FileExists(path)) {
        SendMessage("PDF File not found: " + path, stError);
        return false;
      }
      files.push_back(path);
    }
    std::string output;
    if (!TryExpandExpression("Output PDF File", OutputPDFFile, output, true)) return false;
    // The three settings are joined as bits: outlines and form fields without renaming give
    // moIncludeOutlines | moIncludeFormFields, and no ticks give 0.
    unsigned options = 0;
    if (IncludeOutlines) options |= moIncludeOutlines;
    if (RenameLikeNameFields) options |= moRenameLikeNameFields;
    if (IncludeFormFields) options |= moIncludeFormFields;
    // Set before MergeDocs, so that the merge runs with these options.
    document.MergeOptions = options;
    document.MergeDocs(files);
    SendMessage("Merged documents", stSuccess);
    document.SaveToFile(output, false, false);
    return true;
  } catch (const std::exception& e) {
    SendMessage(std::string("Error merging PDF files: ") + e.what(), stError);
    return false;
  }
}

}  // namespace lw
