/*
 * Takes small XML texts and temporary files through parsing, XPath selection, editing and saving,
 * and checks the node text or the serialised XML that results. A test gets its document from Load
 * or NewXMLDocument, and where the elements have a namespace it sets SelectionNamespaces before it
 * queries them with a prefix. Two kinds of failure are kept apart: a load returns false and fills
 * ParseError, while bad queries, edits and saves throw XmlError.
 */
#include "Platform/Xml.h"

#include <gtest/gtest.h>

#include "Support/TempDir.h"

namespace lw {
namespace {

// The layout is part of what is tested: Name stands on the ninth line, and the indentation and the
// comment must come back from a save. The first group has a Condition and the second has none, so
// each DCC_Define can be told by its group.
const char* kProject =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
    "  <PropertyGroup Condition=\"'$(Config)'=='Debug'\">\n"
    "    <DCC_Define>DEBUG</DCC_Define>\n"
    "  </PropertyGroup>\n"
    "  <PropertyGroup>\n"
    "    <DCC_Define>RELEASE</DCC_Define>\n"
    "    <!-- a comment -->\n"
    "    <Name>Caf\xC3\xA9</Name>\n"
    "  </PropertyGroup>\n"
    "</Project>\n";

// The prefix def need not occur in the document. XPath compares namespace URIs, so it only has to
// be bound to the URI that kProject declares as its default.
const char* kMsbuildNs = "xmlns:def='http://schemas.microsoft.com/developer/msbuild/2003'";

// A failed parse is reported with its reason and the document is still returned. ASSERT_TRUE
// cannot be used here, as it needs a function that returns void.
XmlDocumentPtr Load(const std::string& text) {
  XmlDocumentPtr doc = NewXMLDocument();
  EXPECT_TRUE(doc->LoadXML(text)) << doc->ParseError().Reason;
  return doc;
}

TEST(Xml, XPathWithSelectionNamespaces) {
  XmlDocumentPtr doc = Load(kProject);
  // Elements in a default namespace are not found without a prefix.
  EXPECT_TRUE(doc->SelectNodes("/Project/PropertyGroup").empty());
  doc->SetProperty("SelectionLanguage", "XPath");
  doc->SetProperty("SelectionNamespaces", kMsbuildNs);
  XmlNodeList groups = doc->SelectNodes("/def:Project/def:PropertyGroup");
  ASSERT_EQ(groups.size(), 2u);
  // An absent attribute is an empty optional, not an empty string; value_or makes a missing one
  // fail the comparison.
  EXPECT_EQ(groups[0].GetAttribute("Condition").value_or(""), "'$(Config)'=='Debug'");
  EXPECT_FALSE(groups[1].GetAttribute("Condition").has_value());
  // Relative to a node, and the condition predicate.
  EXPECT_EQ(groups[1].SelectSingleNode("def:DCC_Define").Text(), "RELEASE");
  // Both groups hold a DCC_Define; the predicate leaves only the group with a Condition, hence
  // DEBUG and not RELEASE.
  EXPECT_EQ(doc->SelectSingleNode("//def:PropertyGroup[@Condition]/def:DCC_Define").Text(), "DEBUG");
  XmlNode name = doc->SelectSingleNode("//def:Name");
  EXPECT_EQ(name.Text(), "Caf\xC3\xA9");
  EXPECT_EQ(name.NodeName(), "Name");
  EXPECT_EQ(name.NamespaceURI(), "http://schemas.microsoft.com/developer/msbuild/2003");
  EXPECT_EQ(name.LineNumber(), 9);
  // A query that matches nothing gives a null node and does not throw.
  EXPECT_TRUE(doc->SelectSingleNode("//def:Missing").IsNull());
  EXPECT_EQ(doc->SelectNodes("//comment()").at(0).NodeType(), NODE_COMMENT);
}

TEST(Xml, XPathWithoutNamespaces) {
  XmlDocumentPtr doc = Load("<log><logentry revision=\"7\"><msg>fix</msg></logentry><logentry revision=\"8\"/></log>");
  XmlNodeList entries = doc->SelectNodes("//logentry");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].GetAttribute("revision").value_or(""), "8");
  EXPECT_EQ(doc->SelectSingleNode("//logentry[@revision='7']/msg").Text(), "fix");
  // Two attributes match, 7 and 8; the single form gives the first in document order.
  XmlNode attr = doc->SelectSingleNode("//logentry/@revision");
  EXPECT_EQ(attr.NodeType(), NODE_ATTRIBUTE);
  EXPECT_EQ(attr.Text(), "7");
  EXPECT_EQ(doc->DocumentElement().NodeName(), "log");
  EXPECT_EQ(doc->DocumentNode().NodeType(), NODE_DOCUMENT);
}

