// The XCopy action against a fake xcopy.exe in the host's system folder.

#include "PlugIns/FileAndMiscPackage/CopyToolFake.h"
#include "Host/Host.h"
#include "Host/HostSetup.h"
#include "PlugIns/FileAndMiscPackage/LWXcopyAction.h"
#include "Platform/DateTime.h"
#include "Platform/FileInfo.h"
#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <functional>

namespace lw {
namespace {

using Args = std::vector<std::string>;

// Runs the XCopy action for real, but against a fake xcopy.exe that records its arguments, the
// content of the exclude file and whether it ran. The fixture points three process-wide settings
// at a temporary folder: TMPDIR, the system folder where the action looks for the tool, and drive
// Q for the source. The destructor puts them back, since later tests in the same process share
// them. Most tests adjust action_, call Execute and compare what the fake recorded and what the
// host logged.
class XcopyActionTest : public ::testing::Test {
 protected:
  XcopyActionTest() : tool_(dir_ / "system", "xcopy.exe") {
    // A temporary folder of the test's own: other tests running at the same
    // time make files in the shared one.
    const char* tmp = std::getenv("TMPDIR");
    // Copied into a string before setenv, which may invalidate the pointer getenv returned. An
    // empty string stands for a variable that was not set, and the destructor then unsets it.
    savedTmp_ = tmp ? tmp : "";
    std::filesystem::create_directories(dir_ / "tmp");
    ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    SetSystemFolder(dir_ / "system");
    // The start folder is the source's folder: it must exist here.
    std::filesystem::create_directories(dir_ / "q/src");
    std::filesystem::create_directories(dir_ / "q/my src");
    DriveMap::Instance().Set('Q', dir_ / "q");
    action_.SetHost(&host_);
    action_.Source = "Q:\\src\\*.*";
    action_.Destination = "%Dest%";
    host_.Variables().Define("Dest", TVariableType::String, "D:\\out");
    host_.Variables().Define("Skip", TVariableType::String, "");
  }
  ~XcopyActionTest() override {
    if (savedTmp_.empty()) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", savedTmp_.c_str(), 1);
    // An empty name goes back to the default system folder.
    SetSystemFolder("");
    DriveMap::Instance().Clear();
    // Clear drops the mapping of C: as well, so it has to be set again for the tests that follow.
    DriveMap::Instance().Set('C', "/");
  }

  // The temporary xcp files now in the temporary folder.
  static std::vector<std::string> TemporaryExcludeFiles() {
    std::vector<std::string> found;
    // The iterator throws when the folder does not exist, which is why the constructor creates it.
    // The search at position 0 accepts names that begin with xcp and no others.
    for (const auto& entry : std::filesystem::directory_iterator(GetTempPath()))
      if (entry.path().filename().string().rfind("xcp", 0) == 0) found.push_back(entry.path().string());
    return found;
  }

