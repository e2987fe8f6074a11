// FileSet Copy/Move through lwrun: flat and with hierarchy, the four
// overwrite modes, and progress over the whole set.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "Platform/FileAttributes.h"

#include <filesystem>

namespace {

using lwfiletest::Prop;
using lwtest::ReadFile;

// Runs the action on a set of two text files at different depths, 400 bytes in total, so that
// hierarchy and progress can both be observed.
class FileSetCopyMoveTest : public lwfiletest::LWFileRunTest {
 protected:
  void SetUp() override {
    // The unequal sizes separate progress by bytes from progress by number of files: after two.txt
    // it is 100/400 = 25%, not 1/2 = 50%.
    dir_.Write("src/one.txt", std::string(300, '1'));
    dir_.Write("src/deep/two.txt", std::string(100, '2'));
  }
  std::string Sets() const {
    // The slash operator binds tighter than plus, so the path is joined first and the XML text is
    // put around it.
    return "<FileSet Name=\"Code\" BaseFolder=\"" + dir_ / "src" +
           "\"><Include Recurse=\"True\">*.txt</Include>"
           "</FileSet>";
  }
  // The caller's settings come after the fixed ones, so a test can give DestinationFolder again
  // and have the later value count.
  lwtest::LwrunResult CopyMove(const std::string& props) {
    return Run("<Action Id=\"action.fileset.copymove\">" + Prop("FileSetName", "Code") +
                   Prop("DestinationFolder", dir_ / "out") + props + "</Action>",
               "", Sets());
  }
};

TEST_F(FileSetCopyMoveTest, CopiesWithHierarchyOrFlatAndReportsProgressOverTheSet) {
  auto r = CopyMove("");
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(ReadFile(dir_ / "out/deep/two.txt"), std::string(100, '2'));
  EXPECT_EQ(ReadFile(dir_ / "out/one.txt"), std::string(300, '1'));
  EXPECT_EQ(Lines({"\"type\":\"group\"", "Copying 2 files"}), 1u) << Log();
  // two.txt (sorted first) is 100 of 400 bytes: 25%, then the whole set.
  EXPECT_GE(Lines({"\"type\":\"progress\"", "\"percent\":25"}), 1u) << Log();
  EXPECT_GE(Lines({"\"type\":\"progress\"", "\"percent\":100"}), 1u) << Log();
  // Counting files instead of bytes would report 50 after the first of the two.
  EXPECT_EQ(Lines({"\"type\":\"progress\"", "\"percent\":50"}), 0u);
  EXPECT_EQ(Tagged("success", "Finished Copying files in FileSet Code"), 1u);

  // Goes to a folder of its own, so the deep folder made by the first run cannot disturb the check
  // that none appears.
  r = CopyMove(Prop("RecreateHierarchy", "False") + Prop("DestinationFolder", dir_ / "flat"));
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_TRUE(lwtest::PathExists(dir_ / "flat/two.txt"));
  EXPECT_FALSE(lwtest::PathExists(dir_ / "flat/deep"));
}

TEST_F(FileSetCopyMoveTest, OverwriteModesOnAnExistingAndAReadOnlyTarget) {
  // One row: the mode, the state of the existing target, whether to move, and the expected exit
  // code, content and log line.
  struct Case {
    const char* mode;
    bool readOnly;
    bool move;
    int exitCode;
    std::string content;  // of out/one.txt afterwards
    const char* line;
  };
  const std::string fresh(300, '1');
  // A read-only target separates the last two modes: owOverwrite refuses it and leaves "old",
  // while owReadOnly replaces it. The final row repeats that success as a move.
  const Case cases[] = {
      {"owFail", false, false, 1, "old", "already exists."},
      {"owIgnore", false, false, 0, "old", "(Destination file already exists. Skipping.)"},
      {"owOverwrite", false, false, 0, fresh, "Overwriting destination file "},
      {"owOverwrite", true, false, 1, "old", "is read only."},
      {"owReadOnly", true, false, 0, fresh, "Overwriting destination file "},
      {"owReadOnly", true, true, 0, fresh, "Overwriting destination file "},
  };
  for (const Case& c : cases) {
    // Each row starts without the output of the row before, so out/one.txt is the only target that
    // already exists.
    std::filesystem::remove_all(dir_ / "out");
    std::string target = dir_.Write("out/one.txt", "old");
    lw::SetFileAttributes(target, c.readOnly ? lw::faReadOnly : lw::faNormal);
    // Written again for every row, because a successful move takes the source away.
    dir_.Write("src/one.txt", fresh);
    auto r = CopyMove(Prop("OverwriteMode", c.mode) + Prop("Move", c.move ? "True" : "False"));
    EXPECT_EQ(r.exitCode, c.exitCode) << c.mode << Log();
    EXPECT_EQ(ReadFile(target), c.content) << c.mode;
    // Exactly one line is expected because out/deep/two.txt does not exist yet, so the second file
    // of the set meets no conflict.
    EXPECT_EQ(Lines({c.line}), 1u) << c.mode << Log();
    // The source may be gone only after a move that succeeded; a failed run or a plain copy must
    // leave it in place.
    EXPECT_EQ(lwtest::PathExists(dir_ / "src/one.txt"), !(c.move && c.exitCode == 0)) << c.mode;
    lw::SetFileAttributes(target, lw::faNormal);
  }
}

TEST_F(FileSetCopyMoveTest, MissingFilesAreSkippedUnlessTheyMustBeFound) {
  // File entries name exact paths, so gone.txt stays in the set although it is not on disk; an
  // Include pattern would simply not have matched it.
  const std::string sets = "<FileSet Name=\"Code\" BaseFolder=\"" + dir_ / "src" +
                           "\"><File>gone.txt</File>"
                           "<File>one.txt</File></FileSet>";
  auto r = Run("<Action Id=\"action.fileset.copymove\">" + Prop("FileSetName", "Code") +
                   Prop("DestinationFolder", dir_ / "out") + "</Action>",
               "", sets);
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(Tagged("warning", "Skipping file not found : " + dir_ / "src/gone.txt"), 1u) << Log();
  // Uses a fresh destination, so the failure can come only from the missing file and not from a
  // target left by the first run.
  r = Run("<Action Id=\"action.fileset.copymove\">" + Prop("FileSetName", "Code") +
              Prop("DestinationFolder", dir_ / "out2") + Prop("FailIfFileNotFound", "True") + "</Action>",
          "", sets);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "File not found : " + dir_ / "src/gone.txt"), 1u) << Log();
}

