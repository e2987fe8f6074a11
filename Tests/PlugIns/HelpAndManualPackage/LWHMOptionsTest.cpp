// The Help & Manual options: locations read from the store, empty ones
// looked up in the registry, and which of those mark the options modified.

#include "PlugIns/HelpAndManualPackage/LWHMOptions.h"
#include "Platform/Registry.h"
#include "Support/OptionsStore.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

using MemoryOptions = lwtest::TMemoryOptions;

class HMOptionsTest : public lwtest::SettingsSandboxTest {
 protected:
  void Seed(const std::string& keys) {
    dir_.Write("registry/HKEY_CURRENT_USER.reg", "Windows Registry Editor Version 5.00\r\n\r\n" + keys);
  }
};

TEST_F(HMOptionsTest, EmptyLocationsAreFoundInEachVersionsRegistryKey) {
  Seed(
      "[HKEY_CURRENT_USER\\Software\\EC\\Help&Manual3]\r\n\"AppPath\"=\"C:\\\\HM3\\\\HelpMan.exe\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\ECSOFTWARE\\Help & Manual 5]\r\n"
      "\"DefaultImageEditor\"=\"C:\\\\Program Files\\\\HM5\\\\Impict.exe\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\ECSOFTWARE\\Help & Manual 7]\r\n\"AppPath\"=\"C:\\\\wrong value\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\ECSOFTWARE\\Help+Manual 8]\r\n\"APP\"=\"/opt/hm8/HelpMan.exe\"\r\n");
  MemoryOptions store;
  TLWHM3Options options;
  options.LoadOptions(store);
  // clang-format off
  const std::vector<std::string> expected = {
      "C:\\HM3\\HelpMan.exe",                   // the value itself
      "",                                        // no key
      "C:\\Program Files\\HM5\\HelpMan.exe",     // beside the file the value names
      "",                                        // no key
      "",                                        // the key lacks the value
      "/opt/hm8/HelpMan.exe",
      "",
  };
  // clang-format on
  for (int version = 3; version <= 9; ++version) EXPECT_EQ(options.Location(version), expected[version - 3]) << version;

  // A stored location is never replaced by the registry's.
  store.values["HM5Location"] = "/stored/HelpMan.exe";
  TLWHM3Options stored;
  stored.LoadOptions(store);
  EXPECT_EQ(stored.GetHM5Location(), "/stored/HelpMan.exe");
  EXPECT_EQ(stored.GetHM3Location(), "C:\\HM3\\HelpMan.exe");
}

TEST_F(HMOptionsTest, OnlyAFoundLocationOfVersions3To6MarksTheOptionsModified) {
  Seed("");
  TLWHM3Options none;
  MemoryOptions empty;
  none.LoadOptions(empty);
  EXPECT_FALSE(none.IsModified());
  Seed(
      "[HKEY_CURRENT_USER\\Software\\ECSOFTWARE\\Help & Manual 6]\r\n"
      "\"DefaultImageEditor\"=\"/opt/hm6/editor\"\r\n");
  TLWHM3Options six;
  MemoryOptions store;
  six.LoadOptions(store);
  EXPECT_EQ(six.GetHM6Location(), "/opt/hm6/HelpMan.exe");
  EXPECT_TRUE(six.IsModified());

  Seed("[HKEY_CURRENT_USER\\Software\\ECSOFTWARE\\Help+Manual 9]\r\n\"APP\"=\"/opt/hm9/HelpMan.exe\"\r\n");
  TLWHM3Options nine;
  nine.LoadOptions(store);
  EXPECT_EQ(nine.GetHM9Location(), "/opt/hm9/HelpMan.exe");
  EXPECT_FALSE(nine.IsModified());

  // Saving writes all seven names; an unchanged value set again marks nothing.
  MemoryOptions saved;
  nine.SaveOptions(saved);
  EXPECT_EQ(saved.values.size(), 7u);
  EXPECT_EQ(saved.values["HM9Location"], "/opt/hm9/HelpMan.exe");
  nine.SetHM9Location("/opt/hm9/HelpMan.exe");
  EXPECT_FALSE(nine.IsModified());
  nine.SetHM9Location("/opt/HM9/HelpMan.exe");
  EXPECT_TRUE(nine.IsModified());
}

}  // namespace
