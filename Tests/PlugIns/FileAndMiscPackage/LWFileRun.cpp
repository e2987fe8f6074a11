#include "LWFileRun.h"

#include <filesystem>

namespace lwtest {

namespace {
std::string XmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}
std::string JsonEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}
}  // namespace

std::string Action(const std::string& id, const std::vector<std::pair<std::string, std::string>>& props,
                   const std::string& children) {
  std::string xml = "<Action Id=\"" + id + "\">";
  for (const auto& [name, value] : props) xml += "<Property Name=\"" + name + "\">" + XmlEscape(value) + "</Property>";
  if (!children.empty()) xml += "<Actions>" + children + "</Actions>";
  return xml + "</Action>\n";
}

std::string Variable(const std::string& name, const std::string& type, const std::string& value) {
  return "<Variable Name=\"" + name + "\" Type=\"" + type + "\">" + XmlEscape(value) + "</Variable>";
}

LwrunResult LWFileProject::Run(const std::string& actions, const std::string& variables) {
  std::string path = dir.Write("build.lwproj", "<Project><Variables>" + variables + "</Variables><Actions>" + actions +
                                                   "</Actions></Project>");
  return RunLwrun({"--log-json", dir / "log.json", "--variables-json", dir / "vars.json", path}, dir.Path(),
                  dir / "home");
}

bool LWFileProject::Logged(const std::string& text, const std::string& tag) const {
  std::vector<std::string> parts = {"\"text\":\"" + JsonEscape(text) + "\""};
  if (!tag.empty()) parts.push_back("\"tag\":\"" + tag + "\"");
  return !JsonLinesWith(Log(), parts).empty();
}

void LWFileProject::SeedRegistry(const std::string& root, const std::string& body) {
  dir.Write("home/registry/" + root + ".reg", "Windows Registry Editor Version 5.00\r\n\r\n" + body);
}

}  // namespace lwtest
