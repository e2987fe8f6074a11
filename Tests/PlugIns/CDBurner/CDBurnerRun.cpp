/*
 * Builds project XML and file-selection lines for disc actions and runs them through lwrun.
 * Aliases and recorders have to be written before RunActions, because they are files in the home
 * folder the run is given. The run's result stays in last for Printed, and its log in log.json for
 * Log.
 */
#include "CDBurnerRun.h"

#include "Support/ProjectXml.h"

#include <cstdio>

namespace cdtest {

std::string Action(const std::string& id, const Properties& properties) {
  std::string xml = "<Action Id=\"" + id + "\">";
  for (const auto& [name, value] : properties) {
    // Escaping a list would turn its <Item> tags into plain text.
    bool list = value.rfind("<Item>", 0) == 0;
    xml += "<Property Name=\"" + name + "\">" + (list ? value : lwtest::XmlEscape(value)) + "</Property>";
  }
  return xml + "</Action>\n";
}

// Has the same seven fields as a folder line, with an empty mask and NO for recursion and regular
// expression.
std::string FileLine(const std::string& path, const std::string& destination) {
  return "\"FILE\",\"\",\"" + path + "\",\"\",\"NO\",\"" + destination + "\",\"NO\"";
}

std::string FolderLine(const std::string& path, const std::string& mask, bool recurse, const std::string& destination,
                       bool regExpr) {
  return "\"FOLDER\",\"\",\"" + path + "\",\"" + mask + "\",\"" + (recurse ? "YES" : "NO") + "\",\"" + destination +
         "\",\"" + (regExpr ? "YES" : "NO") + "\"";
}

// Pairs are numbered from 0 without a gap, as loading stops at the first incomplete pair.
void CDBurnerRunTest::SetAliases(const std::vector<std::pair<std::string, std::string>>& aliases) {
  std::string ini = "[CDBurning]\r\n";
  for (size_t i = 0; i < aliases.size(); ++i)
    ini += "BurnerAlias" + std::to_string(i) + "=" + aliases[i].first + "\r\nBurner" + std::to_string(i) + "=" +
           aliases[i].second + "\r\n";
  dir.Write("home/Options.ini", ini);
}

void CDBurnerRunTest::SetRecorders(const std::string& ini) { dir.Write("home/SimulatedRecorders.ini", ini); }

lwtest::LwrunResult CDBurnerRunTest::RunActions(const std::string& actions, const std::string& fileSets) {
  const std::string project = "<Project><Variables></Variables><FileSets>" + fileSets + "</FileSets><Actions>" +
                              actions + "</Actions></Project>";
  last = lwtest::RunProject(dir, project, dir / "home", {"--log-json", dir / "log.json"});
  return last;
}

bool CDBurnerRunTest::Printed(const std::string& tag, const std::string& text) const {
  return lwtest::PrintedLine(last.out, tag, text);
}

}  // namespace cdtest
