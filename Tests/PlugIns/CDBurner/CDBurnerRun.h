// A folder in which small projects of disc actions run through lwrun: the
// settings folder holds the burner aliases and the simulated recorders, and
// the run's log is read back.
#pragma once

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/Shell.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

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
