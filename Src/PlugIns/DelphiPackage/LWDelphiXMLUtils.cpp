/*
 * Reads and updates single values in XML settings files and saves such files with little change to
 * their look. LoadXmlSettingsFile fills a TXmlFileLayout from the raw bytes before parsing, and
 * the caller hands that layout back to WriteDocumentToFile, which restores declaration, line ends,
 * encoding and mark in that order. The typed readers share FirstElement and fall back to the
 * caller's default, while the typed updates all end in UpdateStringNode. AppendIndentedChild adds
 * elements with plain LF breaks, which the layout writer turns into CR LF where the file had them.
 */
#include "PlugIns/DelphiPackage/LWDelphiXMLUtils.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// Looks at the first selected node alone: if that is an attribute or text, the result is an empty
// handle even when a later match is an element.
XmlNode FirstElement(XmlDocument& doc, const std::string& xpath) {
  XmlNode node = doc.SelectSingleNode(xpath);
  if (!node || node.NodeType() != NODE_ELEMENT) return XmlNode();
  return node;
}

}  // namespace

std::string GetXPath(const std::string& format, const std::string& a, const std::string& b) {
  std::string result = format;
  size_t at = 0;
  for (const std::string* value : {&a, &b}) {
    at = result.find("%s", at);
    if (at == std::string::npos) break;
    result.replace(at, 2, *value);
    // Skips the inserted value, so a "%s" inside it is not taken for the next placeholder. With
    // "/x/%s/%s", a = "p%s" and b = "q", the search resumes at 6 and the result is "/x/p%s/q".
    at += value->size();
  }
  return result;
}

int IntNodeText(const XmlNode& node, int def) {
  if (!node) return def;
  int64_t value = 0;
  // Parsing into 64 bits lets the range be checked before narrowing: 3000000000 parses, but
  // exceeds INT32_MAX and gives def.
  if (!TryStrToInt64(node.Text(), value) || value < INT32_MIN || value > INT32_MAX) return def;
  return static_cast<int>(value);
}

bool BooleanNodeText(const XmlNode& node, bool def) {
  if (!node) return def;
  const std::string text = LowerCase(node.Text());
  // The default covers a missing node only; a present node with other text, such as "yes", gives
  // false even when def is true.
  return text == "1" || text == "true";
}

int GetIntNodeValue(XmlDocument& doc, const std::string& xpath, int def) {
  return IntNodeText(FirstElement(doc, xpath), def);
}

bool GetBooleanNodeValue(XmlDocument& doc, const std::string& xpath, bool def) {
  return BooleanNodeText(FirstElement(doc, xpath), def);
}

std::string GetStringNodeValue(XmlDocument& doc, const std::string& xpath, const std::string& def) {
  XmlNode node = FirstElement(doc, xpath);
  return node ? node.Text() : def;
}

void GetStringListNodeValue(XmlDocument& doc, const std::string& xpath, std::vector<std::string>& list) {
  // Appends to what the list already holds. An element without the attribute yields "=text".
  for (const XmlNode& node : doc.SelectNodes(xpath))
    if (node.NodeType() == NODE_ELEMENT) list.push_back(node.GetAttribute("Name").value_or("") + "=" + node.Text());
}

void UpdateStringNode(XmlDocument& doc, const std::string& format, const std::string& a, const std::string& b,
                      const std::string& value) {
  // There is no element check here, unlike in the readers, so the path may also select another
  // kind of node, such as an attribute.
  XmlNode node = doc.SelectSingleNode(GetXPath(format, a, b));
  if (node) node.SetText(value);
}

void UpdateIntNode(XmlDocument& doc, const std::string& format, const std::string& a, const std::string& b, int value) {
  UpdateStringNode(doc, format, a, b, std::to_string(value));
}

void UpdateBoolNode(XmlDocument& doc, const std::string& format, const std::string& a, const std::string& b,
                    bool numeric, bool value) {
  UpdateStringNode(doc, format, a, b, numeric ? (value ? "1" : "0") : (value ? "True" : "False"));
}

