// Create ISO Image end to end: lwrun builds images that isoinfo and xorriso
// read back.

#include "PlugIns/CDBurner/LWCDBurnerRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

using namespace cdtest;

namespace {

// Each test lays out source files below the test's folder, runs the create action on them and
// reads the image back with separate tools, so the writer is not checked by its own code. Tests of
// failing runs look instead at the exit code, the printed lines and what stands at the target
// path. Unless a test names another target, its runs share out.iso, and an image from an earlier
// run stays there until it is replaced or removed.
class CreateIsoTest : public CDBurnerRunTest {
 protected:
  std::string Iso() const { return dir / "out.iso"; }
  std::string CreateIso(const Properties& extra) {
    Properties props = {{"ISOFile", Iso()}};
    props.insert(props.end(), extra.begin(), extra.end());
    return Action("action.iso.create", props);
  }
};

TEST_F(CreateIsoTest, SelectionsGiveJolietNamesFoldersLabelAndSize) {
  dir.Write("src/tree/Read Me First.txt", "hello");
  dir.Write("src/tree/sub/deep.bin", std::string(3000, 'd'));
  dir.Write("src/tree/skip.log", "no");
  dir.Write("src/single.txt", "one file");
  auto r =
      RunActions(CreateIso({{"VolumeLabel", "RELEASE_1"},
                            {"FileListStr", Items({FolderLine(dir / "src/tree", "*.txt", true, "\\Docs\\Sub"),
                                                   FolderLine(dir / "src/tree", "*.bin", true, "\\Docs\\Sub\\Deep"),
                                                   FileLine(dir / "src/single.txt", "\\Other")})}}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The image is a multiple of 2048 bytes, so dividing by 1024 leaves no remainder and the printed
  // size is exact.
  EXPECT_TRUE(Printed("info", "Image Size is : " + std::to_string(lwtest::ReadFile(Iso()).size() / 1024) + "KB"))
      << r.out;
  EXPECT_TRUE(Printed("success", "ISO file writtten.")) << r.out;
  EXPECT_NE(Shell("isoinfo -d -i " + Iso()).find("Volume id: RELEASE_1"), std::string::npos);
  std::string names = JolietNames(Iso());
  EXPECT_NE(names.find("/Docs/Sub/Read Me First.txt"), std::string::npos) << names;
  // The path below the selected folder is kept and put behind the target: sub/deep.bin with the
  // target \Docs\Sub\Deep becomes /Docs/Sub/Deep/sub/deep.bin.
  EXPECT_NE(names.find("/Docs/Sub/Deep/sub/deep.bin"), std::string::npos) << names;
  EXPECT_NE(names.find("/Other/single.txt"), std::string::npos) << names;
  // skip.log lies in the selected folder but fits neither *.txt nor *.bin.
  EXPECT_EQ(names.find("skip.log"), std::string::npos) << names;
  EXPECT_EQ(Shell("isoinfo -J -x '/Other/single.txt' -i " + Iso()), "one file");
  // xorriso reads the same tree, and the image is exactly as long as its blocks.
  std::string found = Shell("xorriso -abort_on FATAL -indev " + Iso() + " -find /Docs -type f");
  EXPECT_NE(found.find("'/Docs/Sub/Deep/sub/deep.bin'"), std::string::npos) << found;
  EXPECT_EQ(lwtest::ReadFile(Iso()).size() % 2048, 0u);
  // A leftover working file beside the target would have a name starting with a dot, which ls
  // shows only with -a.
  EXPECT_EQ(Shell("ls -a " + dir.Path()).find(".out.iso."), std::string::npos);
}

// Every file of the selection stands in every tree the image has, at its
// path and with its content, as xorriso and isoinfo read them back.
TEST_F(CreateIsoTest, EveryFileStandsInEveryTree) {
  const std::vector<TreeFile> tree = LimitTree();
  const std::map<std::string, std::string> joliet = WriteLimitTree(dir, "src");
  // This file lies below eleven folders, more than the eight levels plain ISO 9660 allows. Reading
  // it at this same path in both trees shows that deep folders are not moved elsewhere.
  const std::string deepest = "L1/L2/L3/L4/L5/L6/L7/L8/L9/L10/L11/f11.txt";
  // The index is a position in the list LimitTree returns. Adding an entry before it there would
  // make this test read another file.
  const std::string longest = tree[15].source;
  // The second round writes over the first round's image, so its checks also show that no Joliet
  // tree is needed to reach the files.
  for (bool withJoliet : {true, false}) {
    SCOPED_TRACE(withJoliet ? "Joliet" : "ISO 9660 only");
    auto r = RunActions(CreateIso(
        {{"JolietFS", withJoliet ? "True" : "False"}, {"FileListStr", Items({FolderLine(dir / "src", "*.*", true)})}}));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Printed("success", "ISO file writtten.")) << r.out;
    // ISO 9660 names are translated; every file is there with its content.
    EXPECT_EQ(Contents(ExtractImage(Iso(), dir / "iso9660", true)), Contents(joliet));
    std::string listing = Shell("isoinfo -f -i " + Iso());
    // In the plain ISO 9660 listing a file name ends in a version such as ";1" and a folder name
    // does not, so counting semicolons counts files. A file missing from the listing or listed
    // twice changes the count.
    EXPECT_EQ(static_cast<size_t>(std::count(listing.begin(), listing.end(), ';')), tree.size()) << listing;
    EXPECT_EQ(Shell("isoinfo -x '/L1/L2/L3/L4/L5/L6/L7/L8/L9/L10/L11/F11.TXT;1' -i " + Iso()),
              "content of " + deepest + "\n");
    // The checks below read the Joliet tree, which this round's image does not have.
    if (!withJoliet) continue;
    // The expected map holds the names as they stand in the Joliet tree, shortened where needed. A
    // name of 77 letters and ".txt" has 81 characters; it keeps its extension and loses 17
    // letters, which gives 60 + 4 = 64.
    EXPECT_EQ(ExtractImage(Iso(), dir / "joliet", false), joliet);
    EXPECT_EQ(Shell("isoinfo -J -x '/" + deepest + "' -i " + Iso()), "content of " + deepest + "\n");
    EXPECT_EQ(Shell("isoinfo -J -x '/" + longest + "' -i " + Iso()), "content of " + longest + "\n");
    // Each shortened name is reported.
    EXPECT_TRUE(Printed("warning", "The Joliet name of /names/" + std::string(77, 'c') + ".txt is shortened to " +
                                       std::string(60, 'c') + ".txt (Joliet names hold at most 64 characters)"))
        << r.out;
  }
}

// A link to a folder is followed, but one to a folder above it (a loop) is
// not entered: each file is in the image once, at its own path.
TEST_F(CreateIsoTest, ALinkLoopIsNotEntered) {
  dir.Write("src/a/x.txt", "x");
  dir.Write("other/y.txt", "y");
  // The link "up" is relative to src/a, so ".." leads back to src and following it would never
  // end. The link "linked" leads to a folder outside src, which has to be entered.
  Shell("ln -s .. " + dir / "src/a/up" + " && ln -s " + dir / "other" + " " + dir / "src/linked");
  // The source as a POSIX path and as a Windows one (C: maps to "/").
  std::string windows = "C:" + dir / "src";
  std::replace(windows.begin(), windows.end(), '/', '\\');
  for (const std::string& source : {dir / "src", windows}) {
    SCOPED_TRACE(source);
    auto r = RunActions(CreateIso({{"FileListStr", Items({FolderLine(source, "*.*", true)})}}));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The Windows spelling is two characters longer than the POSIX one, so the length in the
    // folder name keeps the two extractions apart.
    EXPECT_EQ(ExtractImage(Iso(), dir / ("joliet-" + std::to_string(source.size())), false),
              (std::map<std::string, std::string>{{"a/x.txt", "x"}, {"linked/y.txt", "y"}}));
  }
}

// A recursive folder selection adds each folder's subfolders before its own
// files, in name order; hidden files and folders only when hidden files
// are included.
TEST_F(CreateIsoTest, AFolderWalkAddsSubfoldersFirstAndHiddenOnlyWhenAsked) {
  // Each file holds its own path below src as content, which lets the expected image be built from
  // the names alone.
  for (const char* file : {"b.txt", "A/x.txt", "A/Inner/y.txt", ".hid/h.txt", ".h.txt", "A/c.log"})
    dir.Write(std::string("src/") + file, file);
  const std::string source = dir / "src/";
  struct Case {
    bool hidden;
    std::vector<std::string> added;
  };
  // A dot sorts before letters, so .hid comes before A and .h.txt before b.txt. Files of src
  // itself come last because its subfolders are walked first. A/c.log fits no pattern and is in
  // neither list.
  const Case cases[] = {
      {false, {"A/Inner/y.txt to : \\D\\A\\Inner", "A/x.txt to : \\D\\A", "b.txt to : \\D"}},
      {true,
       {".hid/h.txt to : \\D\\.hid", "A/Inner/y.txt to : \\D\\A\\Inner", "A/x.txt to : \\D\\A", ".h.txt to : \\D",
        "b.txt to : \\D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden ? "hidden files included" : "no hidden files");
    auto r = RunActions(CreateIso({{"ReportFilesAdded", "True"},
                                   {"IncludeHiddenFiles", c.hidden ? "True" : "False"},
                                   {"FileListStr", Items({FolderLine(dir / "src", "*.txt", true, "\\D")})}}));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::vector<std::string> added;
    const std::string prefix = "[info] Added: " + source;
    // Each hit is cut from the end of the prefix to the end of its line, so "[info] Added:
    // .../src/A/x.txt to : \D\A" is stored as "A/x.txt to : \D\A". Keeping the order of the hits
    // is what checks the order of the walk.
    for (size_t at = r.out.find(prefix); at != std::string::npos; at = r.out.find(prefix, at + 1))
      added.push_back(r.out.substr(at + prefix.size(), r.out.find('\n', at) - at - prefix.size()));
    EXPECT_EQ(added, c.added) << r.out;
    std::map<std::string, std::string> expected;
    for (const std::string& line : c.added) {
      // The part before " to : " is both the path below \D and the content: "A/x.txt to : \D\A"
      // gives the entry D/A/x.txt with the content A/x.txt.
      const std::string file = line.substr(0, line.find(" to : "));
      expected["D/" + file] = file;
    }
    EXPECT_EQ(ExtractImage(Iso(), dir / (c.hidden ? "with-hidden" : "without-hidden"), false), expected);
  }
}

// lwrun killed while it builds or writes a 200 MB image: the target's
// folder holds the older image as it was and nothing else.
TEST_F(CreateIsoTest, AKilledRunLeavesTheTargetFolderAsItWas) {
  dir.Write("src/small.txt", "small");
  // The file is sparse, so making it is quick, yet the image has to take in all 200 MB. That keeps
  // the run going long enough to be killed at a chosen point.
  Shell("truncate -s 200M " + dir / "src/big.bin");
  // The target has a folder of its own, away from the sources and the log, so that anything else
  // found in it must come from the killed run.
  const std::string target = dir / "target";
  dir.Write("target/out.iso", "older image");
  dir.Write("run/build.lwproj",
            "<Project><Variables></Variables><FileSets></FileSets><Actions>" +
                Action("action.iso.create", {{"ISOFile", target + "/out.iso"},
                                             {"FileListStr", Items({FolderLine(dir / "src", "*.*", true)})}}) +
                "</Actions></Project>");
  // The command line is built here because the shell needs the process id of a run still under
  // way. env replaces itself with lwrun, so the id the shell holds is lwrun's own.
  const std::string lwrun =
      "env LOOMWRIGHT_PACKAGE_PATH=" + lwtest::ShellQuote(std::string(LW_BIN_DIR) + "/../testpackages") +
      " LOOMWRIGHT_HOME=" + lwtest::ShellQuote(dir / "home") + " " +
      lwtest::ShellQuote(std::string(LW_BIN_DIR) + "/lwrun") + " --log-json log.json build.lwproj";
  // Points of the run, as its log shows them: building the image, the start
  // of the copy, and the copy under way.
  for (const std::string& point :
       {"Creating ISO File System", "Writing to file...", "\"percent\":10,", "\"percent\":50,"}) {
    SCOPED_TRACE(point);
    // The old log is removed first, or a point from the previous round would match at once. The
    // loop looks every 0.05 seconds and gives up after 1200 tries, about a minute, so a point that
    // never appears cannot hang the test.
    const std::string script = "cd " + lwtest::ShellQuote(dir / "run") + " && rm -f log.json && { " + lwrun +
                               " </dev/null >out.txt 2>&1 & pid=$!; i=0; until grep -qF " + lwtest::ShellQuote(point) +
                               " log.json 2>/dev/null || [ $i -ge 1200 ]; do sleep 0.05; "
                               "i=$((i+1)); done; kill -KILL $pid; wait $pid; echo \"status $?\"; }";
    const std::string result = Shell(script);
    // A process ended by SIGKILL has the status 128 + 9 = 137. A run that had finished before the
    // kill would give another status, so this also proves that the run was interrupted.
    ASSERT_NE(result.find("status 137"), std::string::npos) << result << lwtest::ReadFile(dir / "run/log.json");
    std::vector<std::string> names;
    // The iterator leaves out just "." and "..", so a hidden working file in the folder would be
    // found too.
    for (const auto& entry : std::filesystem::directory_iterator(target)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"out.iso"});
    EXPECT_EQ(lwtest::ReadFile(target + "/out.iso"), "older image");
  }
}

TEST_F(CreateIsoTest, FileSetFilesKeepTheirFoldersBelowTheBase) {
  dir.Write("build/out/bin/a.dll", "dll");
  dir.Write("build/out/readme.txt", "top");
  // The second argument is the project's file set XML. The entries are relative to BaseFolder and
  // name no target, so bin/a.dll lands at /bin/a.dll.
  auto r = RunActions(CreateIso({{"UseFileSet", "True"}, {"FileSetName", "Output"}}),
                      "<FileSet Name=\"Output\" BaseFolder=\"" + dir / "build/out" +
                          "\"><File>bin/a.dll</File><File>readme.txt</File></FileSet>");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string names = JolietNames(Iso());
  EXPECT_NE(names.find("/bin/a.dll"), std::string::npos) << names;
  EXPECT_NE(names.find("/readme.txt"), std::string::npos) << names;
}

TEST_F(CreateIsoTest, SizeLimitFailsAndLeavesTheOlderImage) {
  // 2 << 20 is 2097152 bytes, so the content alone is twice the limit of 1 MB whatever the image's
  // own structures add.
  dir.Write("src/big.bin", std::string(2 << 20, 'b'));
  dir.Write("out.iso", "older image");
  auto r = RunActions(CreateIso(
      {{"FailIfBigImage", "True"}, {"MaxImageSize", "1"}, {"FileListStr", Items({FileLine(dir / "src/big.bin")})}}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Printed("error", "Image Size is too big : 2MB - Max set at 1MB")) << r.out;
  EXPECT_TRUE(Printed("error", "Failed to create ISO.")) << r.out;
  EXPECT_EQ(lwtest::ReadFile(Iso()), "older image");
}

TEST_F(CreateIsoTest, MissingFilesWarnOrFail) {
  dir.Write("src/here.txt", "here");
  const std::string missing = dir / "src/gone.txt";
  // The missing file comes first, so finding here.txt in the image shows that the walk went on
  // after the warning.
  const std::string list = Items({FileLine(missing), FileLine(dir / "src/here.txt")});
  auto warn = RunActions(CreateIso({{"FailIfFilesMissing", "False"}, {"FileListStr", list}}));
  EXPECT_EQ(warn.exitCode, 0) << warn.out;
  EXPECT_TRUE(Printed("warning", "Warning: " + missing + " does not exist")) << warn.out;
  EXPECT_NE(JolietNames(Iso()).find("/here.txt"), std::string::npos);

  // FailIfFilesMissing is left out, which makes a missing file an error. The run has a target of
  // its own because out.iso exists from the run before, and the check that no image was made would
  // fail on it.
  auto fail = RunActions(Action("action.iso.create", {{"ISOFile", dir / "second.iso"}, {"FileListStr", list}}));
  EXPECT_EQ(fail.exitCode, 1);
  EXPECT_TRUE(Printed("error", "Error: " + missing + " does not exist")) << fail.out;
  EXPECT_FALSE(lwtest::PathExists(dir / "second.iso"));
}

// A file entry naming a folder is not taken for a missing file: the line
// says it is a folder; missing files fail the action or warn as for any
// file that is not there, and the folder stays out of the image.
TEST_F(CreateIsoTest, AFolderGivenAsAFileEntryIsNamedAFolder) {
  dir.Write("src/tree/inner.txt", "inner");
  dir.Write("src/here.txt", "here");
  const std::string folder = dir / "src/tree";
  const std::string text = folder + " is a folder, not a file (a folder is added by a folder selection)";
  const std::string list = Items({FileLine(folder), FileLine(dir / "src/here.txt")});
  struct Case {
    bool failIfMissing;
    int exitCode;
    std::string tag, line;
  };
  for (const Case& c : {Case{true, 1, "error", "Error: " + text}, Case{false, 0, "warning", "Warning: " + text}}) {
    SCOPED_TRACE(c.line);
    // An image from an earlier round must not stand in for this round's result, neither where none
    // is expected nor where one is read.
    std::filesystem::remove(Iso());
    auto r = RunActions(CreateIso({{"FailIfFilesMissing", c.failIfMissing ? "True" : "False"}, {"FileListStr", list}}));
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    EXPECT_TRUE(Printed(c.tag, c.line)) << r.out;
    EXPECT_EQ(r.out.find("does not exist"), std::string::npos) << r.out;
    if (c.exitCode != 0) {
      EXPECT_FALSE(lwtest::PathExists(Iso()));
      continue;
    }
    std::string names = JolietNames(Iso());
    EXPECT_NE(names.find("/here.txt"), std::string::npos) << names;
    EXPECT_EQ(names.find("inner.txt"), std::string::npos) << names;
  }
}

// A file another program holds a write lock on cannot be added: the walk
// names it, goes on, and fails the action when missing files fail it.
TEST_F(CreateIsoTest, AFileThatCannotBeAddedIsAlwaysReported) {
  dir.Write("src/ok.txt", "ok");
  std::string locked = dir.Write("src/locked.txt", "busy");
  // A write lock needs a descriptor open for writing. The descriptor stays open through all the
  // runs below, since closing it releases the lock.
  int fd = ::open(locked.c_str(), O_RDWR);
  // The empty braces matter: a length of 0 locks to the end of the file, however long it is, and
  // the open file description lock set below requires a process id of 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
  const std::string list = Items({FolderLine(dir / "src", "*.*", false)});

  auto warn = RunActions(CreateIso({{"FailIfFilesMissing", "False"}, {"FileListStr", list}}));
  EXPECT_EQ(warn.exitCode, 0) << warn.out;
  EXPECT_NE(warn.out.find("[warning] Failed to Add: " + locked + " to : "), std::string::npos) << warn.out;
  std::string names = JolietNames(Iso());
  EXPECT_NE(names.find("/ok.txt"), std::string::npos) << names;

  // With FailIfFilesMissing left out the action fails, but the line about the file is still a
  // warning; the failure shows in the exit code.
  auto fail = RunActions(CreateIso({{"FileListStr", list}}));
  EXPECT_EQ(fail.exitCode, 1) << fail.out;
  EXPECT_NE(fail.out.find("[warning] Failed to Add: " + locked), std::string::npos) << fail.out;

  // A file set's file the same way.
  const std::string set =
      "<FileSet Name=\"Src\" BaseFolder=\"" + dir / "src" + "\"><File>locked.txt</File><File>ok.txt</File></FileSet>";
  auto setWarn =
      RunActions(CreateIso({{"UseFileSet", "True"}, {"FileSetName", "Src"}, {"FailIfFilesMissing", "False"}}), set);
  EXPECT_EQ(setWarn.exitCode, 0) << setWarn.out;
  EXPECT_NE(setWarn.out.find("[warning] Failed to Add: " + locked), std::string::npos) << setWarn.out;
  EXPECT_NE(JolietNames(Iso()).find("/ok.txt"), std::string::npos);
  auto setFail = RunActions(CreateIso({{"UseFileSet", "True"}, {"FileSetName", "Src"}}), set);
  EXPECT_EQ(setFail.exitCode, 1) << setFail.out;
  ::close(fd);
}

TEST_F(CreateIsoTest, UdfIsRefusedBeforeAnyWork) {
  dir.Write("src/a.txt", "a");
  auto r = RunActions(CreateIso({{"UDFFS", "True"}, {"FileListStr", Items({FileLine(dir / "src/a.txt")})}}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Printed("error", "Error : the UDF file system is not supported by this system")) << r.out;
  // The first message of the build is absent, so the refusal came before the image was begun.
  EXPECT_EQ(r.out.find("Creating ISO File System"), std::string::npos);
  EXPECT_FALSE(lwtest::PathExists(Iso()));
}

TEST_F(CreateIsoTest, BootImageMakesTheImageBootableAndTimesArePreserved) {
  dir.Write("boot.img", std::string(2048, '\x90'));
  std::string file = dir.Write("src/dated.txt", "old");
  // The date is set after the file is written, because writing it would set the time to now.
  Shell("touch -d '2001-02-03 04:05:06 UTC' " + file);
  auto r = RunActions(CreateIso(
      {{"BootImage", dir / "boot.img"}, {"PreserveFileDateTime", "True"}, {"FileListStr", Items({FileLine(file)})}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(Shell("isoinfo -d -i " + Iso()).find("El Torito"), std::string::npos);
  // The zone is fixed to the one touch used, so that the machine's own zone cannot move the day:
  // 04:05 UTC on 3 February is still 2 February five hours to the west.
  std::string listing = Shell("TZ=UTC isoinfo -J -l -i " + Iso());
  EXPECT_NE(listing.find("Feb  3 2001"), std::string::npos) << listing;
}

}  // namespace
