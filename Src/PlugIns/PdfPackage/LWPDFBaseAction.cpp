/*
 * Runs a PDF operation on a fresh document and turns number text in the locale's form into a
 * double. Execute owns the document and lends it to DoPDFOperation by reference, so an operation
 * must not keep it after returning.
 */
#include "PlugIns/PdfPackage/LWPDFBaseAction.h"

#include "Platform/Locale.h"
#include "PlugIns/PdfPackage/LWPDFBackEnd.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace lw {

TLWPDFBaseAction::TLWPDFBaseAction() { SetCanTerminate(true); }

const TClassInfo& TLWPDFBaseAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TLWPDFBaseAction>("TLWPDFBaseAction", "", &TLWAction::ClassInfo(), [](auto&) {});
  return info;
}

bool TLWPDFBaseAction::Execute() {
  // Declared before the document is made, so its destructor clears document_ on every way out,
  // including an exception.
  struct Release {
    std::unique_ptr<TgtPDFDocument>& document;
    ~Release() { document.reset(); }
  } release{document_};
  document_ = PdfBackEnd().NewDocument();
  document_->ShowSetupDialog = false;
  document_->OpenAfterSave = false;
  return DoPDFOperation(*document_);
}

// Rewrites the text into the form strtod reads: with a comma as separator, " -1,5E3 " becomes
// "-1.5e3" and gives -1500. Grouping separators are refused. Use value only on true, because an
// overflow such as "1e999" writes to it and then returns false.
bool TryLocaleTextToFloat(const std::string& text, double& value) {
  const std::string& separator = FormatSettings().DecimalSeparator;
  std::string plain;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t end = text.size();
  while (end > i && text[end - 1] == ' ') --end;
  if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
  bool digits = false, point = false;
  while (i < end) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      plain += text[i++];
      digits = true;
    } else if (!point && !separator.empty() && text.compare(i, separator.size(), separator) == 0) {
      plain += '.';
      i += separator.size();
      point = true;
    } else if ((text[i] == 'e' || text[i] == 'E') && digits) {
      plain += 'e';
      ++i;
      if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
      bool exponent = false;
      while (i < end && std::isdigit(static_cast<unsigned char>(text[i]))) {
        plain += text[i++];
        exponent = true;
      }
      // An exponent needs at least one digit and must end the text, so "1e" and "1e5x" are
      // refused.
      if (!exponent || i != end) return false;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  char* stop = nullptr;
  value = std::strtod(plain.c_str(), &stop);
  return stop == plain.c_str() + plain.size() && std::isfinite(value);
}

}  // namespace lw
