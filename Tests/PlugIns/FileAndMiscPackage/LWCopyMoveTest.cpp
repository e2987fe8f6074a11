// Copy File(s), Move File(s) and Delete File(s) end to end.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "Platform/FileAttributes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

using lwfiletest::Action;
using lwtest::PathExists;
using lwtest::ReadFile;

// Drives the copy, move and delete actions through lwrun and judges each run by its exit code, its
// printed lines and the files left on disk. A test builds a small tree under dir_, runs actions
// through Copy or Run, then reads the tree back. Tests that run several actions build on the state
// the earlier run left, so the order of their steps matters. Source and target contents differ
// wherever an overwrite is possible, so that reading a file tells whether it was replaced. The
// larger trees use thirty files a folder to check that order, counts and the stopping point hold
// when files are copied several at a time.
class CopyMoveDeleteTest : public lwfiletest::LWFileRunTest {
 protected:
  lwtest::LwrunResult Copy(const std::vector<std::pair<std::string, std::string>>& properties) {
    return Run(Action("action.files.copy", properties));
  }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
  // calling test records the failure but runs on with a target that is still writable.
  void MakeReadOnly(const std::string& path) { ASSERT_TRUE(lw::SetFileAttributes(path, lw::faReadOnly)); }
};

// The target src/out lies below the folder being walked and already holds old.txt, which matches
// the mask. Only a.txt and sub/b.txt may be copied; counting old.txt as well would give 3 instead
// of 2.
TEST_F(CopyMoveDeleteTest, RecursiveCopyIntoATargetInsideTheSourceTreeNeverWalksIntoTheTarget) {
  dir_.Write("src/a.txt", "alpha");
  dir_.Write("src/skip.bin", "binary");
  dir_.Write("src/sub/b.txt", "beta");
  dir_.Write("src/out/old.txt", "from an earlier run");
  auto r =
      Copy({{"FileSpec", dir_ / "src/*.txt"}, {"Target", dir_ / "src/out"}, {"Recurse", "True"}, {"Force", "True"}});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(ReadFile(dir_ / "src/out/a.txt"), "alpha");
  EXPECT_EQ(ReadFile(dir_ / "src/out/sub/b.txt"), "beta");
  // A walk that entered the target would copy src/out/old.txt to src/out/out/old.txt, so this
  // folder must not appear.
  EXPECT_FALSE(PathExists(dir_ / "src/out/out"));
  EXPECT_FALSE(PathExists(dir_ / "src/out/skip.bin"));
  EXPECT_TRUE(Printed(r, "info", "Copying files: " + dir_ / "src/*.txt" + " -> " + dir_ / "src/out")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Copied " + dir_ / "src/a.txt" + " to " + dir_ / "src/out/a.txt")) << r.out;
  EXPECT_TRUE(Printed(r, "success", "2 files copied")) << r.out;
  const auto percents = ProgressPercents();
  // front() and back() are undefined on an empty vector, so the test has to stop here if no
  // progress was reported.
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.front(), "0");
  EXPECT_EQ(percents.back(), "100");
}

TEST_F(CopyMoveDeleteTest, RecursiveCopyTakesHiddenFilesButNotHiddenFoldersLinksOrLeftTemporaryFiles) {
  dir_.Write("src/a.txt", "alpha");
  dir_.Write("src/.hidden.txt", "hidden file");
  dir_.Write("src/.hdir/c.txt", "in a hidden folder");
  // A folder whose name fits the mask is still a folder: it is walked, and d.txt inside it is
  // matched by its own name.
  dir_.Write("src/dir.txt/d.txt", "in a folder whose name matches");
  dir_.Write("src/.lwtmp-0123456789abcdef", "left by a writer that died");
  // The link leads to a folder with a matching file. If the walk followed it, d.txt would be
  // copied a second time, as out/link/d.txt.
  ASSERT_EQ(::symlink((dir_ / "src/dir.txt").c_str(), (dir_ / "src/link").c_str()), 0);
  auto r = Copy({{"FileSpec", dir_ / "src/*.txt"}, {"Target", dir_ / "out"}, {"Recurse", "True"}, {"Force", "True"}});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(ReadFile(dir_ / "out/a.txt"), "alpha");
  EXPECT_EQ(ReadFile(dir_ / "out/.hidden.txt"), "hidden file");
  EXPECT_EQ(ReadFile(dir_ / "out/dir.txt/d.txt"), "in a folder whose name matches");
  EXPECT_FALSE(PathExists(dir_ / "out/.hdir"));
  EXPECT_FALSE(PathExists(dir_ / "out/link"));
  EXPECT_FALSE(PathExists(dir_ / "out/.lwtmp-0123456789abcdef"));
  // The three are a.txt, .hidden.txt and dir.txt/d.txt. Entering .hdir or following the link would
  // each add one more.
  EXPECT_TRUE(Printed(r, "success", "3 files copied")) << r.out;
}

