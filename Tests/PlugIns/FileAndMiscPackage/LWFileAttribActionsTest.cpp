// Set File Attributes, If File/Folder Exists and Touch File(s) through
// lwrun.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "Platform/DateTime.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileTimes.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using lwfiletest::Prop;
using lwfiletest::Var;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class FileAttribActionsTest : public lwfiletest::LWFileRunTest {};

TEST_F(FileAttribActionsTest, SetsAndClearsAttributesReadBackThroughTheDosAttributeLayer) {
  std::string a = dir_.Write("t/a.txt", "");
  std::string b = dir_.Write("t/sub/b.txt", "");
  std::string c = dir_.Write("t/c.log", "");
  // Archive is switched on first so that asClear has something to remove.
  ASSERT_TRUE(lw::SetFileAttributes(a, lw::faArchive));
  // With Recurse the pattern also applies below t, so sub/b.txt is changed, while c.log in the top
  // folder does not match and must stay as it was.
  auto r = Run("<Action Id=\"action.file.setattributes\">" + Prop("FileSpec", dir_ / "t/*.txt") +
               Prop("Recurse", "True") + Prop("ReadOnly", "asSet") + Prop("Hidden", "asSet") +
               Prop("SystemFile", "asSet") + Prop("Archive", "asClear") + Prop("LogAllFiles", "True") + "</Action>");
  ASSERT_EQ(r.exitCode, 0) << Log();
  const uint32_t wanted = lw::faReadOnly | lw::faHidden | lw::faSysFile;
  // Masking with the three wanted bits plus archive and comparing with the three alone checks both
  // directions at once: those bits are set and archive is gone. Other bits are ignored.
  EXPECT_EQ(lw::GetFileAttributes(a) & (wanted | lw::faArchive), wanted);
  EXPECT_EQ(lw::GetFileAttributes(b) & (wanted | lw::faArchive), wanted);
  EXPECT_EQ(lw::GetFileAttributes(c) & wanted, 0u);
  EXPECT_EQ(Tagged("info", "Processed File : " + b), 1u) << Log();

  // Without a wildcard only the named file; clearing works the other way.
  r = Run("<Action Id=\"action.file.setattributes\">" + Prop("FileSpec", a) + Prop("ReadOnly", "asClear") +
          Prop("Hidden", "asClear") + "</Action>");
  ASSERT_EQ(r.exitCode, 0) << Log();
  // SystemFile is not mentioned in the second run, so it keeps its earlier value: of the three
  // bits only faSysFile is left. An attribute without a setting is not touched.
  EXPECT_EQ(lw::GetFileAttributes(a) & wanted, lw::faSysFile);
  EXPECT_EQ(lw::GetFileAttributes(b) & wanted, wanted);
}

TEST_F(FileAttribActionsTest, NoMatchFailsOnlyWithFailIfFileNotFound) {
  // The element is left open on purpose, so that the second run can add one more property before
  // the closing tag.
  const std::string action =
      "<Action Id=\"action.file.setattributes\">" + Prop("FileSpec", dir_ / "*.none") + Prop("ReadOnly", "asSet");
  auto r = Run(action + "</Action>");
  EXPECT_EQ(r.exitCode, 1);
  r = Run(action + Prop("FailIfFileNotFound", "False") + "</Action>");
  EXPECT_EQ(r.exitCode, 0);
  // With FailIfFileNotFound off the missing match is still logged under the error tag, but the run
  // exits 0 and the success line is logged as well.
  EXPECT_EQ(Tagged("error", "No files were found matching the file spec."), 1u);
  EXPECT_EQ(Tagged("success", "Attributes for files successfully changed"), 1u);
  // No attribute property is given here, which the action reports as an error of its own.
  r = Run("<Action Id=\"action.file.setattributes\">" + Prop("FileSpec", dir_ / "*") + "</Action>");
  EXPECT_EQ(Tagged("error", "No attributes were specified to change."), 1u);
}

// An exists check with a child that records it ran.
std::string ExistsBlock(const std::string& props) {
  // The child creates the file named by the Marker variable, so that file exists exactly when the
  // children were run. Callers must define both Found and Marker.
  return "<Action Id=\"action.file.exists\">" + props + Prop("Variable", "Found") +
         "<Actions><Action Id=\"action.textfile.create\">" + Prop("NewFileName", "%Marker%") +
         Prop("OverwriteExisting", "True") + "</Action></Actions></Action>";
}

