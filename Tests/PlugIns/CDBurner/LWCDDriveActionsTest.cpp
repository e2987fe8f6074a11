// The recorder actions end to end on a simulated recorder whose disc is a
// backing image file: burns read back with isoinfo, appended sessions,
// erasing, and the resolution of aliases.

#include "PlugIns/CDBurner/LWCDBurnerRun.h"

using namespace cdtest;

namespace {

// Each test describes the recorders and aliases, runs one-action projects through lwrun, and
// checks the printed lines and the backing file Disc() names. The disc and its recorded state live
// in files of the test's folder, so a later run in the same test meets what an earlier one left;
// the append and erase tests depend on that order. Calling Recorders again rewrites the recorder
// description, including any state a run stored in it.
class BurnTest : public CDBurnerRunTest {
 protected:
  void SetUp() override {
    // An alias is a volume path and a product id. The DVD alias differs from its recorder in the
    // case of the drive letter and in the blanks around the product id, so the burns below succeed
    // only if matching ignores both. The CD alias has a product id that no recorder has.
    SetAliases({{"DVD", "E:\\ DVD WRITER"}, {"CD", "F:\\ CD WRITER"}});
    Recorders("");
  }
  // Two recorders of one product id, told apart by their first volume path.
  void Recorders(const std::string& dvdExtra, const std::string& cdExtra = "") {
    // The extra text is pasted into the recorder's section, so it has to be whole "Key=value"
    // lines, each ended by a newline. cdExtra stands before the [SIM-DVD] header and therefore
    // belongs to the CD recorder.
    SetRecorders("[SIM-CD]\nVolumePaths=F:\\\nProductId=DVD WRITER\nMediaFile=cd.iso\nMediaType=CD-R\n" + cdExtra +
                 "[SIM-DVD]\nVolumePaths=e:\\\nProductId= DVD WRITER \nMediaFile=dvd.iso\nMediaType=DVD+RW\n" +
                 dvdExtra);
  }
  // MediaFile is given as a bare name and is resolved against the home folder.
  std::string Disc() const { return dir / "home/dvd.iso"; }
  std::string Burn(const std::vector<std::string>& lines, const Properties& extra = {}) {
    Properties props = {{"CDBurner", "DVD"}, {"FileListStr", Items(lines)}};
    // Extra properties follow the defaults, so a test can pass a name again to replace its value,
    // as the alias test does with CDBurner.
    props.insert(props.end(), extra.begin(), extra.end());
    return Action("action.burner.burn", props);
  }
};

TEST_F(BurnTest, BurnWritesTheDiscAndAnImportedSessionAppendsToIt) {
  std::string one = dir.Write("src/one.txt", "first");
  std::string two = dir.Write("src/two.txt", "second");
  auto first = RunActions(Burn({FileLine(one)}, {{"BurnVerificationLevel", "Full"}, {"VolumeLabel", "DISC1"}}));
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_TRUE(Printed("info", "Using burner [E:\\ DVD WRITER]")) << first.out;
  EXPECT_TRUE(Printed("info", "Media in drive is : [DVD+RW]")) << first.out;
  EXPECT_TRUE(Printed("info", "STATUS : Writing Data")) << first.out;
  EXPECT_TRUE(Printed("info", "STATUS : Verifying")) << first.out;
  EXPECT_TRUE(Printed("success", "Burn successful.")) << first.out;
  // One status line per phase, however many progress reports it has.
  EXPECT_EQ(lwtest::JsonLinesWith(Log(), {"STATUS : Writing Data"}).size(), 1u);

  // The disc still holds the first session. Without ImportSession its files would not be carried
  // into the new tree.
  auto second = RunActions(Burn({FileLine(two, "\\More")}, {{"ImportSession", "True"}, {"EjectAfter", "True"}}));
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_TRUE(Printed("info", "Importing previous sessions...done")) << second.out;
  EXPECT_TRUE(Printed("success", "Media Ejected.")) << second.out;
  std::string names = JolietNames(Disc());
  EXPECT_NE(names.find("/one.txt"), std::string::npos) << names;
  EXPECT_NE(names.find("/More/two.txt"), std::string::npos) << names;
  // Listing a name does not prove that its data can be reached, so the content of the first
  // session's file is read through the appended disc as well.
  EXPECT_EQ(Shell("isoinfo -J -x /one.txt -i " + Disc()), "first");
}

// The burnt session holds every file of the selection in both trees, at
// its path and with its content.
TEST_F(BurnTest, EveryFileStandsInEveryTreeOfTheDisc) {
  const std::map<std::string, std::string> joliet = WriteLimitTree(dir, "src");
  auto r = RunActions(Burn({FolderLine(dir / "src", "*.*", true)}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(Printed("success", "Burn successful.")) << r.out;
  EXPECT_EQ(ExtractImage(Disc(), dir / "joliet", false), joliet);
  // ISO 9660 names are translated and cannot equal the source names, so this tree is compared by
  // contents alone.
  EXPECT_EQ(Contents(ExtractImage(Disc(), dir / "iso9660", true)), Contents(joliet));
}

TEST_F(BurnTest, TestWriteAndImportOnABlankDiscWriteNothing) {
  std::string one = dir.Write("src/one.txt", "first");
  auto r = RunActions(Burn({FileLine(one)}, {{"TestWrite", "True"}, {"ImportSession", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(Printed("info", "Test Write mode active.. not actually burning.")) << r.out;
  EXPECT_TRUE(Printed("success", "Burn successful.")) << r.out;
  // A blank disc has no session to import. The request is passed over without a message and does
  // not fail the burn.
  EXPECT_EQ(r.out.find("Importing previous sessions"), std::string::npos) << r.out;
  // Success is reported although no backing file was created, so the file's absence is what shows
  // that nothing was written.
  EXPECT_FALSE(lwtest::PathExists(Disc()));
}

TEST_F(BurnTest, BurnIsoWritesTheImageUnchanged) {
  std::string one = dir.Write("src/one.txt", "first");
  ASSERT_EQ(
      RunActions(Action("action.iso.create", {{"ISOFile", dir / "image.iso"}, {"FileListStr", Items({FileLine(one)})}}))
          .exitCode,
      0);
  // The alias is defined as "DVD"; the lower-case spelling checks that alias names are matched
  // without regard to case.
  auto r = RunActions(Action("action.burner.burniso", {{"CDBurner", "dvd"}, {"ISOFile", dir / "image.iso"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(lwtest::ReadFile(Disc()), lwtest::ReadFile(dir / "image.iso"));

  auto missing = RunActions(Action("action.burner.burniso", {{"CDBurner", "DVD"}, {"ISOFile", dir / "none.iso"}}));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(Printed("error", "ISO file not found: " + dir / "none.iso")) << missing.out;
}

TEST_F(BurnTest, AliasesResolveByVolumePathAndProductId) {
  std::string one = dir.Write("src/one.txt", "first");
  // "CD" names F:\ with the same product id as the DVD recorder.
  auto cd = RunActions(Action("action.burner.burn", {{"CDBurner", "CD"}, {"FileListStr", Items({FileLine(one)})}}));
  EXPECT_EQ(cd.exitCode, 1) << cd.out;
  EXPECT_NE(cd.out.find("Unabled to match Burner Alias : [CD] to a burner on this machine!"), std::string::npos)
      << cd.out;
  // An alias that is not defined gives another message than one that is defined but fits no
  // recorder.
  auto undefined = RunActions(Burn({FileLine(one)}, {{"CDBurner", "Nowhere"}}));
  EXPECT_EQ(undefined.exitCode, 1);
  EXPECT_TRUE(Printed("error", "Error : invalid Burner Alias format - please redefine your alias")) << undefined.out;
}

TEST_F(BurnTest, MissingMediaAndInjectedFailuresAreReported) {
  std::string one = dir.Write("src/one.txt", "first");
  Recorders("MediaPresent=no\n");
  auto none = RunActions(Burn({FileLine(one)}));
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(Printed("error", "No supported media loaded in drive!")) << none.out;

  // The new description has no MediaPresent line, so the disc is back in the drive. The refused
  // verification level costs a warning and the burn goes on; the injected write failure is what
  // sets the exit code.
  Recorders("FailWrite=0xC0AA0300\nFailEject=0xC0AA0202\nBurnVerification=no\n");
  auto write = RunActions(Burn({FileLine(one)}));
  EXPECT_EQ(write.exitCode, 1);
  EXPECT_NE(write.out.find("[warning] BurnVerification Level could not be set"), std::string::npos) << write.out;
  EXPECT_NE(write.out.find("[error] Error burning : The write failed because the drive did not receive data quickly"),
            std::string::npos)
      << write.out;

  // The burn is complete before the eject is tried, so a failed eject prints an error but leaves
  // the exit code at 0.
  Recorders("FailEject=0xC0AA0202\n");
  auto eject = RunActions(Burn({FileLine(one)}, {{"EjectAfter", "True"}}));
  EXPECT_EQ(eject.exitCode, 0) << eject.out;
  EXPECT_TRUE(Printed("error", "Error ejecting media : There is no media in the device.")) << eject.out;
}

TEST_F(BurnTest, EraseBlanksARewritableDiscAndRefusesAClosedOne) {
  std::string one = dir.Write("src/one.txt", "first");
  ASSERT_EQ(RunActions(Burn({FileLine(one)}, {{"CloseDisc", "True"}})).exitCode, 0) << last.out;
  // The closed state is written back into the recorder description and so reaches the next run. A
  // call to Recorders here would lose it and the next burn would be accepted.
  EXPECT_NE(lwtest::ReadFile(dir / "home/SimulatedRecorders.ini").find("State=closed"), std::string::npos);
  auto again = RunActions(Burn({FileLine(one)}));
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_TRUE(Printed("error", "No supported media loaded in drive!")) << again.out;

  auto erase = RunActions(Action("action.cd-dvd.erase", {{"CDBurner", "DVD"}, {"QuickErase", "False"}}));
  ASSERT_EQ(erase.exitCode, 0) << erase.out << erase.err;
  EXPECT_TRUE(Printed("success", "Erasing done.")) << erase.out;
  EXPECT_EQ(lwtest::ReadFile(Disc()), "");
  // Burning again shows that the erase also lifted the closed state, not just that it emptied the
  // file.
  ASSERT_EQ(RunActions(Burn({FileLine(one)})).exitCode, 0) << last.out;

  // The alias now fits the CD recorder in both parts, so the erase gets past the alias check and
  // is refused for its CD-R medium, which cannot be rewritten.
  SetAliases({{"CD", "F:\\ DVD WRITER"}});
  auto cdr = RunActions(Action("action.cd-dvd.erase", {{"CDBurner", "CD"}}));
  EXPECT_EQ(cdr.exitCode, 1);
  EXPECT_TRUE(Printed("error", "No supported media loaded in drive!")) << cdr.out;
}

}  // namespace
