/*
 * Exercises a registry that is kept as .reg text files, one named after each root key used here.
 * Tests place a file under registry/ or let the registry create it, open a key through TRegistry,
 * and then read, write, list or delete relative to that key or by a path with a leading backslash.
 * StoreText shows what reached the disk, so the checks cover both the object's answers and the
 * stored text. The last test has two processes write to one key at the same time.
 */
#include "Platform/Registry.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Support/SettingsSandbox.h"

namespace lw {
namespace {

class RegistryTest : public lwtest::SettingsSandboxTest {
 protected:
  // Tests change a copy in the sandbox, so the data file stays as it is for the next test.
  void Seed() {
    dir_.Write("registry/HKEY_CURRENT_USER.reg",
               lwtest::ReadFile(std::string(LW_TEST_DATA_DIR) + "/HKEY_CURRENT_USER.reg"));
  }
  std::string StoreText() const { return lwtest::ReadFile(dir_ / "registry/HKEY_CURRENT_USER.reg"); }
};

// Reads every value of the seeded key; used on the fixture and again on the
// file the registry wrote.
void ExpectSeededValues(const TRegistry& reg) {
  EXPECT_EQ(reg.ReadString(""), "Default value");
  // The lower-case name finds the value listed as InstallDir.
  EXPECT_EQ(reg.ReadString("installdir"), "C:\\Tools\\Quote\"d");
  EXPECT_EQ(reg.GetDataType("Expand"), rdExpandString);
  // ReadString returns the variable reference unexpanded.
  EXPECT_EQ(reg.ReadString("Expand"), "%ProgramFiles%\\Tool");
  EXPECT_EQ(reg.ReadInteger("Count"), 42);
  // The same 32 bits read as -1 when signed and as 0xFFFFFFFF when unsigned.
  EXPECT_EQ(reg.ReadInteger("AllOnes"), -1);
  EXPECT_EQ(reg.ReadCardinal("AllOnes"), 0xFFFFFFFFu);
  EXPECT_EQ(reg.ReadInt64("Big"), int64_t{1} << 32);
  EXPECT_EQ(reg.ReadBinaryData("Blob"), "\xDE\xAD\xBE\xEF");
  EXPECT_EQ(reg.ReadMultiString("Lines"), (std::vector<std::string>{"one", "two"}));
}

TEST_F(RegistryTest, SeededFileRoundTrip) {
  Seed();
  {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\SOFTWARE\\vendor\\tool"));
    ExpectSeededValues(reg);
    EXPECT_EQ(reg.GetValueNames(),
              (std::vector<std::string>{"", "AllOnes", "Big", "Blob", "Count", "Expand", "InstallDir", "Lines"}));
    EXPECT_TRUE(reg.HasSubKeys());
    EXPECT_TRUE(reg.KeyExists("Sub\\Deep"));  // relative to the open key
    // Writing through a key opened read-only throws and is not silently dropped.
    EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Vendor"));
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string>{"ALPHA", "Tool"}));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Elsewhere"));  // another root's section
  }
  {
    // A write rewrites the whole file; a fresh object reads it back.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Vendor\\Tool", false));
    reg.WriteString("Note", "line1\r\nline2");
    reg.WriteExpandString("Path2", "%HOME%\\bin");
    reg.WriteInt64("Neg", -2);
    reg.WriteBinaryData("Long", std::string(40, '\x01'));
    reg.WriteBool("On", true);
  }
  std::string text = StoreText();
  // A result of 0 from rfind with start position 0 means that the text begins with this string.
  EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("\"AllOnes\"=dword:ffffffff\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"InstallDir\"=\"C:\\\\Tools\\\\Quote\\\"d\"\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Note\"=hex(1):"), std::string::npos) << text;  // line breaks cannot be quoted
  EXPECT_NE(text.find(",\\\r\n  01,"), std::string::npos) << text;      // long hex wraps
  // The rewrite leaves out the section that belonged to another root.
  EXPECT_EQ(text.find("Elsewhere"), std::string::npos);

  dir_.Write("registry/HKEY_CURRENT_USER.reg", text);  // a new file: nothing cached applies
  TRegistry fresh;
  ASSERT_TRUE(fresh.OpenKeyReadOnly("\\Software\\Vendor\\Tool"));
  ExpectSeededValues(fresh);
  EXPECT_EQ(fresh.ReadString("Note"), "line1\r\nline2");
  EXPECT_EQ(fresh.ReadString("Path2"), "%HOME%\\bin");
  EXPECT_EQ(fresh.ReadInt64("Neg"), -2);
  EXPECT_EQ(fresh.ReadBinaryData("Long"), std::string(40, '\x01'));
  EXPECT_TRUE(fresh.ReadBool("On"));
}

