/*
 * Draws HTML text on chosen pages of a PDF file and saves the result. File names, position and
 * page range are expanded and checked first, then the input is copied if a separate output is
 * wanted, and last the document is loaded, changed and saved. Each failure ends the run with
 * false.
 */
#include "PlugIns/PdfPackage/LWPDFEditAction.h"

#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"

#include <filesystem>

namespace lw {

// Built once, on the first call. Each setting is tied to its member here, and the position is held
// as text because it may be an expression.
const TClassInfo& TLWPDFEditAction::ClassInfo() {
  using T = TLWPDFEditAction;
  static const TClassInfo info =
      DefineClass<T>("TLWPDFEditAction", "action.pdf.edit", &TLWPDFBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("InputPDFFile", &T::InputPDFFile);
        c.String("OutputPDFFile", &T::OutputPDFFile);
        c.String("HTMLTextOut", &T::HTMLTextOut);
        c.String("TextOutX", &T::TextOutX);
        c.String("TextOutY", &T::TextOutY);
        c.String("PageRange", &T::PageRange);
        c.Boolean("EditInputFile", &T::EditInputFile);
      });
  return info;
}

std::string TLWPDFEditAction::GetFormattedDescription() {
  std::string text = GetActionName() + " [ Add text at " + TextOutX + "," + TextOutY + " to " + InputPDFFile;
  if (!EditInputFile) text += " => " + OutputPDFFile;
  return text + " ]";
}

namespace {

// True when both names lead to one existing file.
bool SameFile(const std::string& a, const std::string& b) {
  // The error code keeps equivalent from throwing; when the output does not exist yet the result
  // is simply false.
  std::error_code error;
  return std::filesystem::equivalent(NativePath(a), NativePath(b), error);
}

}  // namespace

bool TLWPDFEditAction::DoPDFOperation(TgtPDFDocument& document) {
  std::string input;
  if (!TryExpandExpression("Input PDF File", InputPDFFile, input, true)) return false;
  if (!FileExists(input)) {
    SendMessage("Input File not found: " + input, stError);
    return false;
  }
  // With EditInputFile set the output stays the input, and OutputPDFFile is not even expanded.
  std::string output = input;
  if (!EditInputFile && !TryExpandExpression("Output PDF File", OutputPDFFile, output, true)) return false;
  std::string xText, yText;
  // Both coordinates are settled before the copy below, so a bad one leaves the output file
  // untouched.
  double x = 0, y = 0;
  if (!TryExpandExpression("X Location", TextOutX, xText, true)) return false;
  if (!TryLocaleTextToFloat(xText, x)) {
    SendMessage("X location is not a valid integer: " + xText, stError);
    return false;
  }
  if (!TryExpandExpression("Y Location", TextOutY, yText, true)) return false;
  if (!TryLocaleTextToFloat(yText, y)) {
    SendMessage("Y location is not a valid integer: " + yText, stError);
    return false;
  }
  std::string pageRange;
  if (!TryExpandExpression("Page Range", PageRange, pageRange, false)) return false;
  // A range that expands to nothing means the first page.
  if (pageRange.empty()) pageRange = "1";
  // An output that names the input file itself needs no copy: the document
  // is read into memory and saved over it, as with EditInputFile.
  if (!EditInputFile && !SameFile(input, output) && !CopyFile(input, output, false)) {
    SendMessage("Error creating output file: " + output, stError);
    return false;
  }
  std::string html;
  if (!TryExpandExpression("HTML Text", HTMLTextOut, html, false)) return false;
  try {
    // Loading is from the input and not from the copy, so the save replaces what the copy put
    // there.
    document.LoadFromFile(input);
    document.TextOut(html, pageRange, x, y);
    document.SaveToFile(output, false, false);
    SendMessage("Added text to " + output, stSuccess);
    return true;
  } catch (const std::exception& e) {
    SendMessage(std::string("Error inserting text: ") + e.what(), stError);
    return false;
  }
}

}  // namespace lw
