// What the package registers, the settings new actions start with, and the
// document the base class holds for one run only.

#include "Host/Host.h"
#include "Host/Registration.h"
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherAction.h"
#include "PlugIns/PdfPackage/LWPDFConvertToPDFAction.h"
#include "PlugIns/PdfPackage/LWPDFEditAction.h"
#include "PlugIns/PdfPackage/LWPDFMergeAction.h"

#include "Support/PackageRegistration.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace lw;

// Tests run against an in-memory THost, which SetUp makes the current host so that the messages of
// an action land in a log that Lines reads back by status tag. The test of registrations calls
// Register, which builds the package object in place; the others construct actions directly and do
// without it. Settings are assigned as plain fields, and results are read as log lines,
// description text or the action's current document.
class PdfPackageTest : public ::testing::Test {
 protected:
  void Register(bool designTime) { package_.emplace(designTime); }
  void SetUp() override { SetCurrentHost(&host_); }
  void TearDown() override {
    // The package is dropped here while host_ still exists. Left to the destructor it would go
    // after host_, because members are destroyed in reverse order of declaration.
    SetCurrentHost(nullptr);
    package_.reset();
  }
  std::vector<std::string> Lines(TStatusTag tag) { return host_.MemoryLog().Messages(tag); }

  std::optional<lwtest::TPackageRegistration> package_;
  THost host_;
};

TEST_F(PdfPackageTest, WithoutTheDesignerFourActionsAreRegisteredInOrderAndNoPage) {
  Register(false);
  const auto& r = TRegistrations::Instance();
  std::vector<std::string> ids, icons;
  for (const auto& a : r.actions) {
    EXPECT_EQ(a.category, "PDF");
    ids.push_back(a.actionClass->PersistenceId());
    icons.push_back(a.imageName);
    // The image name of an action is only a key, so an icon has to be registered under it as well.
    EXPECT_NE(r.FindIcon(a.imageName), nullptr) << a.imageName;
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"action.pdf.merge", "action.pdf.convert.to", "action.pdf.edit",
                                           "action.pdf.convert.from"}));
  EXPECT_EQ(icons, (std::vector<std::string>{"PDF_MERGE", "PDF_CONVERTTO", "PDF_EDIT", "PDF_CONVERT"}));
  EXPECT_TRUE(r.pages.empty());
}

TEST_F(PdfPackageTest, NewActionsFailInTheirFirstRequiredSettingAndWriteNothing) {
  struct Case {
    std::shared_ptr<TLWAction> action;
    std::string caption;
  } cases[] = {{std::make_shared<TLWPDFMergeAction>(), "PDF File 1"},
               {std::make_shared<TLWPDFConvertToPDFAction>(), "PDF File"},
               {std::make_shared<TLWPDFEditAction>(), "Input PDF File"},
               {std::make_shared<TLWPDFConvertPDFToOtherAction>(), "Source PDF File"}};
  for (const Case& c : cases) {
    // Without the clearing, errors of earlier cases would add up and the count of one below would
    // fail from the second case on.
    host_.MemoryLog().Clear();
    EXPECT_FALSE(c.action->Execute()) << c.caption;
    auto errors = Lines(stError);
    ASSERT_EQ(errors.size(), 1u) << c.caption;
    EXPECT_NE(errors[0].find(c.caption), std::string::npos) << errors[0];
    EXPECT_TRUE(Lines(stSuccess).empty());
  }
  EXPECT_EQ(TLWPDFConvertPDFToOtherAction().OutputType, otUnknown);
}

TEST_F(PdfPackageTest, DescriptionsShowTheSettingsUnexpanded) {
  TLWPDFMergeAction merge;
  merge.PDFFile1 = "%A%.pdf";
  merge.PDFFile2 = "b.pdf";
  merge.OutputPDFFile = "c.pdf";
  EXPECT_EQ(merge.GetFormattedDescription(), "PDF Merge Files [ %A%.pdf + b.pdf => c.pdf ]");
  TLWPDFEditAction edit;
  edit.TextOutX = "10";
  edit.TextOutY = "20";
  edit.InputPDFFile = "in.pdf";
  edit.OutputPDFFile = "out.pdf";
  EXPECT_EQ(edit.GetFormattedDescription(), "PDF Insert Text [ Add text at 10,20 to in.pdf => out.pdf ]");
  // OutputPDFFile stays set, yet the description drops it and names in.pdf alone.
  edit.EditInputFile = true;
  EXPECT_EQ(edit.GetFormattedDescription(), "PDF Insert Text [ Add text at 10,20 to in.pdf ]");
  TLWPDFConvertToPDFAction to;
  to.SourceFile = "a.rtf";
  to.OutputPDFFile = "a.pdf";
  EXPECT_EQ(to.GetFormattedDescription(), "Convert to PDF [ Convert a.rtf to a.pdf ]");
  TLWPDFConvertPDFToOtherAction from;
  from.SourcePDFFile = "a.pdf";
  from.OutputFile = "a.xls";
  from.OutputType = otExcel;
  EXPECT_EQ(from.GetFormattedDescription(), "Convert PDF [ Converting a.pdf to Excel => a.xls ]");
}

// An action whose document work raises something that is no run-time
// error: the exception reaches the caller, the document does not survive.
class ThrowingAction : public TLWPDFMergeAction {
 public:
  // Addresses of documents that are gone once Execute has ended. They are counted and never
  // dereferenced; a second document may get the address of the first, so comparing them would
  // prove nothing.
  std::vector<TgtPDFDocument*> seen;
  bool DoPDFOperation(TgtPDFDocument& document) override {
    seen.push_back(&document);
    EXPECT_EQ(CurrentDocument(), &document);
    EXPECT_FALSE(document.IsLoaded());
    // An int does not derive from std::exception, so a handler for that type lets it through to
    // the caller.
    throw 42;
  }
};

TEST_F(PdfPackageTest, AnExceptionFreesTheDocumentAndTheNextRunGetsAFreshOne) {
  ThrowingAction action;
  EXPECT_THROW(action.Execute(), int);
  EXPECT_EQ(action.CurrentDocument(), nullptr);
  EXPECT_THROW(action.Execute(), int);
  EXPECT_EQ(action.CurrentDocument(), nullptr);
  EXPECT_EQ(action.seen.size(), 2u);
}

TEST_F(PdfPackageTest, PositionsAreReadWithTheLocalesDecimalSeparator) {
  double v = 0;
  EXPECT_TRUE(TryLocaleTextToFloat("72.5", v));
  EXPECT_EQ(v, 72.5);
  EXPECT_TRUE(TryLocaleTextToFloat(" -3 ", v));
  EXPECT_EQ(v, -3);
  EXPECT_TRUE(TryLocaleTextToFloat("1e2", v));
  EXPECT_EQ(v, 100);
  // C's strtod accepts "0x10" and "inf", so a plain call to it would not pass these two cases.
  for (std::string bad : {"", "left", "1,5", "0x10", "inf", "1.2.3", "."})
    EXPECT_FALSE(TryLocaleTextToFloat(bad, v)) << bad;
}

}  // namespace