TEST_F(RegistryTest, ReadErrors) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Software\\Test", true));
  reg.WriteString("s", "text");
  // A missing string reads as empty, but a missing number throws, because no number could stand
  // for "not there".
  EXPECT_EQ(reg.ReadString("missing"), "");
  EXPECT_THROW(reg.ReadInteger("missing"), ERegistryException);
  EXPECT_THROW(reg.ReadInteger("s"), ERegistryException);
  EXPECT_EQ(reg.GetDataType("missing"), rdUnknown);
  EXPECT_FALSE(reg.OpenKey("\\Software\\Nope", false));

  dir_.Write("registry/HKEY_LOCAL_MACHINE.reg",
             "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:xyz\n");
  // The 64-bit view flag leads to the same file as KEY_READ alone.
  TRegistry machine(KEY_READ | KEY_WOW64_64KEY);
  machine.SetRootKey(HKEY_LOCAL_MACHINE);
  try {
    machine.OpenKeyReadOnly("\\A");
    FAIL() << "no exception";
  } catch (const ERegistryException& e) {
    // The damaged value stands on the fourth line of the file, and opening the key already reports
    // it.
    EXPECT_NE(std::string(e.what()).find("HKEY_LOCAL_MACHINE.reg:4: bad dword"), std::string::npos) << e.what();
  }
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirSpelling) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\MyApp", true));
  reg.WriteInteger("Width", 10);
  // The second write replaces the number but keeps the spelling of the first.
  reg.WriteInteger("WIDTH", 20);
  EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"Width"});
  EXPECT_EQ(reg.ReadInteger("width"), 20);
  // The leading backslash starts each path at the root, so b, A and c become siblings and do not
  // nest in the key opened before.
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\MYAPP\\b", true));
  ASSERT_TRUE(reg.OpenKey("\\software\\myapp\\A", true));
  ASSERT_TRUE(reg.OpenKey("\\software\\myapp\\c", true));
  ASSERT_TRUE(reg.OpenKey("\\Software\\MyApp", false));
  EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string>{"A", "b", "c"}));
  // Existing parents keep their spelling even though the path that created A was in lower case.
  EXPECT_NE(StoreText().find("[HKEY_CURRENT_USER\\Software\\MyApp\\A]"), std::string::npos);
  EXPECT_TRUE(reg.DeleteValue("WIDTH"));
  EXPECT_FALSE(reg.ValueExists("Width"));
}

TEST_F(RegistryTest, DeleteKeyIsRecursive) {
  Seed();
  TRegistry reg;
  EXPECT_TRUE(reg.DeleteKey("\\software\\VENDOR\\tool"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Vendor\\Tool\\Sub\\Deep"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Vendor\\Tool"));
  EXPECT_TRUE(reg.KeyExists("\\Software\\Vendor\\ALPHA"));
  // Deleting a key that is already gone returns false and does not throw.
  EXPECT_FALSE(reg.DeleteKey("\\Software\\Vendor\\Tool"));
  EXPECT_EQ(StoreText().find("Deep"), std::string::npos);
}

// A key path of levels names "k" below Software.
std::string DeepPath(size_t levels) {
  std::string path = "Software";
  // Counting starts at 1 because Software is the first level: three levels give Software\k\k.
  for (size_t i = 1; i < levels; ++i) path += "\\k";
  return path;
}

