// A folder in which small projects of disc actions run through lwrun: the
// settings folder holds the burner aliases and the simulated recorders, and
// the run's log is read back.
#pragma once

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/Shell.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cdtest {

using Properties = std::vector<std::pair<std::string, std::string>>;

// One <Action> element; properties whose value starts with "<Item>" are
// written as they stand (lists), others escaped.
std::string Action(const std::string& id, const Properties& properties);
// A list property value: one <Item> per line.
using lwtest::Items;
// A file-selection line of a file, or of a folder with a wildcard mask.
std::string FileLine(const std::string& path, const std::string& destination = "\\");
std::string FolderLine(const std::string& path, const std::string& mask, bool recurse,
                       const std::string& destination = "\\", bool regExpr = false);

using lwtest::Shell;

// The files below a folder: path relative to it ("/" separated) to content.
std::map<std::string, std::string> FilesBelow(const std::string& folder);
// The contents of the files, sorted.
std::vector<std::string> Contents(const std::map<std::string, std::string>& files);

// A source tree at the limits of an image's trees: each file with the
// path its Joliet tree must hold it at (names longer than 64 characters
// are shortened). Index 15 is the file of the longest path.
struct TreeFile {
  std::string source;
  std::string joliet;
};
std::vector<TreeFile> LimitTree();
// Writes the tree below folder, each file with a content of its own;
// gives what the Joliet tree must hold (path to content).
std::map<std::string, std::string> WriteLimitTree(lwtest::TempDir& dir, const std::string& folder);
// The files of an image's ISO 9660 tree (readFs "ecma119") or of the tree
// xorriso reads by default (Joliet when there is one), extracted into
// folder by xorriso.
std::map<std::string, std::string> ExtractImage(const std::string& iso, const std::string& folder, bool iso9660Tree);

class CDBurnerRunTest : public ::testing::Test {
 protected:
  // Aliases of the options: alias and burner text.
  void SetAliases(const std::vector<std::pair<std::string, std::string>>& aliases);
  // The simulated recorder file's text.
  void SetRecorders(const std::string& ini);
  lwtest::LwrunResult RunActions(const std::string& actions, const std::string& fileSets = "");
  std::string Log() const { return lwtest::ReadFile(dir / "log.json"); }
  // The printed line "[tag] text" of the last run.
  bool Printed(const std::string& tag, const std::string& text) const;
  // isoinfo's listing of the Joliet names of an image.
  std::string JolietNames(const std::string& iso) const { return Shell("isoinfo -J -f -i " + iso); }

  lwtest::TempDir dir;
  lwtest::LwrunResult last;
};

}  // namespace cdtest