// Overwriting is the default for a writable target, while a read-only one needs OverwriteReadOnly.
// With Overwrite off, FailIfExists decides whether an existing file is an error in itself or is
// skipped; the skip case still exits with 1, because zero files copied is a failure by default.
TEST_F(CopyMoveDeleteTest, ExistingTargetsFollowTheChosenMode) {
  dir_.Write("src/a.txt", "new");
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    bool readOnlyTarget;
    int exitCode;
    std::string errorLine;
    std::string targetAfter;
  } cases[] = {
      {"skip", {{"Overwrite", "False"}}, false, 1, "Failing because zero files copied", "old"},
      {"fail", {{"FailIfExists", "True"}, {"Overwrite", "False"}}, false, 1, "File Already Exists!", "old"},
      {"overwrite", {}, false, 0, "", "new"},
      {"read-only kept", {}, true, 1, "File Already Exists and is marked as Read Only", "old"},
      {"read-only overwritten", {{"OverwriteReadOnly", "True"}}, true, 0, "", "new"},
  };
  for (const Case& c : cases) {
    // Each case has a target of its own, named after it, so a file made read-only for one case
    // cannot affect the next. Target names the file itself here, not a folder.
    const std::string target = dir_.Write(std::string("dst/") + c.name + ".txt", "old");
    if (c.readOnlyTarget) MakeReadOnly(target);
    auto settings = c.settings;
    settings.insert(settings.begin(), {{"FileSpec", dir_ / "src/a.txt"}, {"Target", target}});
    auto r = Copy(settings);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.out;
    // An empty errorLine marks a case that must succeed; its exit code and the new content are the
    // whole check.
    if (!c.errorLine.empty()) {
      EXPECT_TRUE(Printed(r, "error", c.errorLine)) << c.name << "\n" << r.out;
    }
    EXPECT_EQ(ReadFile(target), c.targetAfter) << c.name;
  }
}

// The same skip as in the mode table, but with FailIfZeroFiles off: the run succeeds, and the
// summary says 0 because a skipped file does not count as copied.
TEST_F(CopyMoveDeleteTest, SkippedFileIsLoggedAndNotCounted) {
  dir_.Write("src/a.txt", "new");
  dir_.Write("dst/a.txt", "old");
  auto r = Copy({{"FileSpec", dir_ / "src/*.txt"},
                 {"Target", dir_ / "dst"},
                 {"Overwrite", "False"},
                 {"FailIfZeroFiles", "False"}});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Skipping existing file " + dir_ / "dst/a.txt")) << r.out;
  EXPECT_TRUE(Printed(r, "success", "0 files copied")) << r.out;
}

// Two errors are expected from one run: one for the pattern that matched nothing, and one for the
// total of zero files.
TEST_F(CopyMoveDeleteTest, NoMatchFailsWithFileNotFoundAndZeroFiles) {
  dir_.Write("src/a.txt", "a");
  auto r = Copy({{"FileSpec", dir_ / "src/*.doc"}, {"Target", dir_ / "dst"}});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Printed(r, "error", "File not found \"" + dir_ / "src/*.doc" + "\"")) << r.out;
  EXPECT_TRUE(Printed(r, "error", "Failing because zero files copied")) << r.out;
}

// Files are taken in name order, so a.txt is done before the read-only b.txt stops the run. The
// count in the error is 1, and a.txt stays in the target: a failure does not undo the copies made
// before it.
TEST_F(CopyMoveDeleteTest, FailureAfterSomeFilesReportsHowManyWereDone) {
  dir_.Write("src/a.txt", "a");
  dir_.Write("src/b.txt", "b");
  MakeReadOnly(dir_.Write("dst/b.txt", "old"));
  auto r = Copy({{"FileSpec", dir_ / "src/*.txt"}, {"Target", dir_ / "dst"}});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Printed(r, "error", "Failed to copy File : " + dir_ / "src/b.txt" + " -> " + dir_ / "dst/b.txt"))
      << r.out;
  EXPECT_TRUE(Printed(r, "error", "1 files copied before error occurred")) << r.out;
  EXPECT_EQ(ReadFile(dir_ / "dst/a.txt"), "a");
}

