// Create, delete, move and rename folders: end to end through lwrun, and
// the delete retries on a clock that never waits.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWDirectoryActions.h"

#include "Host/Host.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/StrUtils.h"

#include <filesystem>

namespace {

using lwfiletest::Prop;
using lwtest::PathExists;

// Checks the folder actions by running small projects through lwrun, then the delete retries by
// executing the action in this process with a substitute clock. Several actions in one project run
// in order, so a later one can work on the folder an earlier one produced. Tagged and Lines count
// matching log lines of the latest run, which is why a count can be 1 again after a second run.
// After a refusal the tests also look at the disk, to see that the source is still in place.
class DirectoryActionsTest : public lwfiletest::LWFileRunTest {};

TEST_F(DirectoryActionsTest, CreatesWithAndWithoutForceAndPassesOverABlankName) {
  // Neither a nor a/b exists, and without Force missing parents are an error, not something to
  // create.
  auto r = Run("<Action Id=\"action.directory.create\">" + Prop("FileOrDirectory", dir_ / "a/b/c") + "</Action>");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "Unable to create directory: "), 1u) << Log();
  EXPECT_EQ(Tagged("error", "The system cannot find the path specified."), 1u) << Log();

  // The first action makes the whole chain, and the second asks for the same folder without Force:
  // a folder that already exists is a success.
  r = Run("<Action Id=\"action.directory.create\">" + Prop("FileOrDirectory", dir_ / "a/b/c") + Prop("Force", "True") +
          "</Action><Action Id=\"action.directory.create\">" + Prop("FileOrDirectory", dir_ / "a/b/c") + "</Action>");
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_TRUE(lw::DirectoryExists(dir_ / "a/b/c"));
  EXPECT_EQ(Tagged("success", "Directory already exists: "), 1u);

  // An optional folder variable left empty asks for nothing: success, no line.
  r = Run("<Action Id=\"action.directory.create\">" + Prop("FileOrDirectory", "%Empty%") + "</Action>",
          lwfiletest::Var("Empty"));
  EXPECT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(Lines({"\"type\":\"message\"", "\"action\":\"Create Directory\""}), 0u) << Log();
}

TEST_F(DirectoryActionsTest, DeletingABlankNameIsNotNecessaryUnlessAFolderMustExist) {
  const std::string del = "<Action Id=\"action.directory.delete\">" + Prop("FileOrDirectory", "%Empty%");
  auto r = Run(del + "</Action>", lwfiletest::Var("Empty"));
  EXPECT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(Tagged("success", "Delete directory not necessary because directory does not exist: "), 1u) << Log();
  // The blank name logs the same success line as before, but with FailIfNoDirectory the run fails.
  // The exit code is therefore the only difference between the two runs.
  r = Run(del + Prop("FailIfNoDirectory", "True") + "</Action>", lwfiletest::Var("Empty"));
  EXPECT_EQ(r.exitCode, 1) << Log();
  EXPECT_EQ(Tagged("success", "Delete directory not necessary because directory does not exist: "), 1u) << Log();
  // A blank name must not be resolved to the current folder, which would delete the project and
  // everything around it.
  EXPECT_TRUE(PathExists(dir_ / "build.lwproj"));  // the working folder is left alone
}

TEST_F(DirectoryActionsTest, DeletesTreesWithReadOnlyContentOnlyWhenAsked) {
  dir_.Write("tree/sub/deep/f.txt", "x");
  std::string locked = dir_.Write("tree/sub/ro.txt", "x");
  ASSERT_TRUE(lw::SetFileAttributes(locked, lw::faReadOnly));
  // The element is left open on purpose so that each run can add its own properties before closing
  // it.
  const std::string del = "<Action Id=\"action.directory.delete\">" + Prop("FileOrDirectory", dir_ / "tree") +
                          Prop("DeleteTree", "True") + Prop("LogDeletedFiles", "True");
  auto r = Run(del + "</Action>");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "Error deleting file : [" + locked + "]"), 1u) << Log();
  EXPECT_EQ(Tagged("error", "Failed to delete directory : "), 1u);
  // The refused file is still there, so the next run meets the same read-only file and differs
  // only in DeleteReadOnly.
  EXPECT_TRUE(PathExists(locked));

  r = Run(del + Prop("DeleteReadOnly", "True") + "</Action>");
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_FALSE(PathExists(dir_ / "tree"));
  EXPECT_EQ(Tagged("info", "Deleting " + locked + "..."), 1u) << Log();
  EXPECT_EQ(Tagged("success", "Directory deleted: "), 1u);

  // Both actions find no folder and log the same line, hence the count of 2. Only the second one,
  // with FailIfNoDirectory, makes the run fail.
  r = Run(del + "</Action>" + "<Action Id=\"action.directory.delete\">" + Prop("FileOrDirectory", dir_ / "tree") +
          Prop("FailIfNoDirectory", "True") + "</Action>");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("success", "Delete directory not necessary because directory does not exist: "), 2u) << Log();
}

