/*
 * Composes project XML by joining strings, inner parts first, with Action wrapping the result.
 * Action, Items and Variable escape the values they are given; ids, names, inner text and the
 * values of Prop and Var go in unchanged.
 */
#include "Support/ProjectXml.h"

namespace lwtest {

std::string XmlEscape(const std::string& text) {
  std::string out;
  // One pass over the input keeps the ampersands it writes from being escaped again: < becomes
  // &lt; and not &amp;lt;.
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

// The result is already markup, so it belongs in Prop; as a property of Action it would be escaped
// a second time.
std::string Items(const std::vector<std::string>& lines) {
  std::string xml;
  for (const std::string& line : lines) xml += "<Item>" + XmlEscape(line) + "</Item>";
  return xml;
}

std::string Action(const std::string& id, const Properties& properties, const std::string& inner) {
  std::string xml = "<Action Id=\"" + id + "\">";
  for (const auto& [name, value] : properties)
    xml += "<Property Name=\"" + name + "\">" + XmlEscape(value) + "</Property>";
  return xml + inner + "</Action>\n";
}

std::string Children(const std::string& actions) { return actions.empty() ? "" : "<Actions>" + actions + "</Actions>"; }

std::string Prop(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\">" + value + "</Property>";
}

std::string Var(const std::string& name, const std::string& type, const std::string& value) {
  return "<Variable Name=\"" + name + "\" Type=\"" + type + "\">" + value + "</Variable>";
}

std::string Variable(const std::string& name, const std::string& type, const std::string& value) {
  return Var(name, type, XmlEscape(value));
}

}  // namespace lwtest