  // Must stay ahead of tool_, which is constructed from it: members are built in the order of
  // declaration. It is also destroyed after the tool and the action.
  lwtest::TempDir dir_;
  std::string savedTmp_;
  lwtest::CopyToolFake tool_;
  THost host_;
  TLWXCopyAction action_;
};

// One row of the switch table. The function changes a fresh action, and switches lists what that
// adds behind the four fixed arguments.
struct XcopyCase {
  const char* name;
  std::function<void(TLWXCopyAction&)> set;
  Args switches;  // after source, destination, /Y and /I
};

TEST_F(XcopyActionTest, SettingsGiveTheirSwitchesInOrder) {
  const XcopyCase cases[] = {
      {"defaults", [](TLWXCopyAction&) {}, {}},
      {"recursive quiet with empty folders",
       [](TLWXCopyAction& a) {
         // The switches come out in the action's own order and not in the order of these
         // assignments: /Q for the log mode precedes /S for the copy mode, and /E follows.
         a.XCopyMode = mdRecursive;
         a.XCopyLogMode = logQuiet;
         a.CopyEmptyDirectories = true;
       },
       {"/Q", "/S", "/E"}},
      {"test mode takes no /E",
       [](TLWXCopyAction& a) {
         // Test mode becomes /L and suppresses /E although empty directories are asked for. The
         // structure mode below keeps it.
         a.XCopyMode = mdTest;
         a.CopyEmptyDirectories = true;
         a.XCopyLogMode = logVerbose;
       },
       {"/F", "/L"}},
      {"structure mode keeps /E",
       [](TLWXCopyAction& a) {
         a.XCopyMode = mdDirStructure;
         a.CopyEmptyDirectories = true;
       },
       {"/T", "/E"}},
      {"archive and turn off give /M",
       [](TLWXCopyAction& a) {
         // Both settings together give the single switch /M in place of /A. Turning the bit off
         // has no effect unless the archive filter is on.
         a.OnlyArchiveFiles = true;
         a.TurnOffArchiveBit = true;
       },
       {"/M"}},
      {"archive alone gives /A", [](TLWXCopyAction& a) { a.OnlyArchiveFiles = true; }, {"/A"}},
      {"turn off alone gives nothing", [](TLWXCopyAction& a) { a.TurnOffArchiveBit = true; }, {}},
      {"every flag",
       [](TLWXCopyAction& a) {
         a.CopyHiddenAndSys = a.OverwriteReadOnly = a.CopyAttributes = a.OnlyFilesThatAlreadyExist = true;
         a.CopyNetworkedFiles = a.Verify = a.IgnoreErrors = a.CopyNewerFiles = true;
         a.CopyUsingShortNames = a.CopyFileAuditSettings = a.CopyEncryptedIfNotSupportedInDest = true;
         a.CopyOwnershipAndACL = true;
       },
       {"/H", "/R", "/K", "/U", "/Z", "/V", "/C", "/D", "/N", "/X", "/G", "/O"}},
      {"newer and changed after both",
       [](TLWXCopyAction& a) {
         // The two settings are independent and give two /D switches. The date is written
         // month-day-year without leading zeros, so 7 March 2021 becomes 3-7-2021.
         a.CopyNewerFiles = a.CopyFilesChnagedAfter = true;
         a.ChangedAfterDate = EncodeDate(2021, 3, 7);
       },
       {"/D", "/D:3-7-2021"}},
  };
  for (const auto& c : cases) {
    // A new action for each row, so that no setting carries over from the row before.
    TLWXCopyAction action;
    action.SetHost(&host_);
    action.Source = "Q:\\src\\*.*";
    action.Destination = "D:\\out";
    c.set(action);
    ASSERT_TRUE(action.Execute()) << c.name << JoinStrings(host_.MemoryLog().Messages(), "\n");
    Args expected = {"Q:\\src\\*.*", "D:\\out\\", "/Y", "/I"};
    expected.insert(expected.end(), c.switches.begin(), c.switches.end());
    EXPECT_EQ(tool_.Args(), expected) << c.name;
  }
}

TEST_F(XcopyActionTest, LogsTheCommandLineAndStartsInTheSourceFolder) {
  action_.Source = "Q:\\my src\\*.txt";
  ASSERT_TRUE(action_.Execute());
  EXPECT_EQ(tool_.Args(), (Args{"Q:\\my src\\*.txt", "D:\\out\\", "/Y", "/I"}));
  // Quotes appear in the logged line, and just around the source, which contains a blank. The tool
  // itself receives the path as one argument without them.
  EXPECT_TRUE(host_.MemoryLog().Contains("Using command line: xcopy \"Q:\\my src\\*.txt\" D:\\out\\ /Y /I"));
  // The folder passed in plays no part: the start folder is the source up to and including its
  // last backslash.
  EXPECT_EQ(action_.GetStartingDir("/ignored"), "Q:\\my src\\");
  EXPECT_EQ(action_.GetExecutable(), dir_ / "system" + "/xcopy.exe");
}

TEST_F(XcopyActionTest, ExcludeListGoesThroughAnAsciiFileThatIsRemovedAfterTheRun) {
  // Four lines, three of which reach the file: %Skip% expands to nothing and is dropped. The last
  // name ends in one accented character stored as two UTF-8 bytes, and it becomes one question
  // mark, not two.
  action_.ExcludeFiles = {"%Skip%", "\\obj\\", "*.bak", "caf\xC3\xA9"};
  auto before = TemporaryExcludeFiles();
  ASSERT_TRUE(action_.Execute());
  Args args = tool_.Args();
  // Four fixed arguments plus the exclude switch. This must hold before args[4] is read.
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[4].rfind("/EXCLUDE:" + GetTempPath() + "xcp", 0), 0u) << args[4];
  EXPECT_EQ(tool_.ExcludeContent(), "\\obj\\\r\n*.bak\r\ncaf?\r\n") << "empty lines dropped, ASCII only";
  EXPECT_TRUE(host_.MemoryLog().Contains(
      "Warning: Excluded file list contains wildcard characters. XCopy exclude list does not support wildcards, "
      "substring matching only."));
  EXPECT_EQ(TemporaryExcludeFiles(), before);
  // Execute also forgets the name of the file it removed, so the action does not keep pointing to
  // a deleted file.
  EXPECT_TRUE(action_.ExcludeFileName().empty());
}

TEST_F(XcopyActionTest, OnlyEmptyExcludeLinesGiveNoExcludeSwitch) {
  action_.ExcludeFiles = {"", "%Skip%"};
  ASSERT_TRUE(action_.Execute());
  // With no line left after expansion, just the four fixed arguments remain.
  EXPECT_EQ(tool_.Args().size(), 4u);
}

TEST_F(XcopyActionTest, ExcludeFileIsRemovedOnEveryRoad) {
  action_.ExcludeFiles = {"obj"};
  auto before = TemporaryExcludeFiles();

  // The first road: the tool runs and fails. The content check after it shows that the file was
  // there during the run, so its absence afterwards means it was removed.
  tool_.SetExitCode(4);
  EXPECT_FALSE(action_.Execute()) << "failure";
  EXPECT_EQ(tool_.ExcludeContent(), "obj\r\n");
  EXPECT_EQ(TemporaryExcludeFiles(), before);

  // The second road: the tool cannot start at all, so there is no finished run to trigger the
  // cleanup.
  std::filesystem::remove(tool_.Path());
  EXPECT_FALSE(action_.Execute()) << "program missing";
  EXPECT_TRUE(host_.MemoryLog().Contains("Error executing " + dir_ / "system" + "/xcopy.exe - file does not exist!"));
  EXPECT_EQ(TemporaryExcludeFiles(), before);

  SetSystemFolder("");  // C:\Windows\System32: not on this machine
  EXPECT_FALSE(action_.Execute());
  EXPECT_EQ(TemporaryExcludeFiles(), before);
}

TEST_F(XcopyActionTest, ExitCodesOtherThanZeroFail) {
  // Code 1, which xcopy uses when it found no files to copy, counts as a failure like the others.
  const std::pair<int, bool> codes[] = {{0, true}, {1, false}, {2, false}, {4, false}, {5, false}};
  for (const auto& [code, ok] : codes) {
    tool_.SetExitCode(code);
    EXPECT_EQ(action_.Execute(), ok) << code;
  }
  EXPECT_TRUE(host_.MemoryLog().Contains("XCopy failed with exit code 5"));
}

TEST_F(XcopyActionTest, ExpansionFailuresStopBeforeTheStart) {
  action_.ExcludeFiles = {"ok", "%Undefined%"};
  EXPECT_FALSE(action_.Execute());
  EXPECT_FALSE(tool_.Ran());
  auto errors = host_.MemoryLog().Messages(stError);
  ASSERT_EQ(errors.size(), 1u);
  // The number in the message counts from 0, so the undefined variable in the second line is
  // reported as file 1.
  EXPECT_EQ(errors[0].rfind("Error expanding Excluded file 1 : ", 0), 0u) << errors[0];
  // The bad exclude line has to go first, or its error would stop Execute again and hide the one
  // about the destination.
  action_.ExcludeFiles.clear();
  // Skip is defined but empty. The destination text is therefore not empty until it is expanded,
  // and the check has to look at the expanded value.
  action_.Destination = "%Skip%";
  EXPECT_FALSE(action_.Execute());
  EXPECT_TRUE(host_.MemoryLog().Contains("Destination is empty"));
  EXPECT_FALSE(tool_.Ran());
}

TEST_F(XcopyActionTest, ValidateAndDescription) {
  TLWXCopyAction empty;
  TValidationErrors errors;
  EXPECT_FALSE(empty.Validate(errors));
  // Validate gathers both problems in one call, source first, and does not stop at the first one.
  ASSERT_EQ(errors.entries.size(), 2u);
  EXPECT_EQ(errors.entries[0].name, "Source");
  EXPECT_EQ(errors.entries[0].message, "A source must be specified");
  EXPECT_EQ(errors.entries[1].message, "A destination must be specified");
  action_.XCopyMode = mdDirStructure;
  // The description shows the settings as entered, with %Dest% unexpanded.
  EXPECT_EQ(action_.GetFormattedDescription(), "XCopy [ Create dir structure of Q:\\src\\*.* in %Dest% ]");
  EXPECT_EQ(DateOf(Now()), empty.ChangedAfterDate);
}

}  // namespace
}  // namespace lw