TEST_F(DirectoryActionsTest, MovesFoldersAndRenamesThemInPlace) {
  dir_.Write("src/inner/f.txt", "x");
  dir_.Write("file.txt", "f");
  dir_.Write("taken.txt", "t");
  auto rename = [&](const std::string& props) {
    return "<Action Id=\"action.directory.rename\">" + props + "</Action>";
  };
  // The first rename needs the folder that the move has just made. NewDirName is a bare name here,
  // so moved becomes renamed beside it. RenameDir set to False makes the same action rename a
  // file.
  auto r =
      Run("<Action Id=\"action.directory.move\">" + Prop("Directory", dir_ / "src") +
          Prop("DestinationDirectory", dir_ / "moved") + "</Action>" +
          rename(Prop("SourceDirectory", dir_ / "moved") + Prop("NewDirName", "renamed")) +
          rename(Prop("RenameDir", "False") + Prop("SourceFile", dir_ / "file.txt") + Prop("NewDirName", "new.txt")));
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_TRUE(PathExists(dir_ / "renamed/inner/f.txt"));
  EXPECT_TRUE(PathExists(dir_ / "new.txt"));

  // Each of these would be more than a plain name in the same parent: a dot entry, a path with
  // either kind of slash, or a drive prefix.
  const std::string refused[] = {"..", ".", "../elsewhere", "sub\\name", "C:name"};
  for (const std::string& name : refused) {
    r = Run(rename(Prop("SourceDirectory", dir_ / "renamed") + Prop("NewDirName", name)));
    EXPECT_EQ(r.exitCode, 1) << name;
    EXPECT_EQ(Tagged("error", "Error: New name contains illegal characters"), 1u) << name;
  }
  EXPECT_TRUE(PathExists(dir_ / "renamed") && PathExists(dir_ / "new.txt"));

  // taken.txt already exists, so the rename is refused until OverWriteExisting is set. Afterwards
  // it holds f, the content of the renamed file, instead of its own t.
  r = Run(rename(Prop("RenameDir", "False") + Prop("SourceFile", dir_ / "new.txt") + Prop("NewDirName", "taken.txt")));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "Unable to rename File "), 1u) << Log();
  r = Run(rename(Prop("RenameDir", "False") + Prop("SourceFile", dir_ / "new.txt") + Prop("NewDirName", "taken.txt") +
                 Prop("OverWriteExisting", "True")));
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(lwtest::ReadFile(dir_ / "taken.txt"), "f");
}

// A file's new name with a folder part is taken as it stands: the file
// moves, by an absolute path, a Windows-style relative one or a drive path.
TEST_F(DirectoryActionsTest, RenamingAFileToANameWithAFolderMovesIt) {
  dir_.Write("file.txt", "f");
  // The target folders are made beforehand because a rename does not create them, as the last run
  // of this test shows.
  std::filesystem::create_directories(dir_ / "elsewhere/deeper");
  auto rename = [&](const std::string& source, const std::string& name) {
    return "<Action Id=\"action.directory.rename\">" + Prop("RenameDir", "False") + Prop("SourceFile", source) +
           Prop("NewDirName", name) + "</Action>";
  };
  // Each rename starts from the file the one before it produced, so three.txt with the original
  // content proves that all three forms worked. The relative name is resolved against the
  // project's folder, and the drive path leads back to the same place as the plain one.
  auto r = Run(rename(dir_ / "file.txt", dir_ / "elsewhere/one.txt") +
               rename(dir_ / "elsewhere/one.txt", "elsewhere\\deeper\\two.txt") +
               rename(dir_ / "elsewhere/deeper/two.txt", "C:" + lw::ReplaceAll(dir_ / "three.txt", "/", "\\")));
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(lwtest::ReadFile(dir_ / "three.txt"), "f");
  EXPECT_FALSE(PathExists(dir_ / "file.txt"));
  // The log repeats the new name as it was given, with its backslashes, not the path it was turned
  // into.
  EXPECT_TRUE(
      Logged("File \"" + dir_ / "elsewhere/one.txt" + "\" renamed to \"elsewhere\\deeper\\two.txt\"", "success"))
      << Log();

  // A folder that is not there fails the move with the system's reason.
  r = Run(rename(dir_ / "three.txt", dir_ / "missing/four.txt"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(
      Logged("Unable to rename File \"" + dir_ / "three.txt" + "\" to \"" + dir_ / "missing/four.txt" + "\"", "error"))
      << Log();
  EXPECT_TRUE(PathExists(dir_ / "three.txt"));
}

// A clock that records the waits asked of it and returns at once.
class TRecordingClock : public lw::IClock {
 public:
  std::chrono::system_clock::time_point Now() override { return std::chrono::system_clock::now(); }
  bool Sleep(std::chrono::milliseconds duration, const lw::TEvent*) override {
    // Durations are summed, not listed, so a test sees the total wait but not how many waits it
    // was made of.
    waited += duration;
    return true;
  }
  std::chrono::milliseconds waited{0};
};

// DeleteTree is not set, so the file inside makes every attempt fail.
TEST(DeleteDirectoryRetryTest, ANonEmptyFolderIsRetriedAfterAWaitAndThenFails) {
  lwtest::TempDir dir;
  dir.Write("full/f.txt", "x");
  lw::THost host;
  TRecordingClock clock;
  // The clock has to be in place before Execute, or the waits would not be recorded.
  host.SetClock(&clock);
  lw::TDeleteDirectoryAction action;
  action.SetHost(&host);
  action.FileOrDirectory = dir / "full";
  action.EnableDelay = true;
  EXPECT_FALSE(action.Execute());
  // The exact total guards both parts: a dropped delay or an additional retry wait would change
  // it.
  EXPECT_EQ(clock.waited, std::chrono::milliseconds(1600));  // the delay, then the retry wait
  EXPECT_TRUE(host.MemoryLog().Contains("The directory is not empty. : Retrying.."));
  EXPECT_TRUE(host.MemoryLog().Contains("Error deleting directory : [The directory is not empty.] "));
  EXPECT_TRUE(lw::DirectoryExists(dir / "full"));
}

}  // namespace