TEST_F(RegistryTest, KeysDeeperThanWindowsAllowsAreRefusedOnReadAndNotCreated) {
  struct Case {
    size_t levels;
    bool refused;
  };
  // 512 is the deepest path accepted and 513 the first refused; 100000 must end in the same
  // exception and not exhaust the stack.
  for (const Case& c : {Case{512, false}, Case{513, true}, Case{100000, true}}) {
    dir_.Write("registry/HKEY_CURRENT_USER.reg",
               "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\Software]\r\n\"a\"=\"1\"\r\n\r\n"
               "[HKEY_CURRENT_USER\\" +
                   DeepPath(c.levels) + "]\r\n\"x\"=\"y\"\r\n");
    const std::string seeded = StoreText();
    TRegistry reg;
    if (!c.refused) {
      ASSERT_TRUE(reg.OpenKey("\\Software", false));
      reg.WriteString("b", "2");
      // The write above rewrote the file, so this second object shows that the deepest allowed key
      // survives both reading and writing.
      TRegistry deep;
      ASSERT_TRUE(deep.OpenKeyReadOnly("\\" + DeepPath(c.levels)));
      EXPECT_EQ(deep.ReadString("x"), "y");
      continue;
    }
    const std::string message = (dir_ / "registry/HKEY_CURRENT_USER.reg") + ":6: the key path is " +
                                std::to_string(c.levels) + " levels deep (at most 512 are allowed)";
    try {
      // The key asked for is shallow, but one key that is too deep makes the whole file
      // unreadable.
      reg.KeyExists("\\Software");
      ADD_FAILURE() << c.levels << " levels read";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.what(), message);
    }
    try {
      reg.WriteString("b", "2");  // a value of the root
      ADD_FAILURE() << c.levels << " levels written";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.what(), "Failed to set data for 'b': " + message);
    }
    // A refused write must leave the file byte for byte as it was, or the user's other settings
    // would be lost.
    EXPECT_EQ(StoreText(), seeded) << c.levels;
  }

  // Nothing deeper is made through the registry either.
  dir_.Write("registry/HKEY_CURRENT_USER.reg", "");
  TRegistry reg;
  EXPECT_TRUE(reg.OpenKey("\\" + DeepPath(512), true));
  // For the same path, OpenKey reports the refusal by returning false and CreateKey by throwing.
  EXPECT_FALSE(reg.OpenKey("\\" + DeepPath(513), true));
  EXPECT_THROW(reg.CreateKey("\\" + DeepPath(513)), ERegistryException);
  EXPECT_FALSE(reg.KeyExists("\\" + DeepPath(513)));
}

TEST_F(RegistryTest, ADeepKeyIsWrittenAsRegeditWritesIt) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\" + DeepPath(3), true));
  reg.WriteString("x", "y");
  ASSERT_TRUE(reg.OpenKey("\\Software\\b", true));
  reg.WriteInteger("n", 1);
  // Parents without values still get a section of their own, and b comes before k although it was
  // created later.
  EXPECT_EQ(StoreText(),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\b]\r\n\"n\"=dword:00000001\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\k]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\k\\k]\r\n\"x\"=\"y\"\r\n\r\n");
}

TEST_F(RegistryTest, ConcurrentWritersKeepEachOthersValues) {
  // Every write replaces the whole file, so two writers that do not take turns would erase each
  // other's values.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int failures = 0;
    try {
      TRegistry reg;
      reg.OpenKey("\\Software\\Shared", true);
      for (int i = 0; i < 30; ++i) reg.WriteInteger("child" + std::to_string(i), i);
    } catch (...) {
      // A failed assertion in the child would not reach the parent's test result, so the exit
      // status has to carry the failure.
      failures = 1;
    }
    ::_exit(failures);
  }
  TRegistry reg;
  reg.OpenKey("\\Software\\Shared", true);
  for (int i = 0; i < 30; ++i) reg.WriteInteger("parent" + std::to_string(i), i);
  int status = 0;
  // The count below holds only once the child has finished writing.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Thirty values from each process; the parent's object must also see those that the child wrote.
  EXPECT_EQ(reg.GetValueNames().size(), 60u);
}

}  // namespace
}  // namespace lw