TEST_F(FileSetCopyMoveTest, AFileOutsideTheBaseLandsInTheRootAndAnEmptySetStillSucceeds) {
  // This file lies beside src, not below it, so it has no path relative to the base. It is
  // expected directly as out/three.txt, with a warning, and not under an elsewhere folder.
  std::string outside = dir_.Write("elsewhere/three.txt", "3");
  const std::string sets = "<FileSet Name=\"Code\" BaseFolder=\"" + dir_ / "src" +
                           "\"><File>deep/two.txt</File>"
                           "<File>" +
                           outside + "</File></FileSet><FileSet Name=\"None\" BaseFolder=\"" + dir_ / "src" +
                           "\"><Include>*.none</Include></FileSet>";
  auto r = Run("<Action Id=\"action.fileset.copymove\">" + Prop("FileSetName", "Code") +
                   Prop("DestinationFolder", dir_ / "out") + "</Action>",
               "", sets);
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(ReadFile(dir_ / "out/deep/two.txt"), std::string(100, '2'));
  EXPECT_EQ(ReadFile(dir_ / "out/three.txt"), "3");
  EXPECT_EQ(Tagged("warning", "WARNING : File " + outside + " not contained within FileSet base directory."), 1u)
      << Log();

  // The pattern matches no file. The run must still succeed, and the messages must say Moving
  // because Move is set.
  r = Run("<Action Id=\"action.fileset.copymove\">" + Prop("FileSetName", "None") +
              Prop("DestinationFolder", dir_ / "empty") + Prop("Move", "True") + "</Action>",
          "", sets);
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(Lines({"\"type\":\"group\"", "Moving 0 files"}), 1u) << Log();
  EXPECT_EQ(Tagged("success", "Finished Moving files in FileSet None"), 1u) << Log();
}

}  // namespace
