// The disc engine (libisofs and libburn) is opened only by what needs it:
// a start loads the CD burner package without it, and a copy of the
// program folder that lacks it fails the image and drive actions with a
// load error while a simulated burn of an ISO file still works.

#include "PlugIns/CDBurner/LWCDBurnerRun.h"

using namespace cdtest;

namespace {

class DiscEngineTest : public CDBurnerRunTest {
 protected:
  // A program folder like the built one without the disc engine.
  std::string ProgramFolderWithoutEngine() {
    const std::string bin = dir / "bin";
    lwtest::MakeProgramFolderWithout(bin, {"liblwdiscengine.so"});
    return bin;
  }

  lwtest::LwrunResult RunWith(const std::string& bin, const std::string& actions) {
    const std::string project =
        "<Project><Variables></Variables><FileSets></FileSets><Actions>" + actions + "</Actions></Project>";
    const std::string file = dir.Write("build.lwproj", project);
    last = lwtest::RunLwrunIn(bin, {file}, dir.Path(), dir / "home");
    return last;
  }
};

TEST_F(DiscEngineTest, AStartLoadsThePackageButNoDiscEngine) {
  // An empty project opens no package; listing the actions opens every
  // package, this one too, and still no disc engine.
  auto r = lwtest::RunProject(dir, "<Project><Variables></Variables><FileSets></FileSets><Actions></Actions></Project>",
                              dir / "home", {}, {"LD_DEBUG=files"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  auto listed = lwtest::RunLwrun({"--list-actions"}, dir.Path(), dir / "home", {"LD_DEBUG=files"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_NE(listed.err.find("libLWCDBurner.so"), std::string::npos) << listed.err;
  EXPECT_NE(listed.err.find("liblwdisc.so"), std::string::npos) << listed.err;
  for (const std::string& err : {r.err, listed.err})
    for (const char* library : {"liblwdiscengine", "libisofs", "libburn", "libjte"})
      EXPECT_EQ(err.find(library), std::string::npos) << library << " was loaded:\n" << err;
}

TEST_F(DiscEngineTest, WithoutTheEngineImagesAndDrivesFailWithALoadError) {
  SetAliases({{"DVD", "E:\\ DVD WRITER"}});
  const std::string bin = ProgramFolderWithoutEngine();
  const std::string source = dir.Write("src/one.txt", "first");
  const std::string image = dir.Write("image.iso", std::string(2048 * 20, 'i'));
  struct Case {
    const char* what;
    std::string recorders;
    std::string action;
  };
  const Case cases[] = {
      {"an image", "",
       Action("action.iso.create", {{"ISOFile", dir / "out.iso"}, {"FileListStr", Items({FileLine(source)})}})},
      {"a libburn drive",
       "[BURN-DVD]\nVolumePaths=E:\\\nProductId=DVD WRITER\nDevice=stdio:" + dir / "burnt.iso" + "\n",
       Action("action.burner.burniso", {{"CDBurner", "DVD"}, {"ISOFile", image}})},
  };
  for (const Case& c : cases) {
    SetRecorders(c.recorders);
    auto r = RunWith(bin, c.action);
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.out << r.err;
    const std::string expected = "Cannot load the disc back end: " + bin + "/liblwdiscengine.so";
    EXPECT_NE(r.out.find("[error]"), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(expected), std::string::npos) << c.what << "\n" << r.out;
  }
  EXPECT_FALSE(lwtest::PathExists(dir / "out.iso"));
  EXPECT_FALSE(lwtest::PathExists(dir / "burnt.iso"));

  // A simulated recorder burns an ISO file without the engine.
  SetRecorders("[SIM-DVD]\nVolumePaths=E:\\\nProductId=DVD WRITER\nMediaFile=dvd.iso\nMediaType=DVD+RW\n");
  auto burn = RunWith(bin, Action("action.burner.burniso", {{"CDBurner", "DVD"}, {"ISOFile", image}}));
  ASSERT_EQ(burn.exitCode, 0) << burn.out << burn.err;
  EXPECT_EQ(lwtest::ReadFile(dir / "home/dvd.iso"), lwtest::ReadFile(image));
}

}  // namespace
