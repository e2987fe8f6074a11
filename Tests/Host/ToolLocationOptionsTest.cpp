/*
 * Checks how a table of tool rows gets its locations, from stored options first and from the
 * registry where nothing is stored. An options class built over two rows is loaded from an
 * in-memory store, while the registry is a .reg file written into the test's own folder. The
 * registry has to be seeded before LoadOptions, because that call does the lookup. The tests also
 * follow the modified flag: a registry find for the first row raises it, one for the second row
 * does not.
 */
#include "Host/ToolLocationOptions.h"

#include "Platform/Registry.h"
#include "Support/OptionsStore.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Two versions of a tool: the first found through its installer's file
// (the folder of the named file, then the tool), the second through a value
// that names the tool itself and is kept for the run only.
const TToolLocation kRows[] = {
    {.Name = "V1Location",
     .Key = "Software\\Maker\\Tool 1",
     .Value = "Editor",
     .Use = TRegistryLocation::FolderOfValue,
     .FileName = "tool.exe"},
    {.Name = "V2Location", .Key = "Software\\Maker\\Tool 2", .Value = "APP", .FoundMarksModified = false},
};

class TwoVersionOptions : public TLWToolLocationOptions {
 public:
  TwoVersionOptions() : TLWToolLocationOptions(kRows) {}
  std::string GetName() const override { return "Tool"; }
  std::string GetCategory() const override { return "Tools"; }
  std::string GetOptionKey() const override { return "Tool"; }
};

class ToolLocationOptionsTest : public lwtest::SettingsSandboxTest {
 protected:
  // The text has two layers of escaping: C++ halves the backslashes once and the .reg format once
  // more, so Editor is read as C:\Tool 1\bin\edit.exe.
  void SeedRegistry() {
    dir_.Write("registry/HKEY_CURRENT_USER.reg",
               "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\Software\\Maker\\Tool 1]\r\n\"Editor\"=\"C:\\\\Tool 1\\\\bin\\\\edit.exe\"\r\n\r\n"
               "[HKEY_CURRENT_USER\\Software\\Maker\\Tool 2]\r\n\"APP\"=\"C:\\\\Tool 2\\\\tool.exe\"\r\n");
  }
  lwtest::TMemoryOptions store_;
  TwoVersionOptions options_;
};

TEST_F(ToolLocationOptionsTest, EmptyLocationsAreFoundInTheRegistryAsEachRowSays) {
  SeedRegistry();
  options_.LoadOptions(store_);
  // Editor names edit.exe, but this row takes just its folder, C:\Tool 1\bin, and appends its own
  // FileName.
  EXPECT_EQ(options_.Location(0), "C:\\Tool 1\\bin\\tool.exe");
  EXPECT_EQ(options_.Location(1), "C:\\Tool 2\\tool.exe");
  EXPECT_TRUE(options_.IsModified()) << "the first row's find marks the options modified";

  // A fresh object, so no location found by the first load carries over.
  TwoVersionOptions stored;
  store_.values["V1Location"] = "/opt/tool1";
  stored.LoadOptions(store_);
  EXPECT_EQ(stored.Location(0), "/opt/tool1") << "a stored location is never replaced";
  EXPECT_EQ(stored.Location(1), "C:\\Tool 2\\tool.exe");

  TwoVersionOptions missing;
  RegistryStore::SetFolder(dir_ / "empty-registry");
  // The store still holds V1Location from the step above, which would fill row 0 without the
  // registry.
  store_.values.clear();
  missing.LoadOptions(store_);
  EXPECT_EQ(missing.Location(0), "") << "nothing in the registry leaves the location empty";
  EXPECT_EQ(missing.Location(1), "");
}

TEST_F(ToolLocationOptionsTest, AFindThatOnlyHoldsForTheRunLeavesTheOptionsUnmodified) {
  SeedRegistry();
  options_.SetLocation(0, "/opt/tool1");
  // Clears the flag the setter raised, so a set flag at the end could come only from the load. Row
  // 0 is stored, which leaves row 1 as the one registry find.
  options_.SetModified(false);
  store_.values["V1Location"] = "/opt/tool1";
  options_.LoadOptions(store_);
  EXPECT_EQ(options_.Location(1), "C:\\Tool 2\\tool.exe");
  EXPECT_FALSE(options_.IsModified());
}

TEST_F(ToolLocationOptionsTest, SaveWritesEveryRowUnderItsNameAndSettersMarkOnlyChanges) {
  options_.SetLocation(0, "/a");
  options_.SetModified(false);
  // The same value again is no change, so the cleared flag must stay clear.
  options_.SetLocation(0, "/a");
  EXPECT_FALSE(options_.IsModified());
  options_.SetLocation(1, "/b");
  EXPECT_TRUE(options_.IsModified());
  options_.SaveOptions(store_);
  EXPECT_EQ(store_.values, (std::map<std::string, std::string>{{"V1Location", "/a"}, {"V2Location", "/b"}}));
  EXPECT_THROW(options_.Location(2), std::out_of_range);
}

}  // namespace
}  // namespace lw
