/*
 * Builds the project XML and file-selection lines that the disc tests feed to lwrun, writes the
 * settings a run reads, and turns folders and images into maps that can be compared. A test first
 * writes aliases and recorders below "home"; RunActions then wraps the actions in a project, runs
 * it and keeps the result in last, which Printed searches. LimitTree is the single table of
 * difficult names, from which WriteLimitTree makes both the source files and the expected Joliet
 * tree.
 */
#include "PlugIns/CDBurner/LWCDBurnerRun.h"

#include "Support/ProjectXml.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace cdtest {

std::string Action(const std::string& id, const Properties& properties) {
  std::string xml = "<Action Id=\"" + id + "\">";
  for (const auto& [name, value] : properties) {
    // True only when the value begins with the tag. Escaping such a list would turn its item tags
    // into plain text.
    bool list = value.rfind("<Item>", 0) == 0;
    xml += "<Property Name=\"" + name + "\">" + (list ? value : lwtest::XmlEscape(value)) + "</Property>";
  }
  return xml + "</Action>\n";
}

// The seven fields are told apart by position, in the same order as in FolderLine; a file leaves
// the mask empty and both flags at NO.
std::string FileLine(const std::string& path, const std::string& destination) {
  return "\"FILE\",\"\",\"" + path + "\",\"\",\"NO\",\"" + destination + "\",\"NO\"";
}

std::string FolderLine(const std::string& path, const std::string& mask, bool recurse, const std::string& destination,
                       bool regExpr) {
  return "\"FOLDER\",\"\",\"" + path + "\",\"" + mask + "\",\"" + (recurse ? "YES" : "NO") + "\",\"" + destination +
         "\",\"" + (regExpr ? "YES" : "NO") + "\"";
}

std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  // Folders are passed over, so an empty one leaves no trace in the map. A missing folder throws.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).string()] = lwtest::ReadFile(entry.path());
  return files;
}

std::vector<std::string> Contents(const std::map<std::string, std::string>& files) {
  std::vector<std::string> contents;
  for (const auto& [path, content] : files) contents.push_back(content);
  // Without sorting the order would follow the paths; sorted contents can be compared even where
  // an image has changed the names.
  std::sort(contents.begin(), contents.end());
  return contents;
}

std::vector<TreeFile> LimitTree() {
  std::vector<TreeFile> files;
  auto same = [&](const std::string& path) { files.push_back({path, path}); };
  // Eleven folders deep, a file at every level.
  std::string deep;
  for (int level = 1; level <= 11; ++level) {
    deep += "L" + std::to_string(level) + "/";
    same(deep + "f" + std::to_string(level) + ".txt");
  }
  // Five nested folders of 58 characters: the Joliet paths pass 240.
  std::string longPath;
  // Each level adds 58 characters and a slash: level 4 gives 4 * 59 + 9 = 245 characters with its
  // file name, level 5 gives 304. These are entries 11 to 15, so an entry added before them would
  // shift the index the header names.
  for (int level = 1; level <= 5; ++level) {
    longPath += std::string(57, 'p') + std::to_string(level) + "/";
    same(longPath + "file" + std::to_string(level) + ".txt");
  }
  // Names of 64, 65 and 81 characters; two that are the same once shortened.
  same("names/" + std::string(60, 'a') + ".txt");
  // 61 + 4 = 65 characters is one too many, so the stem is cut to 60 and the extension kept.
  files.push_back({"names/" + std::string(61, 'b') + ".txt", "names/" + std::string(60, 'b') + ".txt"});
  files.push_back({"names/" + std::string(77, 'c') + ".txt", "names/" + std::string(60, 'c') + ".txt"});
  // Cut to 60, this stem would equal the one above. It gives up two more characters for "~1", and
  // 58 + 2 + 4 is again 64.
  files.push_back({"names/" + std::string(76, 'c') + "d.txt", "names/" + std::string(58, 'c') + "~1.txt"});
  // Lengths count UTF-16 characters.
  std::string umlauts, faces;
  for (int i = 0; i < 70; ++i) umlauts += "\u00fc";
  for (int i = 0; i < 40; ++i) faces += "\U0001F600";
  // substr counts bytes: an umlaut is one UTF-16 unit but two bytes in UTF-8, so 60 units are 120
  // bytes.
  files.push_back({"names/" + umlauts + ".txt", "names/" + umlauts.substr(0, 60 * 2) + ".txt"});
  // A face takes two UTF-16 units and four bytes, so the 60 units left for the stem hold 30 faces.
  files.push_back({"names/" + faces + ".txt", "names/" + faces.substr(0, 30 * 4) + ".txt"});
  // Names outside ASCII, one outside UCS-2.
  same("\u00dcn\u00efc\u00f8d\u00e9/Gr\u00f6\u00dfe \u00e4\u00f6\u00fc.txt");
  same("\u65e5\u672c\u8a9e/\u30d5\u30a1\u30a4\u30eb.txt");
  same("emoji \U0001F600.txt");
  // A name without an extension keeps it in Joliet (ISO 9660 needs the dot).
  same("names/Makefile");
  return files;
}

std::map<std::string, std::string> WriteLimitTree(lwtest::TempDir& dir, const std::string& folder) {
  std::map<std::string, std::string> joliet;
  for (const TreeFile& file : LimitTree()) {
    // The content names the source path, so two shortened names that were swapped in the image
    // would show up as a difference.
    dir.Write(folder + "/" + file.source, "content of " + file.source + "\n");
    joliet[file.joliet] = "content of " + file.source + "\n";
  }
  return joliet;
}

std::map<std::string, std::string> ExtractImage(const std::string& iso, const std::string& folder, bool iso9660Tree) {
  // The old folder goes first, or files of an earlier extraction would be counted too. xorriso
  // obeys its arguments in order, so the tree has to be chosen before -indev loads the image.
  Shell("rm -rf " + folder + " && xorriso -abort_on FATAL -local_charset UTF-8 " +
        (iso9660Tree ? "-read_fs ecma119 " : "") + "-indev " + iso + " -osirrox on -extract / " + folder);
  return FilesBelow(folder);
}

void CDBurnerRunTest::SetAliases(const std::vector<std::pair<std::string, std::string>>& aliases) {
  // Writes the whole Options.ini anew, pairing BurnerAlias0 with Burner0 and so on; other options
  // written there before are lost.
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
  // Each run replaces last, so Printed sees only the newest run.
  last = lwtest::RunProject(dir, project, dir / "home", {"--log-json", dir / "log.json"});
  return last;
}

bool CDBurnerRunTest::Printed(const std::string& tag, const std::string& text) const {
  return lwtest::PrintedLine(last.out, tag, text);
}

}  // namespace cdtest
