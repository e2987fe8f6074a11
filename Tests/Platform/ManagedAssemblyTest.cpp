// Managed assemblies: recognised by their CLI header and started through
// the managed runtime by the process layer.

#include "Platform/FileSystem.h"
#include "Platform/ManagedAssembly.h"
#include "Platform/Process.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

namespace {

using namespace lw;

// Writes the lowest byte first, as PE headers need: 0x2008 becomes 08 20 00 00. The string must
// already reach to at + 3.
void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
void Put16(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xff);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The headers of a PE image (PE32 or PE32+), with the CLI header directory
// set or not.
std::string PeImage(bool withCliHeader, bool pe32Plus = false) {
  std::string bytes(1024, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  const size_t pe = 0x80;
  // The DOS header keeps the offset of the PE signature at 0x3c, so a reader starts there to find
  // the rest.
  Put32(bytes, 0x3c, pe);
  std::memcpy(&bytes[pe], "PE\0\0", 4);
  const uint16_t optionalSize = pe32Plus ? 240 : 224;
  Put16(bytes, pe + 4, pe32Plus ? 0x8664 : 0x14c);
  Put16(bytes, pe + 4 + 16, optionalSize);
  // Skips the 4-byte signature and the 20-byte file header, which puts the optional header at 0x80
  // + 24 = 0x98.
  const size_t optional = pe + 24;
  Put16(bytes, optional, pe32Plus ? 0x20b : 0x10b);
  // The number of data directories sits here and the directories follow 4 bytes later. With 16
  // entries of 8 bytes this agrees with optionalSize: 92 + 4 + 128 = 224, and 108 + 4 + 128 = 240.
  const size_t count = pe32Plus ? 108 : 92;
  Put32(bytes, optional + count, 16);
  if (withCliHeader) {
    // Directory 14 is the CLI header, an address followed by a size. In a PE32 image the entry
    // lands at 0x98 + 92 + 4 + 112 = 0x168; left at zero, it marks a native image.
    Put32(bytes, optional + count + 4 + 14 * 8, 0x2008);
    Put32(bytes, optional + count + 4 + 14 * 8 + 4, 0x48);
  }
  return bytes;
}

class ManagedAssemblyTest : public ::testing::Test {
 protected:
  // The runtime is set outside the fixture object, so without this reset a test's fake runtime
  // would still be in force for the next one.
  void TearDown() override { SetManagedRuntime(""); }

  std::string Script(const std::string& name, const std::string& body) {
    std::string path = dir_.Write(name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
  }

  lwtest::TempDir dir_;
};

TEST_F(ManagedAssemblyTest, OnlyPeImagesWithACliHeaderAreManaged) {
  EXPECT_TRUE(IsManagedAssembly(dir_.Write("a.exe", PeImage(true))));
  EXPECT_TRUE(IsManagedAssembly(dir_.Write("a64.exe", PeImage(true, true))));
  EXPECT_FALSE(IsManagedAssembly(dir_.Write("native.exe", PeImage(false))));
  // 0x90 bytes end inside the file header, before the optional header at 0x98, so the check has to
  // cope with a signature that has nothing usable behind it.
  EXPECT_FALSE(IsManagedAssembly(dir_.Write("short.exe", PeImage(true).substr(0, 0x90))));
  EXPECT_FALSE(IsManagedAssembly(dir_.Write("script.exe", "#!/bin/sh\necho hi\n")));
  EXPECT_FALSE(IsManagedAssembly(dir_.Write("empty.exe", "")));
  EXPECT_FALSE(IsManagedAssembly(dir_ / "missing.exe"));
  if (FileExists("/usr/lib/mono/4.5/sn.exe")) EXPECT_TRUE(IsManagedAssembly("/usr/lib/mono/4.5/sn.exe"));
}

TEST_F(ManagedAssemblyTest, AnAssemblyStartsThroughTheRuntimeWithItsOwnArguments) {
  // Assemblies need no execute bit of their own.
  const std::string assembly = dir_.Write("tool.exe", PeImage(true));
  ::chmod(assembly.c_str(), 0644);
  // The fake runtime echoes its arguments joined by blanks, so the output shows the assembly path
  // first and then the parameters with their quotes already resolved.
  SetManagedRuntime(Script("runtime", "echo \"runtime got: $*\"\n"));

  auto process = TProcess::NewProcess();
  process->SetExecutable(assembly);
  process->SetParameters("/out:\"a b.dll\" -x");
  std::vector<std::string> lines;
  EXPECT_EQ(process->ExecuteAndCapture(lines), 0u);
  EXPECT_EQ(lines, (std::vector<std::string>{"runtime got: " + assembly + " /out:a b.dll -x"}));
  // The process still reports the assembly and its original parameter text, not the runtime that
  // was started in its place.
  EXPECT_EQ(process->GetResolvedExecutable(), assembly);
  EXPECT_EQ(process->GetParameters(), "/out:\"a b.dll\" -x");
}

TEST_F(ManagedAssemblyTest, AMissingRuntimeIsAStartFailureNamingIt) {
  const std::string assembly = dir_.Write("tool.exe", PeImage(true));
  SetManagedRuntime(dir_ / "no-such-runtime");
  std::vector<std::string> lines;
  try {
    RunProcess(assembly, "", "", lines, nullptr);
    FAIL() << "started without a runtime";
  } catch (const EProcessStartError& e) {
    EXPECT_EQ(e.Code(), 2u);
    // The assembly itself exists, so the message must name the runtime for the user to see what is
    // absent.
    EXPECT_NE(std::string(e.what()).find("no-such-runtime"), std::string::npos) << e.what();
  }
}

TEST_F(ManagedAssemblyTest, MonosCompilerRunsThroughMono) {
  if (!FileExists("/usr/lib/mono/4.5/mcs.exe")) GTEST_SKIP() << "mono is not installed";
  std::vector<std::string> lines;
  EXPECT_EQ(RunProcess("/usr/lib/mono/4.5/mcs.exe", "--version", "", lines, nullptr), 0u);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("Mono C# compiler"), std::string::npos) << lines[0];
}

}  // namespace
