/*
 * Builds project XML from small text pieces and hands it to lwrun. The helpers return fragments
 * that nest: settings and scripts go into an action, and actions, property sets and variables go
 * into Run, which wraps them in one project. Values are escaped where a fragment is made, so the
 * outer steps join them as they are; escaping again there would spoil the markup.
 */
#include "PlugIns/DotNetFrameWork/InProcessRun.h"

namespace dotnettest {

std::string Setting(const std::string& name, const std::string& value) { return Prop(name, lwtest::XmlEscape(value)); }

// The settings are joined without a separator or a check, so one string may hold several settings
// or none.
std::string InProcessAction(const std::string& id, const std::vector<std::string>& settings, const std::string& inner) {
  std::string xml = "<Action Id=\"" + id + "\">";
  for (const std::string& setting : settings) xml += setting;
  return xml + inner + "</Action>\n";
}

// The lines are escaped one by one, because the <Item> tags around them must stay markup.
std::string ListProp(const std::string& name, const std::vector<std::string>& lines) {
  std::string items;
  for (const std::string& line : lines) items += "<Item>" + lwtest::XmlEscape(line) + "</Item>";
  return Prop(name, items);
}

std::string Script(const std::string& event, const std::string& text) {
  return "<Script Event=\"" + event + "\">" + lwtest::XmlEscape(text) + "</Script>";
}

std::string PropertySet(const std::string& name, const std::string& kind, const Properties& values) {
  std::string xml = "<PropertySet Name=\"" + lwtest::XmlEscape(name) + "\" Kind=\"" + lwtest::XmlEscape(kind) + "\">";
  for (const auto& [n, v] : values)
    xml += "<Value Name=\"" + lwtest::XmlEscape(n) + "\">" + lwtest::XmlEscape(v) + "</Value>";
  return xml + "</PropertySet>";
}

lwtest::LwrunResult InProcessProject::Run(const std::string& actions, const std::string& propertySets,
                                          const std::string& variables) {
  const std::string project = "<Project><Variables>" + variables + "</Variables><PropertySets>" + propertySets +
                              "</PropertySets><Actions>" + actions + "</Actions></Project>";
  return RunProjectText(project);
}

void InProcessProject::SeedRegistry(const std::string& root, const std::string& body) {
  dir.Write("home/registry/" + root + ".reg", body);
}

}  // namespace dotnettest
