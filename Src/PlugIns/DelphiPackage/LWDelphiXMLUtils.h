// Small helpers over XML documents that the project-settings readers and
// version-information filers use: typed reads of the first node an XPath
// selects, updates of existing nodes, and writing a document with a
// byte-order mark.
#pragma once

#include "Platform/Encoding.h"
#include "Platform/Xml.h"

#include <string>
#include <vector>

namespace lw {

// The format with a and b put in place of its first two "%s".
std::string GetXPath(const std::string& format, const std::string& a, const std::string& b);

// The text of the first node the XPath selects when it is an element,
// otherwise def. An integer that does not parse gives def; a Boolean is
// true for "1" or "true" in any case. A bad XPath raises XmlError.
int GetIntNodeValue(XmlDocument& doc, const std::string& xpath, int def);
bool GetBooleanNodeValue(XmlDocument& doc, const std::string& xpath, bool def);
std::string GetStringNodeValue(XmlDocument& doc, const std::string& xpath, const std::string& def);
// Adds "Name=text" for every element selected, Name being its attribute.
void GetStringListNodeValue(XmlDocument& doc, const std::string& xpath, std::vector<std::string>& list);

// Sets the text of the first node GetXPath(format, a, b) selects; a missing
// node is left alone. Booleans are "1"/"0" when numeric, else
// "True"/"False".
void UpdateIntNode(XmlDocument& doc, const std::string& format, const std::string& a, const std::string& b, int value);
void UpdateBoolNode(XmlDocument& doc, const std::string& format, const std::string& a, const std::string& b,
                    bool numeric, bool value);
void UpdateStringNode(XmlDocument& doc, const std::string& format, const std::string& a, const std::string& b,
                      const std::string& value);

// Writes the document in the encoding after its byte-order mark (UTF-8
// when none is given), replacing the file in one step. Raises XmlError.
void WriteDocumentToFile(const XmlDocument& doc, const std::string& fileName,
                         const TEncoding& encoding = TEncoding::UTF8());

// The namespace of MSBuild project files, and the declaration of its "def"
// prefix for XPath selections.
inline constexpr const char* kMSBuildNamespace = "http://schemas.microsoft.com/developer/msbuild/2003";
void SelectMSBuildNamespace(XmlDocument& doc);

// The typed value of an element's text: an integer that does not parse
// gives def, a Boolean is true for "1" or "true" in any case. An empty
// handle gives def.
int IntNodeText(const XmlNode& node, int def);
bool BooleanNodeText(const XmlNode& node, bool def);

// How a settings file was stored, so that a rewrite keeps it: the encoding
// its byte-order mark names (UTF-8 without one), whether it had the mark,
// whether its lines end in CR LF, and its XML declaration as written.
struct TXmlFileLayout {
  TEncoding encoding = TEncoding::UTF8();
  bool byteOrderMark = false;
  bool crlf = false;
  std::string declaration;  // "<?xml version="1.0" encoding="utf-8"?>"; empty when none
};
TXmlFileLayout DetectXmlFileLayout(const std::string& bytes);

// Loads a settings file and notes its layout. False with the parser's
// reason when the file cannot be read or is not well-formed.
bool LoadXmlSettingsFile(XmlDocument& doc, const std::string& fileName, TXmlFileLayout& layout, std::string& reason);

// Writes the document in that layout, replacing the file in one step, so a
// failed save leaves the old content. Raises XmlError with the reason.
void WriteDocumentToFile(const XmlDocument& doc, const std::string& fileName, const TXmlFileLayout& layout);

// Appends child as the last element of parent. When the parent's children
// are laid out one a line, the new element gets a line of its own with the
// indentation of its last element sibling (or one step deeper than the
// parent when it has none), so a rewritten file keeps its layout.
void AppendIndentedChild(XmlNode& parent, const XmlNode& child);

}  // namespace lw