void WriteDocumentToFile(const XmlDocument& doc, const std::string& fileName, const TEncoding& encoding) {
  std::string text = doc.SaveToString();
  // The declaration names the encoding the file is really written in.
  const size_t declarationEnd = text.find("?>");
  const size_t name = text.find("encoding=\"UTF-8\"");
  // Code page 65001 is UTF-8, which the serialized declaration already names. The position test
  // keeps a match in the document's body from being rewritten.
  if (encoding.CodePage() != 65001 && text.rfind("<?xml", 0) == 0 && name != std::string::npos &&
      declarationEnd != std::string::npos && name < declarationEnd) {
    const int page = encoding.CodePage();
    // 16 is the length of encoding="UTF-8" with its quotes. Both UTF-16 byte orders (1200 and
    // 1201) are named plain UTF-16, since the mark tells them apart.
    text.replace(name, 16,
                 "encoding=\"" + std::string(page == 1200 || page == 1201 ? "UTF-16" : encoding.Name()) + "\"");
  }
  const std::string bytes = encoding.Preamble() + EncodeText(text, encoding);
  std::string error;
  if (!ReplaceFileContents(fileName, bytes, &error)) throw XmlError("Cannot write " + fileName + ": " + error);
}

// XPath 1.0 has no default namespace, so elements of a project file match only when the query
// writes them with the "def" prefix.
void SelectMSBuildNamespace(XmlDocument& doc) {
  doc.SetProperty("SelectionLanguage", "XPath");
  doc.SetProperty("SelectionNamespaces", std::string("xmlns:def='") + kMSBuildNamespace + "'");
}

TXmlFileLayout DetectXmlFileLayout(const std::string& bytes) {
  TXmlFileLayout layout;
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
    layout.byteOrderMark = true;
  } else if (bytes.rfind("\xFF\xFE", 0) == 0) {
    layout.encoding = TEncoding::UTF16LE();
    layout.byteOrderMark = true;
  } else if (bytes.rfind("\xFE\xFF", 0) == 0) {
    layout.encoding = TEncoding::UTF16BE();
    layout.byteOrderMark = true;
  }
  // The first line break tells the file's line ends; in UTF-16 the CR
  // and LF code units sit next to each other with a zero byte between.
  const size_t lf = bytes.find('\n');
  if (lf != std::string::npos) {
    const bool wide = layout.encoding.GetKind() != TEncoding::Kind::Utf8;
    const size_t back = wide ? 2 : 1;
    // In UTF-16 the CR byte lies two bytes before the LF byte in either byte order, in UTF-8 one.
    // A file without a line break counts as LF, and in a mixed file the first break decides.
    layout.crlf = lf >= back && bytes[lf - back] == '\r';
  }
  // The encoding has a preamble even when the file had no mark, hence the factor 0. The 512 bytes
  // read next are an even number, so no UTF-16 code unit is cut in half.
  const size_t markSize = layout.encoding.Preamble().size() * (layout.byteOrderMark ? 1 : 0);
  const std::string head = DecodeText(std::string_view(bytes).substr(markSize, 512), layout.encoding);
  const size_t end = head.find("?>");
  if (head.rfind("<?xml", 0) == 0 && end != std::string::npos) layout.declaration = head.substr(0, end + 2);
  return layout;
}

namespace {

// Whether a declaration names the encoding a file is written in (or none).
bool DeclarationFits(const std::string& declaration, const TEncoding& encoding) {
  const size_t at = PosText("encoding=", declaration);
  if (at == std::string::npos) return true;
  // Ten characters skip "encoding=" and the opening quote. Six are enough for utf-16 but take in
  // the closing quote after utf-8, which is why that case compares a prefix.
  const std::string named = LowerCase(declaration.substr(at + 10, 6));
  const int page = encoding.CodePage();
  if (page == 1200 || page == 1201) return named == "utf-16";
  return named.rfind("utf-8", 0) == 0;
}

}  // namespace

bool LoadXmlSettingsFile(XmlDocument& doc, const std::string& fileName, TXmlFileLayout& layout, std::string& reason) {
  std::string bytes;
  if (!ReadFileBytes(NativePath(fileName), bytes, &reason)) return false;
  // The layout is set before parsing, so it is filled in even when the parser then rejects the
  // file; an unreadable file leaves it untouched.
  layout = DetectXmlFileLayout(bytes);
  // Loaded from the file, so that its mark or declaration names the
  // encoding the parser reads it in.
  if (doc.LoadFromFile(fileName)) return true;
  reason = doc.ParseError().Reason;
  return false;
}

