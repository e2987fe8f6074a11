/*
 * Builds a small project as XML text, runs it through lwrun in a temporary folder and reads the
 * outcome from the printed output and two JSON files. Run has to come first, because the variable
 * and progress readers open the files that its command line names. Property values given to Action
 * are escaped; ids, names, inner elements and the fragments given to Run go in as they stand.
 */
#include "LWFileCoreRun.h"

#include <sstream>

namespace lwfiletest {

std::string XmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // An XML parser turns a raw CR LF into a single LF, so the carriage return must travel as a
      // character reference.
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Action(const std::string& id, const std::vector<std::pair<std::string, std::string>>& properties,
                   const std::string& inner) {
  std::string xml = "<Action Id=\"" + id + "\">";
  for (const auto& [name, value] : properties)
    xml += "<Property Name=\"" + name + "\">" + XmlEscape(value) + "</Property>";
  return xml + inner + "</Action>\n";
}

lwtest::LwrunResult LWFileRunTest::Run(const std::string& actions, const std::string& variables,
                                       const std::string& fileSets) {
  const std::string project = "<Project><Variables>" + variables + "</Variables><FileSets>" + fileSets +
                              "</FileSets><Actions>" + actions + "</Actions></Project>";
  const std::string path = dir_.Write("build.lwproj", project);
  return lwtest::RunLwrun({"--log-json", dir_ / "log.json", "--variables-json", dir_ / "vars.json", path}, dir_.Path(),
                          dir_ / "home");
}

bool LWFileRunTest::Printed(const lwtest::LwrunResult& r, const std::string& tag, const std::string& text) const {
  std::istringstream in(r.out);
  const std::string wanted = "[" + tag + "] " + text;
  for (std::string line; std::getline(in, line);) {
    const size_t start = line.find_first_not_of(' ');
    // The indent is dropped and the rest must match in full, so a longer message with the same
    // beginning does not count.
    if (start != std::string::npos && line.substr(start) == wanted) return true;
  }
  return false;
}

std::string LWFileRunTest::Variable(const std::string& name) const {
  const std::string vars = lwtest::ReadFile(dir_ / "vars.json");
  const std::string key = "\"" + name + "\": ";
  const size_t at = vars.find(key);
  if (at == std::string::npos) return "<missing>";
  size_t start = at + key.size();
  if (vars[start] == '"') {
    std::string value;
    for (size_t i = start + 1; i < vars.size() && vars[i] != '"'; ++i) {
      if (vars[i] == '\\' && i + 1 < vars.size()) {
        ++i;
        // Turns \r and \n back into control characters; for an escaped quote or backslash the
        // character itself is kept.
        value += vars[i] == 'r' ? '\r' : vars[i] == 'n' ? '\n' : vars[i];
      } else {
        value += vars[i];
      }
    }
    return value;
  }
  // Numbers and true or false have no quotes and end at the next comma, brace or line end.
  const size_t end = vars.find_first_of(",}\n", start);
  return vars.substr(start, end - start);
}

std::vector<std::string> LWFileRunTest::ProgressPercents() const {
  std::vector<std::string> percents;
  const std::string log = lwtest::ReadFile(dir_ / "log.json");
  const std::string key = "\"percent\":";
  for (const std::string& line : lwtest::JsonLinesWith(log, {R"("type":"progress")"})) {
    const size_t at = line.find(key);
    if (at == std::string::npos) continue;
    const size_t start = at + key.size();
    // Takes the digits and sign after the key: "percent":50} gives 50.
    percents.push_back(line.substr(start, line.find_first_not_of("-0123456789", start) - start));
  }
  return percents;
}

}  // namespace lwfiletest
