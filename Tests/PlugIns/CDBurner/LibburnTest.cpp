// The recorder actions end to end on a recorder driven through libburn: a
// stdio: pseudo-drive writes the disc into a file, which isoinfo reads back.

#include "CDBurnerRun.h"

using namespace cdtest;

namespace {

// The tests swap the simulated disc for a libburn address and then run the same actions as on any
// recorder. SetUp defines the alias but no recorder, so a test has to call Device before its first
// recorder action; creating an image needs none. Device rewrites the whole description, which
// leaves one recorder with one address at a time.
class LibburnTest : public CDBurnerRunTest {
 protected:
  void SetUp() override { SetAliases({{"DVD", "E:\\ DVD WRITER"}}); }
  void Device(const std::string& address) {
    SetRecorders("[BURN-DVD]\nVolumePaths=E:\\\nProductId=DVD WRITER\nDevice=" + address + "\n");
  }
};

TEST_F(LibburnTest, BurnAndBurnIsoWriteThePseudoDrivesFile) {
  std::string one = dir.Write("src/one.txt", "first");
  std::string two = dir.Write("src/sub/two.txt", "second");
  ASSERT_EQ(
      RunActions(Action("action.iso.create", {{"ISOFile", dir / "image.iso"}, {"FileListStr", Items({FileLine(one)})}}))
          .exitCode,
      0)
      << last.out;
  std::string disc = dir / "burnt.iso";
  Device("stdio:" + disc);
  auto iso = RunActions(Action("action.burner.burniso", {{"CDBurner", "DVD"}, {"ISOFile", dir / "image.iso"}}));
  ASSERT_EQ(iso.exitCode, 0) << iso.out << iso.err;
  EXPECT_TRUE(Printed("info", "STATUS : Writing Data")) << iso.out;
  EXPECT_EQ(Shell("isoinfo -J -x /one.txt -i " + disc), "first");
  // The comparison stops at the image's length, so the disc file may be longer than the image but
  // must begin with it byte for byte.
  EXPECT_EQ(lwtest::ReadFile(disc).substr(0, lwtest::ReadFile(dir / "image.iso").size()),
            lwtest::ReadFile(dir / "image.iso"));

  std::string second = dir / "second.iso";
  // A new address stands for a new blank disc. The same alias still finds it, since volume path
  // and product id are unchanged.
  Device("stdio:" + second);
  auto burn =
      RunActions(Action("action.burner.burn", {{"CDBurner", "DVD"},
                                               {"VolumeLabel", "LIBBURN"},
                                               {"FileListStr", Items({FileLine(one), FileLine(two, "\\Sub")})}}));
  ASSERT_EQ(burn.exitCode, 0) << burn.out << burn.err;
  EXPECT_TRUE(Printed("success", "Burn successful.")) << burn.out;
  std::string names = JolietNames(second);
  EXPECT_NE(names.find("/one.txt"), std::string::npos) << names;
  EXPECT_NE(names.find("/Sub/two.txt"), std::string::npos) << names;
  EXPECT_EQ(Shell("isoinfo -J -x /Sub/two.txt -i " + second), "second");
  EXPECT_NE(Shell("isoinfo -d -i " + second).find("LIBBURN"), std::string::npos);

  // A pseudo-drive's file cannot be blanked: the erase fails and the disc stays.
  auto erase = RunActions(Action("action.cd-dvd.erase", {{"CDBurner", "DVD"}}));
  EXPECT_EQ(erase.exitCode, 1) << erase.out;
  EXPECT_NE(erase.out.find("[error]"), std::string::npos) << erase.out;
  // The disc is read again after the failed erase to show that its content was not touched.
  EXPECT_EQ(Shell("isoinfo -J -x /one.txt -i " + second), "first");
}

TEST_F(LibburnTest, ADriveThatCannotBeGrabbedFailsTheAction) {
  std::string one = dir.Write("src/one.txt", "first");
  // One address is a file in a folder that does not exist, the other a device that does not exist.
  // Both have to end in the same message, with the address in it.
  for (const std::string& address :
       {"stdio:" + dir / "no-such-folder/disc.iso", std::string("/dev/lw-no-such-drive")}) {
    Device(address);
    auto r = RunActions(Action("action.burner.burn", {{"CDBurner", "DVD"}, {"FileListStr", Items({FileLine(one)})}}));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // The failure has to be logged exactly once, so an error reported again higher up would fail
    // here.
    EXPECT_TRUE(lwtest::JsonLinesWith(Log(), {"The drive " + address + " cannot be grabbed"}).size() == 1) << r.out;
    EXPECT_NE(r.out.find("[error] The drive " + address + " cannot be grabbed"), std::string::npos) << r.out;
  }
  // The failed attempt must not create the folder the address lacked.
  EXPECT_FALSE(lwtest::PathExists(dir / "no-such-folder"));
}

}  // namespace