// Each query fails for its own reason: broken syntax, a prefix that was never declared, and an
// expression that yields a number where nodes are needed. The namespace list fails because its URI
// has no quotes.
TEST(Xml, BadXPathAndBadNamespaceListRaise) {
  XmlDocumentPtr doc = Load("<a/>");
  EXPECT_THROW(doc->SelectNodes("//a[@"), XmlError);
  EXPECT_THROW(doc->SelectNodes("//undeclared:a"), XmlError);
  EXPECT_THROW(doc->SelectNodes("count(//a)"), XmlError);
  EXPECT_THROW(doc->SetProperty("SelectionNamespaces", "xmlns:a=uri"), XmlError);
  EXPECT_THROW(doc->SetProperty("NoSuchProperty", "x"), XmlError);
  // A default-constructed node is null, and reading its text throws.
  EXPECT_THROW(XmlNode().Text(), XmlError);
}

TEST(Xml, ParseErrorGivesReasonLineAndSourceText) {
  XmlDocumentPtr doc = NewXMLDocument();
  EXPECT_FALSE(doc->LoadXML("<a>\n  <b>\n  </c>\n</a>"));
  EXPECT_EQ(doc->ParseError().Line, 3);
  EXPECT_NE(doc->ParseError().Reason.find("mismatch"), std::string::npos) << doc->ParseError().Reason;
  EXPECT_EQ(doc->ParseError().SrcText, "  </c>");
  EXPECT_TRUE(doc->DocumentElement().IsNull());

  // Empty text is a failed load with a reason, not an empty document.
  EXPECT_FALSE(doc->LoadXML(""));
  EXPECT_FALSE(doc->ParseError().Reason.empty());

  lwtest::TempDir dir;
  EXPECT_FALSE(doc->LoadFromFile(dir / "missing.xml"));
  EXPECT_NE(doc->ParseError().Reason.find("missing.xml"), std::string::npos);
}

TEST(Xml, ANamespaceNameTheWriterCannotGiveBackIsRefused) {
  // libxml2 writes a declaration's name without escaping "<", tabs or line
  // breaks: the saved document would not parse, or hold another name.
  XmlDocumentPtr doc = NewXMLDocument();
  // The character is written as a reference, so the text itself is well-formed; only the parsed
  // name holds a real "<", tab or line break.
  for (const char* text :
       {"<a xmlns=\"urn:x&lt;y\"/>", "<a>\n<b xmlns:p=\"urn:p&#9;q\"/></a>", "<a xmlns:p=\"urn:p&#10;q\"/>"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(doc->LoadXML(text));
    EXPECT_EQ(doc->ParseError().Reason,
              "a namespace name holds a character no URI may hold (\"<\", a tab or a line break)");
  }
  // The error is that of the last text in the loop, which has a single line.
  EXPECT_EQ(doc->ParseError().Line, 1);
  // A ">" and a quotation mark are accepted, because the name comes back unchanged after a save
  // and a second load.
  ASSERT_TRUE(doc->LoadXML("<a xmlns=\"urn:x&gt;&quot;y\"/>"));
  XmlDocumentPtr again = NewXMLDocument();
  ASSERT_TRUE(again->LoadXML(doc->SaveToString()));
  EXPECT_EQ(again->DocumentElement().NamespaceURI(), "urn:x>\"y");
}

TEST(Xml, ExternalEntitiesAreNotRead) {
  lwtest::TempDir dir;
  std::string secret = dir.Write("secret.txt", "TOPSECRET");
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]>\n<r>&x;</r>";
  XmlDocumentPtr doc = NewXMLDocument();
  // Refusing the text and loading it without the entity's content are both accepted. What must not
  // happen is that the file's content shows up in the node text or in the saved text.
  if (doc->LoadXML(text)) {
    EXPECT_EQ(doc->DocumentElement().Text().find("TOPSECRET"), std::string::npos);
    EXPECT_EQ(doc->SaveToString().find("TOPSECRET"), std::string::npos);
  }
}

