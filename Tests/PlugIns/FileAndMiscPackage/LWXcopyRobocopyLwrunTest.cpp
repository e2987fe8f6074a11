// XCopy and Robocopy run by lwrun, with the tools found where the user's
// Options.ini says.

#include "PlugIns/FileAndMiscPackage/CopyToolFake.h"
#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lwtest::CopyToolFake;
using lwtest::RunLwrun;
using lwtest::TempDir;

// Runs whole projects through lwrun as a separate program and checks its exit code, its output and
// the command lines the fake tools recorded. The tools are found through Options.ini in the home
// folder given to RunLwrun, so that file must be written before the run. The second test leaves it
// out and expects Robocopy to report the missing location.
TEST(CopyToolsLwrunTest, XcopyAndRobocopyRunTheConfiguredTools) {
  TempDir dir;
  CopyToolFake xcopy(dir / "system", "xcopy.exe", 0);
  CopyToolFake robocopy(dir / "rk", "robocopy.exe", 8);
  std::filesystem::create_directories(dir / "src");
  // The slash operator joins a path onto the temporary folder and binds tighter than the plus, so
  // each path is complete before the text after it is appended.
  dir.Write("home/Options.ini", "[Host]\r\nSystemFolder=" + dir / "system" +
                                    "\r\n[Robocopy]\r\nLocation=" + dir / "rk/robocopy.exe" + "\r\n");
  std::string project = R"(<Project>
  <Actions>
    <Action Id="action.xcopy">
      <Property Name="Source">)" +
                        dir / "src/*.*" + R"(</Property>
      <Property Name="Destination">)" +
                        dir / "out" + R"(</Property>
      <Property Name="XCopyMode">mdRecursive</Property>
      <Property Name="ExcludeFiles"><Item>.tmp</Item></Property>
    </Action>
    <Action Id="action.robocopy.copy">
      <Property Name="SourceDir">)" +
                        dir / "src" + R"(</Property>
      <Property Name="DestDir">)" +
                        dir / "mirror" + R"(</Property>
      <Property Name="ExcludeFiles"><Item>a b.txt</Item></Property>
    </Action>
  </Actions>
</Project>
)";
  std::string path = dir.Write("build.lwproj", project);
  auto r = RunLwrun({path}, dir.Path(), dir / "home");
  // The fake xcopy returns 0 and the fake robocopy 8. Robocopy sets 8 when some files could not be
  // copied, so the second action fails and lwrun ends with 1.
  EXPECT_EQ(r.exitCode, 1) << "robocopy's 8 fails the build\n" << r.out << r.err;
  // The exclude file has a temporary name that cannot be known beforehand, so argument 4 is taken
  // from the recorded list, and at() throws if it is missing. The rest fixes its place between /I
  // and /S, and the next check covers the file's content.
  EXPECT_EQ(xcopy.Args(),
            (std::vector<std::string>{dir / "src/*.*", dir / "out/", "/Y", "/I", xcopy.Args().at(4), "/S"}));
  EXPECT_EQ(xcopy.ExcludeContent(), ".tmp\r\n");
  EXPECT_NE(r.out.find("Using command line: xcopy"), std::string::npos) << r.out;
  // The name with a blank arrives as one argument after /XF.
  EXPECT_EQ(robocopy.Args(), (std::vector<std::string>{dir / "src", dir / "mirror", "/NP", "/R:10", "/W:30", "/S",
                                                       "/XF", "a b.txt", "/COPY:DAT"}));
  EXPECT_NE(r.out.find("Done - Failed Copies"), std::string::npos) << r.out;
}

TEST(CopyToolsLwrunTest, RobocopyWithoutALocationSaysSo) {
  TempDir dir;
  std::string path = dir.Write("build.lwproj", R"(<Project><Actions>
    <Action Id="action.robocopy.mirror">
      <Property Name="SourceDir">/a</Property><Property Name="DestDir">/b</Property>
    </Action></Actions></Project>
)");
  auto r = RunLwrun({path}, dir.Path(), dir / "home");
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("The Robocopy.exe file path has not been specified"), std::string::npos) << r.out;
}

}  // namespace