TEST_F(FileAttribActionsTest, ExistsRunsOrSkipsItsChildrenByMode) {
  dir_.Write("there/f.txt", "");
  struct Case {
    const char* name;
    std::string subject;
    const char* mode;
    int exitCode;
    const char* found;
    const char* line;
    const char* tag;
  };
  // The mode decides the exit code and the tag, while Found tells only whether something was
  // there. A folder that exists under feFailIfExists therefore ends with exit code 1 and Found
  // True: the variable is stored even though the action fails.
  const Case cases[] = {
      {"folder, fail if exists", dir_ / "there", "feFailIfExists", 1, "True", "Found directory", "error"},
      {"folder, fail if missing", dir_ / "there", "feFailIfMissing", 0, "True", "Found directory", "success"},
      {"wildcard match", dir_ / "there/*.txt", "feFailIfMissing", 0, "True", "Found a match (f.txt)", "success"},
      {"missing, fail if missing", dir_ / "gone.txt", "feFailIfMissing", 1, "False", "No match found", "error"},
      {"missing, ignore", dir_ / "gone.txt", "feIgnore", 0, "False", "No match found", "info"},
  };
  for (const Case& c : cases) {
    // Each case has its own marker name, so a file left by one case cannot pass for another.
    std::string marker = dir_ / (std::string("ran ") + c.name);
    auto r = Run(ExistsBlock(Prop("FileOrDirectory", c.subject) + Prop("ExistsMode", c.mode)),
                 Var("Found", "Boolean", "False") + Var("Marker", "String", marker));
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << Log();
    EXPECT_TRUE(VarIs("Found", c.found)) << c.name << Vars();
    EXPECT_EQ(Tagged(c.tag, c.line), 1u) << c.name << Log();
    EXPECT_EQ(lwtest::PathExists(marker), c.exitCode == 0) << c.name;
  }
}

TEST_F(FileAttribActionsTest, ExistsChecksFileSetsAndReadsTheLegacySetting) {
  dir_.Write("set/a.txt", "");
  // The set is declared as "Set" and asked for as "set", so the lookup ignores case; the success
  // line repeats the spelling used by the action.
  const std::string sets = "<FileSet Name=\"Set\" BaseFolder=\"" + dir_ / "set" +
                           "\"><Include>*.txt</Include>"
                           "</FileSet>";
  auto r = Run(ExistsBlock(Prop("UseFileSpec", "False") + Prop("FileSet", "set")),
               Var("Found", "Boolean", "False") + Var("Marker", "String", dir_ / "m"), sets);
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_EQ(Tagged("info", "File Exists : " + dir_ / "set/a.txt"), 1u) << Log();
  EXPECT_EQ(Tagged("success", "Found files from FileSet (set)"), 1u);

  // No ExistsMode is given: FailIfExists set to True alone has to act like feFailIfExists, so an
  // existing file gives exit code 1.
  r = Run(ExistsBlock(Prop("FileOrDirectory", dir_ / "set/a.txt") + Prop("FailIfExists", "True")),
          Var("Found", "Boolean", "False") + Var("Marker", "String", dir_ / "m2"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "Found file"), 1u) << Log();
}

// A spec that expands to nothing matches nothing: the "not found" line,
// and the mode decides, so an optional folder variable left empty works.
TEST_F(FileAttribActionsTest, ExistsTakesABlankSpecAsNotFoundAndOtherFailuresFailWithoutALine) {
  const struct {
    const char* mode;
    int exitCode;
    const char* tag;
  } modes[] = {{"feFailIfExists", 0, "success"}, {"feFailIfMissing", 1, "error"}, {"feIgnore", 0, "info"}};
  for (const auto& m : modes) {
    // Found starts as True, so reading False afterwards proves that the action wrote it.
    auto r = Run(ExistsBlock(Prop("FileOrDirectory", "%Empty%") + Prop("ExistsMode", m.mode)),
                 Var("Found", "Boolean", "True") + Var("Empty") + Var("Marker", "String", dir_ / "m"));
    EXPECT_EQ(r.exitCode, m.exitCode) << m.mode << Log();
    EXPECT_EQ(Tagged(m.tag, "No match found for File Spec ()"), 1u) << m.mode << Log();
    EXPECT_TRUE(VarIs("Found", "False")) << m.mode << Vars();
    EXPECT_EQ(lwtest::PathExists(dir_ / "m"), m.exitCode == 0) << m.mode;
    // All rounds share the marker name m, so it is removed before the next mode runs. Removing a
    // file that is not there is no error.
    std::filesystem::remove(dir_ / "m");
  }

  // The answer cannot be stored (an integer takes no Boolean): the action
  // fails, with no line beyond the check's own.
  auto r = Run(ExistsBlock(Prop("FileOrDirectory", dir_ / "build.lwproj")),
               Var("Found", "Integer", "0") + Var("Marker", "String", dir_ / "m"));
  // The check itself succeeds, as its success line shows, so the exit code comes from storing the
  // answer. That happens before the children run, hence no marker.
  EXPECT_EQ(r.exitCode, 1) << Log();
  EXPECT_EQ(Tagged("success", "Found file"), 1u) << Log();
  EXPECT_EQ(Lines({"\"type\":\"message\"", "Found"}), 1u) << Log();
  EXPECT_FALSE(lwtest::PathExists(dir_ / "m"));
}