// A forced copy into a folder it makes copies without existence tests; the
// next copy into that folder, which now exists, still finds and skips its files.
TEST_F(CopyMoveDeleteTest, SecondForcedCopyIntoAMadeFolderSkipsItsFiles) {
  dir_.Write("src/a.txt", "first");
  // With Overwrite off the second run has to skip a.txt, and with FailIfZeroFiles off that run,
  // which copies nothing, still exits with 0. The same settings serve both runs, so only the
  // existence of the folder differs.
  const auto settings = std::vector<std::pair<std::string, std::string>>{{"FileSpec", dir_ / "src/*.txt"},
                                                                         {"Target", dir_ / "made/deeper"},
                                                                         {"Force", "True"},
                                                                         {"Overwrite", "False"},
                                                                         {"FailIfZeroFiles", "False"}};
  auto r = Copy(settings);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(ReadFile(dir_ / "made/deeper/a.txt"), "first");
  dir_.Write("src/a.txt", "second");
  r = Copy(settings);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Skipping existing file " + dir_ / "made/deeper/a.txt")) << r.out;
  EXPECT_EQ(ReadFile(dir_ / "made/deeper/a.txt"), "first");
}

// A forced copy into folders it makes copies many small files at once; the
// log still reports them one by one in name order, folder by folder.
TEST_F(CopyMoveDeleteTest, ForcedCopyOfManyFilesReportsThemInOrder) {
  std::vector<std::string> names;
  for (int i = 0; i < 30; ++i) {
    // Adding 100 keeps every number at three digits, f100 to f129, so that name order and number
    // order agree. Plain numbers would sort f10 before f2.
    names.push_back("f" + std::to_string(100 + i) + ".txt");
    dir_.Write("src/" + names.back(), "file " + std::to_string(i));
    dir_.Write("src/sub/" + names.back(), "sub file " + std::to_string(i));
  }
  auto r = Copy({{"FileSpec", dir_ / "src/*.txt"}, {"Target", dir_ / "out"}, {"Recurse", "True"}, {"Force", "True"}});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "success", "60 files copied")) << r.out;
  // Each log line must be found further on than the one before it. The position carries over from
  // the top folder to sub/, so the order between the folders is checked too.
  size_t last = 0;
  for (const char* folder : {"", "sub/"}) {
    for (int i = 0; i < 30; ++i) {
      const std::string name = folder + names[static_cast<size_t>(i)];
      EXPECT_EQ(ReadFile(dir_ / ("out/" + name)), ReadFile(dir_ / ("src/" + name)));
      const size_t at = r.out.find("[info] Copied " + dir_ / ("src/" + name) + " to " + dir_ / ("out/" + name));
      ASSERT_NE(at, std::string::npos) << name << "\n" << r.out;
      EXPECT_GT(at, last) << name;
      last = at;
    }
  }
}

