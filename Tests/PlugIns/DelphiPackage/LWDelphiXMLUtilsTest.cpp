// The typed node reads and updates the settings readers use, and documents
// written with their byte-order mark.

#include "Platform/Encoding.h"
#include "PlugIns/DelphiPackage/LWDelphiXMLUtils.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Checks the XPath helpers against one small project document that holds a number, a boolean, a
// number with a trailing letter, non-ASCII text, an empty element and a repeated element. Each
// test parses its own copy, so updates made in one cannot affect another. Reads fall back to the
// caller's default when no element matches, updates leave missing nodes missing, and writing puts
// the byte-order mark of the chosen encoding in front.
const char* const kProject =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Project><PropertyGroup Condition=\"Base\"><DCC_MapFile>3</DCC_MapFile><DCC_Hints>TRUE</DCC_Hints>"
    "<Count>12a</Count><DCC_Define>DEBUG;Ä</DCC_Define><Empty/></PropertyGroup>"
    "<Excluded><Package Name=\"a.bpl\">A</Package><Package Name=\"b.bpl\">B</Package></Excluded></Project>";

XmlDocumentPtr Load() {
  auto doc = NewXMLDocument();
  EXPECT_TRUE(doc->LoadXML(kProject));
  return doc;
}

TEST(DelphiXmlUtilsTest, TypedReadsOfTheFirstSelectedElement) {
  auto doc = Load();
  // GetXPath fills the two %s in order, first the condition and then the element name.
  const std::string group = "/Project/PropertyGroup[@Condition='%s']/%s";
  EXPECT_EQ(GetXPath(group, "Base", "DCC_MapFile"), "/Project/PropertyGroup[@Condition='Base']/DCC_MapFile");
  EXPECT_EQ(GetIntNodeValue(*doc, GetXPath(group, "Base", "DCC_MapFile"), -1), 3);
  EXPECT_EQ(GetIntNodeValue(*doc, GetXPath(group, "Base", "Count"), -1), -1);  // a letter after the digits
  EXPECT_EQ(GetIntNodeValue(*doc, GetXPath(group, "Release", "DCC_MapFile"), -1), -1);
  EXPECT_TRUE(GetBooleanNodeValue(*doc, GetXPath(group, "Base", "DCC_Hints"), false));
  // The default is true here, yet the result is false: an element that exists but holds other text
  // counts as false, and the default is kept for a missing element, as the next check shows.
  EXPECT_FALSE(GetBooleanNodeValue(*doc, GetXPath(group, "Base", "DCC_Define"), true));
  EXPECT_TRUE(GetBooleanNodeValue(*doc, GetXPath(group, "Base", "Missing"), true));
  EXPECT_EQ(GetStringNodeValue(*doc, GetXPath(group, "Base", "DCC_Define"), "-"), "DEBUG;Ä");
  // An empty element still exists, so its empty text is returned and not the default.
  EXPECT_EQ(GetStringNodeValue(*doc, GetXPath(group, "Base", "Empty"), "-"), "");
  // An attribute is no element: the default.
  EXPECT_EQ(GetStringNodeValue(*doc, "/Project/PropertyGroup/@Condition", "-"), "-");
  std::vector<std::string> packages;
  // Each entry joins the Name attribute and the element text with an equals sign, in document
  // order.
  GetStringListNodeValue(*doc, "/Project/Excluded/Package", packages);
  EXPECT_EQ(packages, (std::vector<std::string>{"a.bpl=A", "b.bpl=B"}));
  // A malformed path throws; it is not treated as a path that matches nothing.
  EXPECT_THROW(GetIntNodeValue(*doc, "/Project[", 0), XmlError);
}

TEST(DelphiXmlUtilsTest, UpdatesChangeExistingNodesOnly) {
  auto doc = Load();
  const std::string group = "/Project/PropertyGroup[@Condition='%s']/%s";
  UpdateIntNode(*doc, group, "Base", "DCC_MapFile", 0);
  // The flag before the value picks the notation: with true, the value false is written as 0; with
  // false, the value true is written as True.
  UpdateBoolNode(*doc, group, "Base", "DCC_Hints", true, false);
  UpdateBoolNode(*doc, group, "Base", "Empty", false, true);
  UpdateStringNode(*doc, group, "Base", "Missing", "x");
  const std::string xml = doc->SaveToString();
  EXPECT_NE(xml.find("<DCC_MapFile>0</DCC_MapFile><DCC_Hints>0</DCC_Hints>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Empty>True</Empty>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("Missing"), std::string::npos);
}

TEST(DelphiXmlUtilsTest, DocumentsAreWrittenWithTheirByteOrderMark) {
  lwtest::TempDir dir;
  auto doc = Load();
  WriteDocumentToFile(*doc, dir / "a.dproj");
  const std::string utf8 = lwtest::ReadFile(dir / "a.dproj");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(utf8.rfind("\xEF\xBB\xBF<?xml", 0), 0u);

  WriteDocumentToFile(*doc, dir / "b.dproj", TEncoding::UTF16LE());
  auto reread = NewXMLDocument();
  ASSERT_TRUE(reread->LoadFromFile(dir / "b.dproj"));
  EXPECT_EQ(lwtest::ReadFile(dir / "b.dproj").rfind("\xFF\xFE", 0), 0u);
  EXPECT_EQ(GetStringNodeValue(*reread, "//DCC_Define", ""), "DEBUG;Ä");
  // The parent folder does not exist; the writer reports that as an XmlError and does not create
  // the folder.
  EXPECT_THROW(WriteDocumentToFile(*doc, dir / "missing/c.dproj"), XmlError);
}

}  // namespace
