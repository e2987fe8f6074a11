// The base of the PDF actions: a PDF document exists for the length of one
// run and is handed to the action's own operation.
#pragma once

#include "Host/Action.h"
#include "Platform/Pdf/PdfDocument.h"

#include <memory>

namespace lw {

class TLWPDFBaseAction : public TLWAction {
 public:
  TLWPDFBaseAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // Creates the document, runs DoPDFOperation on it and frees it again,
  // also when the operation raises.
  bool Execute() override;
  // The document of the run in progress; nullptr outside Execute.
  TgtPDFDocument* CurrentDocument() const { return document_.get(); }

 protected:
  virtual bool DoPDFOperation(TgtPDFDocument& document) = 0;

 private:
  std::unique_ptr<TgtPDFDocument> document_;
};

// A setting's expanded text as a number with the locale's decimal
// separator; false for text that is not a plain decimal number.
bool TryLocaleTextToFloat(const std::string& text, double& value);

}  // namespace lw
