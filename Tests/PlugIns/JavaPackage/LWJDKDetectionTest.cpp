// The JDK list: its stored form, lookups and the default; the Ant location;
// seeding the list from the registry.

#include "PlugIns/JavaPackage/JavaFixture.h"

#include "PlugIns/JavaPackage/LWJDKDetection.h"
#include "Platform/IniFile.h"
#include "Platform/Registry.h"
#include "Support/SettingsSandbox.h"

namespace {

using javatest::JavaPackageTest;
using javatest::MemoryOptions;
using lw::TLWJDKOptions;

// Exercises the JDK list and the Ant location through an in-memory options store, and the
// detection that seeds the list from a registry file. The list tests save the host's list and load
// it into a fresh object, so what they compare has passed through the stored keys, which end in
// the entry's index from 0. The detection tests write a registry file in the sandbox, run the
// detection on an ini path and read the entries back from there.
TEST_F(JavaPackageTest, JdkListSurvivesASaveAndLoadInOrderWithEveryField) {
  AddJdk("JDK 17", "Oracle Javac 1.8", "/usr/lib/jvm/17", "/a.jar;/b.jar", true);
  AddJdk("Jikes box", "Jikes", "/opt/jikes", "");
  MemoryOptions store;
  Jdks().SaveOptions(store);
  EXPECT_EQ(store.values["Name1"], "Jikes box");
  EXPECT_EQ(store.values["Home0"], "/usr/lib/jvm/17");

  TLWJDKOptions loaded;
  loaded.LoadOptions(store);
  ASSERT_EQ(loaded.getJDKCount(), 2);
  auto first = loaded.getJDKInfo(0);
  EXPECT_EQ(first->getName(), "JDK 17");
  EXPECT_EQ(first->getJDKDir(), "/usr/lib/jvm/17");
  EXPECT_EQ(first->getClassPath(), "/a.jar;/b.jar");
  EXPECT_EQ(first->GetCompilerType(), "Oracle Javac 1.8");
  EXPECT_TRUE(first->GetIsDefault());
  EXPECT_EQ(loaded.getJDKInfo(1)->GetCompilerType(), "Jikes");
  EXPECT_FALSE(loaded.getJDKInfo(1)->GetIsDefault());
  // An index past the end or below zero gives null, not an exception.
  EXPECT_EQ(loaded.getJDKInfo(2), nullptr);
  EXPECT_EQ(loaded.getJDKInfo(-1), nullptr);
}

TEST_F(JavaPackageTest, ShorterListSavedOverALongerOneDoesNotBringDeletedDefinitionsBack) {
  AddJdk("one", "Sun Javac 1.6");
  AddJdk("two", "Sun Javac 1.6");
  AddJdk("three", "Sun Javac 1.6");
  MemoryOptions store;
  Jdks().SaveOptions(store);
  // The first save left Name0 to Name2 in the store and the second has only two entries to write.
  // Loading reads on until a name is missing, so a leftover Name2 would bring "three" back a
  // second time.
  Jdks().RemoveJDK(Jdks().getJDKInfo(1));
  Jdks().SaveOptions(store);
  TLWJDKOptions loaded;
  loaded.LoadOptions(store);
  std::vector<std::string> names;
  loaded.GetJDKList(names);
  EXPECT_EQ(names, (std::vector<std::string>{"one", "three"}));
}

TEST_F(JavaPackageTest, LoadingStopsAtTheFirstMissingName) {
  MemoryOptions store;
  // Index 2 has no name, so loading ends with a and b and does not reach d. Stored indexes must
  // therefore run without gaps.
  store.values = {{"Name0", "a"}, {"Name1", "b"}, {"Name3", "d"}};
  TLWJDKOptions loaded;
  loaded.LoadOptions(store);
  EXPECT_EQ(loaded.getJDKCount(), 2);
}

TEST_F(JavaPackageTest, DefaultFallsBackToTheFirstAndLookupsCompareNamesExactly) {
  EXPECT_EQ(Jdks().getDefaultJDK(), nullptr);
  auto a = AddJdk("JDK A", "Sun Javac 1.6");
  auto b = AddJdk("JDK B", "Sun Javac 1.6");
  // Cleared after the adds, so the check below shows that asking for the default is no change to
  // the list, even though the first entry then carries the mark.
  Jdks().SetModified(false);
  EXPECT_EQ(Jdks().getDefaultJDK(), a);
  EXPECT_TRUE(a->GetIsDefault());
  EXPECT_FALSE(Jdks().IsModified());
  Jdks().setDefaultJDK(b);
  EXPECT_FALSE(a->GetIsDefault());
  EXPECT_EQ(Jdks().getDefaultJDK(), b);
  EXPECT_EQ(Jdks().getJDKInfoByName("JDK B"), b);
  EXPECT_EQ(Jdks().getJDKInfoByName("jdk b"), nullptr);
}

TEST_F(JavaPackageTest, AntLocationIsStoredAndMarksModifiedOnlyOnChange) {
  Ant().SetModified(false);
  // The location starts empty, so this sets an equal value and the flag must stay off.
  Ant().SetAntLocation("");
  EXPECT_FALSE(Ant().IsModified());
  Ant().SetAntLocation("/usr/bin/ant");
  EXPECT_TRUE(Ant().IsModified());
  MemoryOptions store;
  Ant().SaveOptions(store);
  lw::TLWAntOptions loaded;
  loaded.LoadOptions(store);
  EXPECT_EQ(loaded.GetAntLocation(), "/usr/bin/ant");
}

class JdkDetectionTest : public lwtest::SettingsSandboxTest {
 protected:
  void SeedRegistry(const std::string& keys) {
    // The keys are in .reg text form, where a backslash inside a quoted value is doubled: C:\\j142
    // in the file reads back as C:\j142.
    dir_.Write("registry/HKEY_LOCAL_MACHINE.reg", "Windows Registry Editor Version 5.00\r\n\r\n" + keys);
  }
  std::string Ini() const { return dir_ / "Options.ini"; }
  // The file is opened anew on each call, so the value comes from disk. The fallback text tells a
  // missing key from one stored empty.
  std::string Value(const std::string& key) const { return lw::TMemIniFile(Ini()).ReadString("JDK", key, "<none>"); }
};

// 1.5.0 has no JavaHome and is skipped without using up an index, so 1.4.2, 1.6.0 and 9 become
// entries 0, 1 and 2. CurrentVersion names 1.6.0, which makes entry 1 the default.
TEST_F(JdkDetectionTest, WritesOneEntryPerSubKeyWithAJavaHomeWithoutGaps) {
  SeedRegistry(
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit]\r\n\"CurrentVersion\"=\"1.6.0\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\1.4.2]\r\n\"JavaHome\"=\"C:\\\\j142\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\1.5.0]\r\n\"Other\"=\"x\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\1.6.0]\r\n\"JavaHome\"=\"C:\\\\j160\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\9]\r\n\"JavaHome\"=\"/opt/jdk9\"\r\n");
  EXPECT_EQ(lw::DetectInstalledJDKs(Ini()), 3);
  EXPECT_EQ(Value("Name0"), "JDK 1.4.2");
  EXPECT_EQ(Value("Home0"), "C:\\j142");
  EXPECT_EQ(Value("ClassPath0"), "C:\\j142/lib/tools.jar;C:\\j142/jre/lib/rt.jar");
  // The type takes the first two parts of the version, 1.4 from 1.4.2, while a plain 9 stays 9.
  EXPECT_EQ(Value("CompilerType0"), "Sun Javac 1.4");
  EXPECT_EQ(Value("IsDefault0"), "0");
  EXPECT_EQ(Value("Name1"), "JDK 1.6.0");
  EXPECT_EQ(Value("CompilerType1"), "Sun Javac 1.6");
  EXPECT_EQ(Value("IsDefault1"), "1");
  EXPECT_EQ(Value("CompilerType2"), "Sun Javac 9");
  EXPECT_EQ(Value("Name3"), "<none>");
}

TEST_F(JdkDetectionTest, LeavesAConfiguredListAlone) {
  SeedRegistry(
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\1.6.0]\r\n\"JavaHome\"=\"/opt/j160\"\r\n");
  // The registry does offer a JDK, so the count of 0 comes from the entry already in the ini file.
  dir_.Write("Options.ini", "[JDK]\r\nName0=Mine\r\nHome0=/opt/mine\r\n");
  EXPECT_EQ(lw::DetectInstalledJDKs(Ini()), 0);
  EXPECT_EQ(Value("Name0"), "Mine");
  EXPECT_EQ(Value("Home0"), "/opt/mine");
}

TEST_F(JdkDetectionTest, MissingKeyWritesNothing) {
  SeedRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n\"x\"=\"y\"\r\n");
  EXPECT_EQ(lw::DetectInstalledJDKs(Ini()), 0);
  // With nothing found the ini file must not even be created.
  EXPECT_FALSE(lwtest::PathExists(Ini()));
}

}  // namespace