void WriteDocumentToFile(const XmlDocument& doc, const std::string& fileName, const TXmlFileLayout& layout) {
  std::string text = doc.SaveToString();
  // The declaration as the file had it, where it names what is written.
  const size_t declarationEnd = text.find("?>");
  if (!layout.declaration.empty() && text.rfind("<?xml", 0) == 0 && declarationEnd != std::string::npos &&
      DeclarationFits(layout.declaration, layout.encoding))
    text.replace(0, declarationEnd + 2, layout.declaration);
  if (layout.crlf) {
    std::string withCrLf;
    withCrLf.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
      // A CR is added only before an LF that lacks one, so existing pairs are not doubled:
      // "a\nb\r\nc" becomes "a\r\nb\r\nc".
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) withCrLf += '\r';
      withCrLf += text[i];
    }
    text.swap(withCrLf);
  }
  const int page = layout.encoding.CodePage();
  if (page == 1200 || page == 1201) {
    const size_t end = text.find("?>");
    const size_t name = text.find("encoding=\"UTF-8\"");
    // Applies when the serializer's own declaration was kept; a restored one that already names
    // UTF-16 has nothing to replace.
    if (text.rfind("<?xml", 0) == 0 && name != std::string::npos && end != std::string::npos && name < end)
      text.replace(name, 16, "encoding=\"UTF-16\"");
  }
  const std::string bytes =
      (layout.byteOrderMark ? layout.encoding.Preamble() : std::string()) + EncodeText(text, layout.encoding);
  std::string error;
  if (!ReplaceFileContents(NativePath(fileName), bytes, &error)) throw XmlError(error);
}

namespace {

bool IsLineBreakText(const XmlNode& node) {
  if (!node || node.NodeType() != NODE_TEXT) return false;
  const std::string text = node.Text();
  return Trim(text).empty() && text.find('\n') != std::string::npos;
}

// The blanks after the last line break of a whitespace text node.
std::string IndentOf(const XmlNode& whitespace) {
  const std::string text = whitespace.Text();
  return text.substr(text.rfind('\n') + 1);
}

// The indentation of an element that stands on a line of its own; empty
// when it does not.
std::string LineIndent(const XmlNode& element) {
  const XmlNode before = element.PreviousSibling();
  return IsLineBreakText(before) ? IndentOf(before) : std::string();
}

}  // namespace

void AppendIndentedChild(XmlNode& parent, const XmlNode& child) {
  XmlNode last;
  // Walks back from the end past text and comments to the last element child.
  for (XmlNode n = parent.LastChild(); n && !last; n = n.PreviousSibling())
    if (n.NodeType() == NODE_ELEMENT) last = n;
  std::string indent;
  if (last) {
    // Siblings that share a line show that the parent is not laid out one a line, so the child is
    // added without whitespace.
    if (!IsLineBreakText(last.PreviousSibling())) {
      parent.AppendChild(child);
      return;
    }
    indent = LineIndent(last);
  } else {
    if (!IsLineBreakText(parent.PreviousSibling())) {
      parent.AppendChild(child);
      return;
    }
    const std::string own = LineIndent(parent);
    const XmlNode grandParent = parent.ParentNode();
    const std::string outer =
        grandParent && grandParent.NodeType() == NODE_ELEMENT ? LineIndent(grandParent) : std::string();
    // One step is what the parent is indented beyond its own parent: 4 blanks against 2 gives a
    // step of 2 and a child indent of 6. Two blanks serve when the parent is not deeper.
    const std::string step = own.size() > outer.size() ? own.substr(outer.size()) : std::string("  ");
    indent = own + step;
  }
  auto doc = parent.OwnerDocument();
  const XmlNode closing = parent.LastChild();
  if (IsLineBreakText(closing) && !(closing == last)) {
    // The existing last break still indents the parent's end tag, so the new line and child go in
    // front of it.
    parent.InsertBefore(doc->CreateTextNode("\n" + indent), closing);
    parent.InsertBefore(child, closing);
    return;
  }
  parent.AppendChild(doc->CreateTextNode("\n" + indent));
  parent.AppendChild(child);
  // A parent without element children had no break before its end tag, so one is added at the
  // parent's own indent.
  if (!last) parent.AppendChild(doc->CreateTextNode("\n" + LineIndent(parent)));
}

}  // namespace lw