// A file that cannot be read in the middle of a folder ends the copy there:
// the files before it are copied, none after it is left in the target.
TEST_F(CopyMoveDeleteTest, FailureInAFolderOfManyFilesLeavesOnlyTheFilesBeforeIt) {
  for (int i = 0; i < 30; ++i) dir_.Write("src/f" + std::to_string(100 + i) + ".txt", "file " + std::to_string(i));
  // The link points at a file that does not exist, so it cannot be read. Its name sorts directly
  // after f115.txt and before f116.txt, which puts the failure after sixteen good files, f100 to
  // f115. The mask below is * because *.txt would not match this name.
  ASSERT_EQ(::symlink((dir_ / "src/gone").c_str(), (dir_ / "src/f115.txt.link").c_str()), 0);
  auto r = Copy({{"FileSpec", dir_ / "src/*"}, {"Target", dir_ / "out"}, {"Recurse", "True"}, {"Force", "True"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_TRUE(
      Printed(r, "error", "Failed to copy File : " + dir_ / "src/f115.txt.link" + " -> " + dir_ / "out/f115.txt.link"))
      << r.out;
  EXPECT_TRUE(Printed(r, "error", "16 files copied before error occurred")) << r.out;
  for (int i = 0; i < 30; ++i) {
    const std::string name = "out/f" + std::to_string(100 + i) + ".txt";
    // The target folder did not exist before the run, so a file after the failure must be absent
    // altogether, not merely unchanged.
    EXPECT_EQ(PathExists(dir_ / name), i <= 15) << name;
  }
  EXPECT_FALSE(PathExists(dir_ / "out/f115.txt.link"));
}

// A copy over an existing copy of a tree replaces the writable files several
// at once, reports them in order, and stops at a failure: the files after
// it keep their old content; a read-only one on the way is refused.
TEST_F(CopyMoveDeleteTest, CopyOverAnExistingTreeReplacesInOrderAndStopsAtAFailure) {
  // Both variants fail at f115.txt, once on the source side and once on the target side, and must
  // leave the same result.
  struct Case {
    const char* name;
    bool readOnlyTarget;  // out/f115.txt read-only, else src/f115.txt unreadable
  };
  for (const Case& c : {Case{"unreadable source", false}, Case{"read-only target", true}}) {
    SCOPED_TRACE(c.name);
    // Each variant works in a tree of its own, so the broken link or read-only file of one is not
    // seen by the other.
    const std::string base = c.readOnlyTarget ? "read-only/" : "unreadable/";
    auto path = [&](const std::string& name) { return dir_ / (base + name); };
    for (int i = 0; i < 30; ++i) {
      const std::string name = "f" + std::to_string(100 + i) + ".txt";
      dir_.Write(base + "src/" + name, "new " + std::to_string(i));
      dir_.Write(base + "src/sub/" + name, "new sub " + std::to_string(i));
      dir_.Write(base + "out/" + name, "old");
      dir_.Write(base + "out/sub/" + name, "old");
    }
    // The first run has nothing in its way and must replace all 60 files. It also shows that the
    // later failure comes from f115.txt alone.
    auto r = Copy({{"FileSpec", path("src/*.txt")}, {"Target", path("out")}, {"Recurse", "True"}, {"Force", "True"}});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Printed(r, "success", "60 files copied")) << r.out;
    size_t last = 0;
    for (const char* folder : {"", "sub/"}) {
      for (int i = 0; i < 30; ++i) {
        const std::string name = folder + ("f" + std::to_string(100 + i) + ".txt");
        EXPECT_EQ(ReadFile(path("out/" + name)), ReadFile(path("src/" + name)));
        const size_t at = r.out.find("[info] Copied " + path("src/" + name) + " to " + path("out/" + name));
        ASSERT_NE(at, std::string::npos) << name << "\n" << r.out;
        EXPECT_GT(at, last) << name;
        last = at;
      }
    }

    // Only the top folder goes back to old content, since the second run stops there before it
    // reaches sub/. The reset has to come before f115.txt is made read-only, because it writes to
    // that file as well.
    for (int i = 0; i < 30; ++i) dir_.Write(base + "out/f" + std::to_string(100 + i) + ".txt", "old");
    if (c.readOnlyTarget) {
      MakeReadOnly(path("out/f115.txt"));
    } else {
      // symlink fails if the name is taken, so the real source is removed first. The link that
      // replaces it has no file behind it.
      ASSERT_EQ(::unlink((path("src/f115.txt")).c_str()), 0);
      ASSERT_EQ(::symlink((path("src/gone")).c_str(), (path("src/f115.txt")).c_str()), 0);
    }
    r = Copy({{"FileSpec", path("src/*.txt")}, {"Target", path("out")}, {"Recurse", "True"}, {"Force", "True"}});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_TRUE(Printed(r, "error", "15 files copied before error occurred")) << r.out;
    for (int i = 0; i < 30; ++i) {
      const std::string name = "f" + std::to_string(100 + i) + ".txt";
      // The 15 files f100 to f114 are new, and f115 onwards stay old. For those the source is not
      // read, which matters as f115.txt may be a link that leads nowhere.
      EXPECT_EQ(ReadFile(path("out/" + name)), i < 15 ? ReadFile(path("src/" + name)) : "old") << name;
    }
    size_t entries = 0;
    // Adding the bool counts regular files and passes over the sub folder. Exactly 30 means that
    // no temporary file of an unfinished replacement was left beside the targets.
    for (const auto& entry : std::filesystem::directory_iterator(path("out"))) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 30u);
  }
}

// The target spells the same path through src/.., so comparing the two strings would not reveal
// that they are one file. Opening the target for writing first could empty the source, hence the
// check on the content.
TEST_F(CopyMoveDeleteTest, CopyOntoItselfFailsAndKeepsTheSource) {
  const std::string file = dir_.Write("src/a.txt", "precious");
  auto r = Copy({{"FileSpec", file}, {"Target", dir_ / "src/../src/a.txt"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_TRUE(Printed(r, "error", "Source and destination are the same file")) << r.out;
  EXPECT_EQ(ReadFile(file), "precious");
}

// A move onto itself has nothing to do: it is logged, counted and succeeds,
// so a wildcard move into the files' own folder does not fail.
TEST_F(CopyMoveDeleteTest, MoveOntoItselfIsSkippedAndCounted) {
  const std::string a = dir_.Write("src/a.txt", "alpha");
  const std::string b = dir_.Write("src/b.txt", "beta");
  auto r = Run(Action("action.files.move", {{"FileSpec", dir_ / "src/*.txt"}, {"Target", dir_ / "src"}}));
  // Overwrite is left at its default here, so both existing files get as far as the same-file test
  // and count as moved.
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Skipping same file " + a)) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Skipping same file " + b)) << r.out;
  EXPECT_TRUE(Printed(r, "success", "2 files moved")) << r.out;
  EXPECT_EQ(ReadFile(a), "alpha");
  EXPECT_EQ(ReadFile(b), "beta");

  // The same file named another way; without Overwrite the existing target
  // is skipped before the move is tried, and nothing counts.
  r = Run(Action("action.files.move", {{"FileSpec", a}, {"Target", dir_ / "src/../src/a.txt"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "success", "1 files moved")) << r.out;
  r = Run(Action("action.files.move", {{"FileSpec", a}, {"Target", a}, {"Overwrite", "False"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Skipping existing file " + a)) << r.out;
  EXPECT_TRUE(Printed(r, "error", "Failing because zero files moved")) << r.out;
  EXPECT_EQ(ReadFile(a), "alpha");
}

// The mask also fits sub/c.txt by name, so a move that recursed would take it along and report 3
// files.
TEST_F(CopyMoveDeleteTest, MoveMovesTheMatchesAndSummarises) {
  dir_.Write("src/a.txt", "a");
  dir_.Write("src/b.txt", "b");
  dir_.Write("src/sub/c.txt", "c");
  auto r =
      Run(Action("action.files.move", {{"FileSpec", dir_ / "src/*.txt"}, {"Target", dir_ / "dst"}, {"Force", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(ReadFile(dir_ / "dst/a.txt"), "a");
  EXPECT_EQ(ReadFile(dir_ / "dst/b.txt"), "b");
  EXPECT_FALSE(PathExists(dir_ / "src/a.txt"));
  EXPECT_TRUE(PathExists(dir_ / "src/sub/c.txt"));  // a move does not recurse
  EXPECT_TRUE(Printed(r, "info", "Moved " + dir_ / "src/a.txt" + " to " + dir_ / "dst/a.txt")) << r.out;
  EXPECT_TRUE(Printed(r, "success", "2 files moved")) << r.out;
}

// The four runs share one folder, and each starts from what the last one left.
TEST_F(CopyMoveDeleteTest, DeleteHonoursReadOnlyAndCountsWhatItDeleted) {
  dir_.Write("d/a.tmp", "a");
  MakeReadOnly(dir_.Write("d/b.tmp", "b"));
  dir_.Write("d/keep.txt", "k");
  auto refused = Run(Action("action.files.delete", {{"FileSpec", dir_ / "d/*.tmp"}}));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Printed(refused, "error", "Error deleting file : " + dir_ / "d/b.tmp")) << refused.out;

  auto forced = Run(Action("action.files.delete", {{"FileSpec", dir_ / "d/*.tmp"}, {"DeleteReadOnly", "True"}}));
  ASSERT_EQ(forced.exitCode, 0) << forced.out;
  // The count is 1, not 2: a.tmp was already deleted by the refused run before it failed on b.tmp.
  EXPECT_TRUE(Printed(forced, "success", "1 file deleted.")) << forced.out;
  EXPECT_FALSE(PathExists(dir_ / "d/b.tmp"));
  EXPECT_TRUE(PathExists(dir_ / "d/keep.txt"));

  // Nothing matches any more. Zero deletions succeed only with FailIfNoFile off; the run after
  // this one leaves it at its default and fails.
  auto none = Run(Action("action.files.delete", {{"FileSpec", dir_ / "d/*.tmp"}, {"FailIfNoFile", "False"}}));
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_TRUE(Printed(none, "success", "0 files deleted.")) << none.out;
  auto failing = Run(Action("action.files.delete", {{"FileSpec", dir_ / "d/*.tmp"}}));
  EXPECT_EQ(failing.exitCode, 1);
  EXPECT_TRUE(Printed(failing, "error", "Failing because 0 files deleted.")) << failing.out;
}

TEST_F(CopyMoveDeleteTest, DeleteNeedsAFolderInTheFilePattern) {
  // The second pattern is a single backslash and a mask once C++ has read the escape. A leading
  // separator alone does not count as a folder, so it is refused like the bare mask.
  for (const char* spec : {"*.tmp", "\\*.tmp"}) {
    auto r = Run(Action("action.files.delete", {{"FileSpec", spec}}));
    EXPECT_EQ(r.exitCode, 1) << spec;
    EXPECT_TRUE(Printed(r, "error", "File spec must include a path")) << spec << "\n" << r.out;
  }
}

}  // namespace
