// The recorder actions end to end on a recorder driven through libburn: a
// stdio: pseudo-drive writes the disc into a file, which isoinfo and
// xorriso read back; burns are verified by reading them back through the
// drive, and a second session is appended to the imported first.

#include "PlugIns/CDBurner/LWCDBurnerRun.h"

using namespace cdtest;

namespace {

// Runs burn, erase and check actions through lwrun on a recorder whose Device line usually names a
// stdio: address, so the disc is an ordinary file that outside tools can read. SetUp writes the
// alias DVD, whose burner text matches the volume path and product that Device puts into the
// recorder file. A test therefore calls Device before it runs a recorder action, and again to
// change discs. Runs on the same address share one file, so a later burn meets what an earlier one
// left there.
class LibburnTest : public CDBurnerRunTest {
 protected:
  void SetUp() override { SetAliases({{"DVD", "E:\\ DVD WRITER"}}); }
  // The extra text joins the same recorder section, so each of its settings needs its own line
  // end. The recorder file is replaced as a whole, which also drops the extras of an earlier call.
  void Device(const std::string& address, const std::string& extra = "") {
    SetRecorders("[BURN-DVD]\nVolumePaths=E:\\\nProductId=DVD WRITER\nDevice=" + address + "\n" + extra);
  }
  std::string Burn(const std::vector<std::string>& lines, const Properties& extra = {}) {
    Properties props = {{"CDBurner", "DVD"}, {"FileListStr", Items(lines)}};
    props.insert(props.end(), extra.begin(), extra.end());
    return Action("action.burner.burn", props);
  }
};

TEST_F(LibburnTest, ABurnIsVerifiedByReadingItBackThroughTheDrive) {
  // 300000 bytes fill 147 blocks of 2048, so block 100, spoilt further down, really lies within
  // the written session.
  std::string one = dir.Write("src/one.txt", std::string(300000, 'x'));
  std::string disc = dir / "verified.iso";
  Device("stdio:" + disc);
  auto good = RunActions(Burn({FileLine(one)}, {{"BurnVerificationLevel", "Full"}}));
  ASSERT_EQ(good.exitCode, 0) << good.out << good.err;
  EXPECT_TRUE(Printed("info", "STATUS : Verifying")) << good.out;
  EXPECT_TRUE(Printed("success", "Burn successful.")) << good.out;
  // This message would mean that the drive had not accepted the verification level, and a
  // successful burn would then prove nothing about verifying.
  EXPECT_EQ(good.out.find("BurnVerification Level could not be set"), std::string::npos) << good.out;
  EXPECT_EQ(Shell("isoinfo -J -x /one.txt -i " + disc), std::string(300000, 'x'));

  // A block of the written session spoilt before the read-back: both
  // levels read the first 64 blocks, the full one every block.
  struct Case {
    const char* level;
    const char* block;
    int exitCode;
  };
  // Block 100 lies beyond the 64 that Quick reads, so that burn passes despite the damage; block 3
  // lies within them and fails it.
  for (const Case& c : {Case{"Full", "100", 1}, Case{"Quick", "100", 0}, Case{"Quick", "3", 1}}) {
    // Each case gets a file of its own, so no case starts on a disc that already holds a session.
    std::string spoilt = dir / (std::string("spoilt-") + c.level + c.block + ".iso");
    Device("stdio:" + spoilt, std::string("DamageBeforeVerify=") + c.block + "\n");
    auto r = RunActions(Burn({FileLine(one)}, {{"BurnVerificationLevel", c.level}}));
    EXPECT_EQ(r.exitCode, c.exitCode) << c.level << " " << c.block << "\n" << r.out << r.err;
    EXPECT_TRUE(Printed("info", "STATUS : Verifying")) << r.out;
    bool failed = r.out.find("[error] Error burning : The disc did not pass burn verification") != std::string::npos;
    // The message and the exit code must agree: a mismatch that is only printed, or a failure for
    // some other reason, does not pass.
    EXPECT_EQ(failed, c.exitCode == 1) << r.out;
    if (failed) {
      // The chunk of 64 blocks that holds the spoilt block is named.
      std::string blocks = std::string(c.block) == "3" ? "Blocks 0 to 63" : "Blocks 64 to 127";
      // The range follows from whole chunks: 100 / 64 is 1, so the second chunk, 64 to 127, is
      // named, while block 3 falls in chunk 0.
      EXPECT_NE(r.out.find(blocks + " read back from stdio:" + spoilt + " differ from the image."), std::string::npos)
          << r.out;
    }
    EXPECT_EQ(Printed("success", "Burn successful."), c.exitCode == 0) << r.out;
  }
}

TEST_F(LibburnTest, AnImportedSessionIsAppendedAndTheNewestTreeIsRead) {
  std::string one = dir.Write("src/one.txt", "first");
  std::string two = dir.Write("src/two.txt", "second");
  std::string disc = dir / "sessions.iso";
  Device("stdio:" + disc);
  auto first = RunActions(Burn({FileLine(one)}, {{"VolumeLabel", "FIRST"}}));
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  // Runs on the same disc file as the first burn. Only the new file is listed in the action, so
  // one.txt can reach the new tree only through the import.
  auto second =
      RunActions(Burn({FileLine(two, "\\More")},
                      {{"VolumeLabel", "SECOND"}, {"ImportSession", "True"}, {"BurnVerificationLevel", "Full"}}));
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_TRUE(Printed("info", "Importing previous sessions...done")) << second.out;
  EXPECT_TRUE(Printed("success", "Burn successful.")) << second.out;

  std::string names = JolietNames(disc);
  EXPECT_NE(names.find("/one.txt"), std::string::npos) << names;
  EXPECT_NE(names.find("/More/two.txt"), std::string::npos) << names;
  // Seeing the name is not enough: the new tree must also point at the data that the first session
  // wrote.
  EXPECT_EQ(Shell("isoinfo -J -x /one.txt -i " + disc), "first");
  EXPECT_EQ(Shell("isoinfo -J -x /More/two.txt -i " + disc), "second");
  // The imported session's label does not carry over; the disc shows the label of the newest burn.
  EXPECT_NE(Shell("isoinfo -d -i " + disc).find("Volume id: SECOND"), std::string::npos);
  std::string found = Shell("xorriso -abort_on FATAL -indev stdio:" + disc + " -find / -type f 2>/dev/null");
  // xorriso prints paths in quotes, and matching them too pins the whole path: "/one.txt" alone
  // would also be found in "/More/one.txt".
  EXPECT_NE(found.find("'/one.txt'"), std::string::npos) << found;
  EXPECT_NE(found.find("'/More/two.txt'"), std::string::npos) << found;
  std::string extracted = dir / "two-out.txt";
  // Extracting to the local disk needs -osirrox on, given before the -extract command that relies
  // on it.
  Shell("xorriso -abort_on FATAL -osirrox on -indev stdio:" + disc + " -extract /More/two.txt " + extracted +
        " 2>/dev/null");
  EXPECT_EQ(lwtest::ReadFile(extracted), "second");

  // Without an import the new session alone is the newest tree.
  auto third = RunActions(Burn({FileLine(two)}, {{"VolumeLabel", "THIRD"}}));
  ASSERT_EQ(third.exitCode, 0) << third.out << third.err;
  names = JolietNames(disc);
  EXPECT_EQ(names.find("/one.txt"), std::string::npos) << names;
  EXPECT_NE(names.find("/two.txt"), std::string::npos) << names;
}

TEST_F(LibburnTest, BurnAndBurnIsoWriteThePseudoDrivesFile) {
  std::string one = dir.Write("src/one.txt", "first");
  std::string two = dir.Write("src/sub/two.txt", "second");
  // Creating an image needs no recorder, so this runs before any Device call.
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
  // The disc file may be longer than the image, so only the image's length is compared; a shorter
  // disc gives a shorter string and still fails.
  EXPECT_EQ(lwtest::ReadFile(disc).substr(0, lwtest::ReadFile(dir / "image.iso").size()),
            lwtest::ReadFile(dir / "image.iso"));

  // A fresh file keeps the burnt image out of the checks on the burn of single files.
  std::string second = dir / "second.iso";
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
  // Reading the file again shows that the failed erase left the data in place, not merely that it
  // returned an error.
  EXPECT_EQ(Shell("isoinfo -J -x /one.txt -i " + second), "first");
}

TEST_F(LibburnTest, EraseAndCheckForADiscReportWhatLibburnReports) {
  std::string one = dir.Write("src/one.txt", "first");
  std::string disc = dir / "reported.iso";
  Device("stdio:" + disc);
  // Puts a session on the disc first; the report checked below describes a disc that holds one.
  ASSERT_EQ(RunActions(Burn({FileLine(one)})).exitCode, 0) << last.out;
  auto erase = RunActions(Action("action.cd-dvd.erase", {{"CDBurner", "DVD"}}));
  EXPECT_EQ(erase.exitCode, 1) << erase.out;
  EXPECT_TRUE(Printed("error", "No supported media loaded in drive!")) << erase.out;
  // The report gives the reason for the refusal above: the medium counts as overwritable but not
  // erasable.
  EXPECT_TRUE(Printed("info", "libburn reports the disc in stdio:" + disc +
                                  ": stdio file, holding a session, overwritable, not erasable"))
      << erase.out;
  // With Action1 set to fail when no disc is ready, exit code 0 shows that the burnt file counts
  // as a disc in the drive.
  auto check =
      RunActions(Action("action.burner.checkready", {{"CDBurner", "DVD"}, {"Action1", "cdatCheckDiscReady_Fail"}}));
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_TRUE(Printed("success", "Media in drive is : [Disk]")) << check.out;
  // The machine's own drive scan ran and, whatever it found, failed nothing.
  EXPECT_TRUE(Printed("info", "Using burner [E:\\ DVD WRITER]")) << check.out;
}

TEST_F(LibburnTest, ADriveThatCannotBeGrabbedFailsTheAction) {
  std::string one = dir.Write("src/one.txt", "first");
  // Covers a pseudo-drive file in a folder that does not exist and a device node that does not
  // exist. The / binds before the +, so the prefix goes in front of the finished path. The second
  // address is made a std::string because a braced list in a range-for needs elements of one type.
  for (const std::string& address :
       {"stdio:" + dir / "no-such-folder/disc.iso", std::string("/dev/lw-no-such-drive")}) {
    Device(address);
    auto r = RunActions(Action("action.burner.burn", {{"CDBurner", "DVD"}, {"FileListStr", Items({FileLine(one)})}}));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // Exactly one log line may carry the message, so a failure that is reported twice fails the
    // test as well.
    EXPECT_TRUE(lwtest::JsonLinesWith(Log(), {"The drive " + address + " cannot be grabbed"}).size() == 1) << r.out;
    // Searches for the start of the line only, so that further detail after "cannot be grabbed" is
    // allowed.
    EXPECT_NE(r.out.find("[error] The drive " + address + " cannot be grabbed"), std::string::npos) << r.out;
  }
  // The failed burn must not have created the missing folder on its way.
  EXPECT_FALSE(lwtest::PathExists(dir / "no-such-folder"));
}

}  // namespace
