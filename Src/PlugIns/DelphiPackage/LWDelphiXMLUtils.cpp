#include "PlugIns/DelphiPackage/LWDelphiXMLUtils.h"

#include "Platform/AtomicFile.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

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
    at += value->size();
  }
  return result;
}

int GetIntNodeValue(XmlDocument& doc, const std::string& xpath, int def) {
  XmlNode node = FirstElement(doc, xpath);
  if (!node) return def;
  int64_t value = 0;
  if (!TryStrToInt64(node.Text(), value) || value < INT32_MIN || value > INT32_MAX) return def;
  return static_cast<int>(value);
}

bool GetBooleanNodeValue(XmlDocument& doc, const std::string& xpath, bool def) {
  XmlNode node = FirstElement(doc, xpath);
  if (!node) return def;
  const std::string text = LowerCase(node.Text());
  return text == "1" || text == "true";
}

std::string GetStringNodeValue(XmlDocument& doc, const std::string& xpath, const std::string& def) {
  XmlNode node = FirstElement(doc, xpath);
  return node ? node.Text() : def;
}

void GetStringListNodeValue(XmlDocument& doc, const std::string& xpath, std::vector<std::string>& list) {
  for (const XmlNode& node : doc.SelectNodes(xpath))
    if (node.NodeType() == NODE_ELEMENT) list.push_back(node.GetAttribute("Name").value_or("") + "=" + node.Text());
}

void UpdateStringNode(XmlDocument& doc, const std::string& format, const std::string& a, const std::string& b,
                      const std::string& value) {
  XmlNode node = doc.SelectSingleNode(GetXPath(format, a, b));
  if (node) node.SetText(value);
}

void UpdateIntNode(XmlDocument& doc, const std::string& format, const std::string& a, const std::string& b,
                   int value) {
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
  if (encoding.CodePage() != 65001 && text.rfind("<?xml", 0) == 0 && name != std::string::npos &&
      declarationEnd != std::string::npos && name < declarationEnd) {
    const int page = encoding.CodePage();
    text.replace(name, 16, "encoding=\"" + std::string(page == 1200 || page == 1201 ? "UTF-16" : encoding.Name()) + "\"");
  }
  const std::string bytes = encoding.Preamble() + EncodeText(text, encoding);
  std::string error;
  if (!ReplaceFileContents(fileName, bytes, &error)) throw XmlError("Cannot write " + fileName + ": " + error);
}

}  // namespace lw
