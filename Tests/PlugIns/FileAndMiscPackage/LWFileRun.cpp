/*
 * Wraps XML fragments into a complete project, runs it, and then answers questions about the log
 * and the variables by plain text search instead of a JSON parser. The readers therefore depend on
 * the exact spacing of the output: none after the colon in log lines, one blank in the variables
 * text. A registry seed has to be written before the run that should find it.
 */
#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "Support/ProjectXml.h"

#include "Platform/StrUtils.h"

namespace lwfiletest {

lwtest::LwrunResult LWFileProject::Run(const std::string& actions, const std::string& variables,
                                       const std::string& fileSets) {
  // The fragments go in as they are, so callers must have escaped any special characters in them.
  const std::string project = "<Project><Variables>" + variables + "</Variables><FileSets>" + fileSets +
                              "</FileSets><Actions>" + actions + "</Actions></Project>";
  return RunProjectText(project);
}

size_t LWFileProject::Lines(const std::vector<std::string>& fragments) const {
  return lwtest::JsonLinesWith(Log(), fragments).size();
}

size_t LWFileProject::Tagged(const std::string& tag, const std::string& part) const {
  return Lines({"\"type\":\"message\"", "\"tag\":\"" + tag + "\"", part});
}

bool LWFileProject::VarIs(const std::string& name, const std::string& jsonValue) const {
  return Vars().find("\"" + name + "\": \"" + jsonValue + "\"") != std::string::npos;
}

bool LWFileProject::Printed(const lwtest::LwrunResult& r, const std::string& tag, const std::string& text) const {
  return lwtest::PrintedLine(r.out, tag, text);
}

std::string LWFileProject::Variable(const std::string& name) const {
  const std::string vars = Vars();
  const std::string key = "\"" + name + "\": ";
  const size_t at = vars.find(key);
  // A marker instead of an empty string, so that a variable that is absent differs from one that
  // is empty.
  if (at == std::string::npos) return "<missing>";
  size_t start = at + key.size();
  if (vars[start] == '"') {
    std::string value;
    for (size_t i = start + 1; i < vars.size() && vars[i] != '"'; ++i) {
      if (vars[i] == '\\' && i + 1 < vars.size()) {
        ++i;
        // Escaped quotes and backslashes stand for themselves; r and n become the control
        // characters.
        value += vars[i] == 'r' ? '\r' : vars[i] == 'n' ? '\n' : vars[i];
      } else {
        value += vars[i];
      }
    }
    return value;
  }
  // Numbers and other unquoted values end at the next comma, brace or line end.
  const size_t end = vars.find_first_of(",}\n", start);
  return vars.substr(start, end - start);
}

std::vector<std::string> LWFileProject::ProgressPercents() const {
  std::vector<std::string> percents;
  const std::string key = "\"percent\":";
  for (const std::string& line : lwtest::JsonLinesWith(Log(), {R"("type":"progress")"})) {
    const size_t at = line.find(key);
    if (at == std::string::npos) continue;
    const size_t start = at + key.size();
    // If the number ends the line, the search returns npos and substr clips the oversized count.
    percents.push_back(line.substr(start, line.find_first_not_of("-0123456789", start) - start));
  }
  return percents;
}

void LWFileProject::SeedRegistry(const std::string& root, const std::string& body) {
  dir.Write("home/registry/" + root + ".reg", "Windows Registry Editor Version 5.00\r\n\r\n" + body);
}

}  // namespace lwfiletest