// A failed read is reported as a test failure but does not stop the test, since the check is an
// EXPECT.
lw::TDateTime LastWrite(const std::string& path) {
  lw::TFileTimes times;
  EXPECT_TRUE(lw::GetFileTimes(path, times));
  return lw::FileTimeToDateTime(times.LastWrite);
}

TEST_F(FileAttribActionsTest, TouchSetsDatesTimesAndPassesOverReadOnlyFiles) {
  std::string a = dir_.Write("t/a.txt", "");
  std::string ro = dir_.Write("t/sub/ro.txt", "");
  ASSERT_TRUE(lw::SetFileAttributes(ro, lw::faReadOnly));
  // 45000.5 is day 45000 at noon. TouchReadOnly is not given, so ro.txt is passed over and only
  // one file is counted.
  auto r =
      Run("<Action Id=\"action.files.touch\">" + Prop("FileSpec", dir_ / "t/*.txt") + Prop("Recurse", "True") +
          Prop("DateTimeAsString", "") + Prop("DateTime", "45000.5") + Prop("LogFilesAffected", "True") + "</Action>");
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_DOUBLE_EQ(LastWrite(a), 45000.5);
  EXPECT_NE(LastWrite(ro), 45000.5);
  EXPECT_EQ(Tagged("success", "Processed 1 file(s)"), 1u) << Log();

  // Time only: each file keeps its date. 10:30:03 becomes 10:30:02.
  r = Run("<Action Id=\"action.files.touch\">" + Prop("FileSpec", dir_ / "t/*.txt") + Prop("Recurse", "True") +
          Prop("TouchDate", "False") + Prop("TouchReadOnly", "True") +
          Prop("DateTime", std::to_string(40000 + (10 * 3600 + 30 * 60 + 3) / 86400.0)) + "</Action>");
  ASSERT_EQ(r.exitCode, 0) << Log();
  // The 40000 in the property is ignored because TouchDate is off, so the date stays 45000. One
  // second is about 0.0000116 day, over ten times the tolerance, so 10:30:03 would not pass for
  // 10:30:02.
  EXPECT_NEAR(LastWrite(a), 45000 + (10 * 3600 + 30 * 60 + 2) / 86400.0, 1e-6);
  // Only the time part is compared, since ro.txt still has the date on which the test created it.
  EXPECT_NEAR(lw::TimeOf(LastWrite(ro)), (10 * 3600 + 30 * 60 + 2) / 86400.0, 1e-6);
  EXPECT_TRUE(lw::GetFileAttributes(ro) & lw::faReadOnly);
}

TEST_F(FileAttribActionsTest, TouchFailsWhenAnyFolderFailsEvenIfALaterOneSucceeds) {
  dir_.Write("t/a/x.txt", "");
  // The link points at a path that does not exist, so the folder lists broken.txt but its times
  // cannot be set.
  ASSERT_EQ(::symlink((dir_ / "nowhere").c_str(), (dir_ / "t/a/broken.txt").c_str()), 0);
  // A second folder with a good file: its success must not wipe out the failure met in t/a.
  dir_.Write("t/b/y.txt", "");
  auto r = Run("<Action Id=\"action.files.touch\">" + Prop("FileSpec", dir_ / "t/*.txt") + Prop("Recurse", "True") +
               "</Action>");
  EXPECT_EQ(r.exitCode, 1) << Log();
  EXPECT_EQ(Tagged("error", "Error touching file: " + dir_ / "t/a/broken.txt"), 1u) << Log();
  EXPECT_EQ(Tagged("error", "file(s) before error occurred"), 1u) << Log();
}

}  // namespace
