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

}  // namespace lw