TEST(Xml, SaveWithAndWithoutBom) {
  lwtest::TempDir dir;
  std::string source = dir.Write("p.dproj", kProject);
  XmlDocumentPtr doc = NewXMLDocument(true);
  ASSERT_TRUE(doc->LoadFromFile(source)) << doc->ParseError().Reason;
  doc->SetProperty("SelectionNamespaces", kMsbuildNs);
  doc->SelectSingleNode("//def:Name").SetText("a < b");

  doc->SaveToFile(dir / "plain.xml", false);
  doc->SaveToFile(dir / "bom.xml", true);
  std::string plain = lwtest::ReadFile(dir / "plain.xml");
  std::string bom = lwtest::ReadFile(dir / "bom.xml");
  // The declaration is written anew, so the encoding given as utf-8 comes back in capitals.
  // Searching backwards from position 0 is a test for the start of the text.
  EXPECT_EQ(plain.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project", 0), 0u) << plain;
  // The byte order mark is the only difference between the two files.
  EXPECT_EQ(bom, "\xEF\xBB\xBF" + plain);
  // Layout, comment and non-ASCII text survive; the new text is escaped.
  EXPECT_NE(plain.find("    <!-- a comment -->\n    <Name>a &lt; b</Name>\n"), std::string::npos) << plain;

  XmlDocumentPtr again = NewXMLDocument();
  ASSERT_TRUE(again->LoadFromFile(dir / "bom.xml"));
  again->SetProperty("SelectionNamespaces", kMsbuildNs);
  EXPECT_EQ(again->SelectSingleNode("//def:Name").Text(), "a < b");

  // A text without declaration is saved without one.
  EXPECT_EQ(Load("<a>\xC3\xA9</a>")->SaveToString(), "<a>\xC3\xA9</a>\n");
  // A save that cannot write throws, unlike a load, which returns false.
  EXPECT_THROW(doc->SaveToFile(dir / "no/such/folder/x.xml"), XmlError);
}

TEST(Xml, CreatedElementsInANamespace) {
  XmlDocumentPtr doc = Load(kProject);
  doc->SetProperty("SelectionNamespaces", kMsbuildNs);
  const std::string uri = "http://schemas.microsoft.com/developer/msbuild/2003";
  XmlNode group = doc->CreateNode(NODE_ELEMENT, "PropertyGroup", uri);
  XmlNode value = doc->CreateNode(NODE_ELEMENT, "Version", uri);
  group.AppendChild(value);
  value.SetText("1.2");
  group.SetAttribute("Condition", "x");
  // Until this call the group hangs outside the tree, and a query from the document would not find
  // it.
  doc->DocumentElement().AppendChild(group);
  EXPECT_EQ(doc->SelectSingleNode("/def:Project/def:PropertyGroup[@Condition='x']/def:Version").Text(), "1.2");
  // Declared once, on the document element only.
  EXPECT_EQ(group.Xml(), "<PropertyGroup Condition=\"x\"><Version>1.2</Version></PropertyGroup>");

  // A prefixed element in another namespace keeps its declaration.
  XmlNode other = doc->CreateNode(NODE_ELEMENT, "x:Item", "urn:other");
  // The new element goes in front of value and so becomes the group's first child.
  group.InsertBefore(other, value);
  EXPECT_EQ(group.FirstChild().Xml(), "<x:Item xmlns:x=\"urn:other\"/>");
  EXPECT_EQ(other.Prefix(), "x");
  EXPECT_EQ(other.LocalName(), "Item");
}

// Handles taken before an edit must stay usable after it, also when their node has left the tree
// or the caller has let go of the document.
TEST(Xml, TreeEditingKeepsHandlesValid) {
  XmlDocumentPtr doc = Load("<r><a k=\"1\" m=\"2\">x</a><b/></r>");
  XmlNode root = doc->DocumentElement();
  XmlNode a = root.FirstChild();
  XmlNode b = a.NextSibling();
  EXPECT_EQ(b.ParentNode(), root);

  XmlNodeList attrs = a.Attributes();
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0].NodeName(), "k");
  EXPECT_EQ(attrs[1].Xml(), "m=\"2\"");
  a.RemoveAttribute("k");
  // Removing an attribute that is not there does nothing.
  a.RemoveAttribute("absent");
  EXPECT_EQ(attrs[0].Text(), "1");  // removed, still readable
  a.SetAttribute("m", "3");
  EXPECT_EQ(a.GetAttribute("m").value_or(""), "3");

  // The handle is taken before its parent is removed, and its text must still be readable
  // afterwards.
  XmlNode text = a.FirstChild();
  root.RemoveChild(a);
  EXPECT_TRUE(a.ParentNode().IsNull());
  EXPECT_EQ(text.Text(), "x");
  // Appending a text node next to another text node must not merge it away.
  XmlNode t1 = doc->CreateTextNode("1");
  XmlNode t2 = doc->CreateTextNode("2");
  b.AppendChild(t1);
  b.AppendChild(t2);
  EXPECT_EQ(t2.Text(), "2");
  EXPECT_EQ(b.Text(), "12");
  root.InsertBefore(a, b);
  EXPECT_EQ(root.Xml(), "<r><a m=\"3\">x</a><b>12</b></r>");
  // Four refused edits: a node put under its own descendant, a second document element, the
  // removal of a node that is a child of b and not of root, and a node of another document.
  EXPECT_THROW(a.AppendChild(root), XmlError);
  EXPECT_THROW(doc->AppendChild(doc->CreateElement("second")), XmlError);
  EXPECT_THROW(root.RemoveChild(t1), XmlError);
  EXPECT_THROW(root.AppendChild(NewXMLDocument()->CreateElement("foreign")), XmlError);

  XmlDocumentPtr owner = text.OwnerDocument();
  EXPECT_EQ(owner, doc);
  // Handles outlive the caller's document pointer.
  XmlNode survivor = doc->CreateElement("lonely");
  // Both pointers have to go, since owner shares the document with doc; after that only node
  // handles are left to keep the tree alive.
  doc.reset();
  owner.reset();
  EXPECT_EQ(survivor.NodeName(), "lonely");
  // Empty text removes the two text nodes and leaves no empty one in their place.
  b.SetText("");
  EXPECT_FALSE(b.HasChildNodes());
}

TEST(Xml, NewDocumentBuiltFromScratch) {
  XmlDocumentPtr doc = NewXMLDocument();
  EXPECT_TRUE(doc->DocumentElement().IsNull());
  // AppendChild returns the node it added, which is the same node DocumentElement gives below.
  XmlNode root = doc->AppendChild(doc->CreateElement("root"));
  root.AppendChild(doc->CreateComment("c"));
  EXPECT_EQ(doc->SaveToString(), "<root><!--c--></root>\n");
  EXPECT_EQ(doc->DocumentElement(), root);
}

}  // namespace
}  // namespace lw
