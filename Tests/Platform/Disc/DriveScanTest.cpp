// The machine's drives in the disc master: an injected scan (two drives,
// none, a scan that fails), the drive letters the drive map gives them,
// and the real scan of this machine.

#include "Platform/Disc/DiscRecorder.h"
#include "Platform/Disc/DriveScan.h"
#include "Platform/PathMapping.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

using namespace lw::disc;
using lwtest::TempDir;

namespace {

// The drive scan, the recorder file and the drive map are shared by the process. Each test starts
// with one recorder entry, SIM1 on E:, and TearDown puts the shared state back, also after a
// failed ASSERT.
class DriveScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = lw::DriveMap::Instance().Entries();
    SetRecorderFile(dir.Write("SimulatedRecorders.ini", "[SIM1]\nVolumePaths=E:\\\nProductId=DVD WRITER\n"));
  }
  void TearDown() override {
    SetDriveScan({});
    SetRecorderFile("");
    // Clear comes first so that letters a test added don't survive beside the saved ones.
    lw::DriveMap::Instance().Clear();
    for (const auto& [letter, folder] : saved_) lw::DriveMap::Instance().Set(letter, folder);
  }
  static void Found(std::vector<TFoundDrive> drives, std::vector<std::string> messages = {}) {
    // The lists are captured by value: the scan runs later, when a TDiscMaster2 is built, and the
    // arguments are gone by then.
    SetDriveScan([drives, messages] { return TDriveScanResult{drives, messages}; });
  }
  static std::vector<std::string> Items(const TDiscMaster2& master) {
    std::vector<std::string> items;
    for (int i = 0; i < master.Count(); ++i) items.push_back(master.Item(i));
    return items;
  }

  TempDir dir;
  std::map<char, std::string> saved_;
};

TEST_F(DriveScanTest, AttachedDrivesComeFirstWithTheirProductIdsAndDriveLetters) {
  // The trailing slash must not matter: G and E name the same drive, and both roots are expected
  // for it, in letter order.
  lw::DriveMap::Instance().Set('G', "/dev/lw-test-sr0/");
  lw::DriveMap::Instance().Set('E', "/dev/lw-test-sr0");
  lw::DriveMap::Instance().Set('F', "/dev/lw-test-sr1");
  Found({{"/dev/lw-test-sr0", "HL-DT-ST", "DVDRAM GH24NSD1"}, {"/dev/lw-test-sr1", "ASUS", "BW-16D1HT"}});
  TDiscMaster2 master;
  EXPECT_EQ(Items(master), (std::vector<std::string>{"/dev/lw-test-sr0", "/dev/lw-test-sr1", "SIM1"}));
  EXPECT_TRUE(master.ScanWarnings().empty());
  struct Expected {
    std::vector<std::string> roots;
    std::string product, vendor;
  };
  // The roots of SIM1 come from its own entry, so E: appears twice. That entry gives no vendor;
  // LOOMSIM is what the recorder reports then.
  const Expected expected[] = {{{"E:\\", "G:\\"}, "DVDRAM GH24NSD1", "HL-DT-ST"},
                               {{"F:\\"}, "BW-16D1HT", "ASUS"},
                               {{"E:\\"}, "DVD WRITER", "LOOMSIM"}};
  for (int i = 0; i < master.Count(); ++i) {
    TDiscRecorder2 recorder;
    recorder.InitializeDiscRecorder(master.Item(i));
    EXPECT_EQ(recorder.VolumePathNames(), expected[i].roots) << i;
    EXPECT_EQ(recorder.ProductId(), expected[i].product) << i;
    EXPECT_EQ(recorder.VendorId(), expected[i].vendor) << i;
  }
}

TEST_F(DriveScanTest, ADriveWithoutALetterIsListedWithAWarning) {
  Found({{"/dev/lw-test-sr2", "ASUS", "BW-16D1HT"}}, {"libburn: a note of the scan"});
  TDiscMaster2 master;
  EXPECT_EQ(Items(master), (std::vector<std::string>{"/dev/lw-test-sr2", "SIM1"}));
  // The missing letter is reported before the messages passed on from the scan.
  EXPECT_EQ(master.ScanWarnings(),
            (std::vector<std::string>{
                "The drive /dev/lw-test-sr2 (ASUS BW-16D1HT) has no drive letter: map one to it in [Drives] of "
                "Options.ini",
                "libburn: a note of the scan"}));
  TDiscRecorder2 recorder;
  // A drive without a letter can still be opened by its device path; its list of roots is empty.
  recorder.InitializeDiscRecorder(master.Item(0));
  EXPECT_TRUE(recorder.VolumePathNames().empty());
}

TEST_F(DriveScanTest, ALetterOfALinkToTheDeviceNamesIt) {
  const std::string device = dir.Write("sr0", "");
  const std::string link = dir / "cdrom";
  ASSERT_EQ(::symlink(device.c_str(), link.c_str()), 0);
  lw::DriveMap::Instance().Set('K', link);
  // L leads to nothing, so it must neither turn up nor disturb the search.
  lw::DriveMap::Instance().Set('L', dir / "elsewhere");
  EXPECT_EQ(DriveRootsOf(device), std::vector<std::string>{"K:\\"});
  // The stdio: prefix is ignored when the path is matched.
  EXPECT_EQ(DriveRootsOf("stdio:" + link), std::vector<std::string>{"K:\\"});
  EXPECT_TRUE(DriveRootsOf(dir / "sr1").empty());
}

TEST_F(DriveScanTest, ANoneOrFailingScanLeavesTheRecorderEntriesAndAWarning) {
  struct Case {
    TDriveScan scan;
    std::string warning;
  };
  // An empty scan gives one warning, with the scan's messages in brackets if it has some. A scan
  // that throws is caught, and the text of the exception ends the warning. SIM1 stays listed in
  // all three cases.
  const Case cases[] = {
      {[] { return TDriveScanResult{}; }, "No disc recorder was found on this machine"},
      {[] {
         return TDriveScanResult{{}, {"libburn: Cannot open /dev/sr0: Permission denied"}};
       },
       "No disc recorder was found on this machine (libburn: Cannot open /dev/sr0: Permission denied)"},
      {[]() -> TDriveScanResult { throw std::runtime_error("libburn refused the drive scan"); },
       "The disc recorders of this machine cannot be listed: libburn refused the drive scan"},
  };
  for (const Case& c : cases) {
    SetDriveScan(c.scan);
    TDiscMaster2 master;
    EXPECT_EQ(Items(master), std::vector<std::string>{"SIM1"}) << c.warning;
    EXPECT_EQ(master.ScanWarnings(), std::vector<std::string>{c.warning});
  }
}

TEST_F(DriveScanTest, AMasterOfTheRecorderEntriesDoesNotScan) {
  // scans is captured by reference, so the lambda must not be called after the test body; TearDown
  // removes it.
  int scans = 0;
  SetDriveScan([&scans] {
    ++scans;
    return TDriveScanResult{{{"/dev/lw-test-sr0", "ASUS", "BW-16D1HT"}}, {"libburn: a note of the scan"}};
  });
  TDiscMaster2 entries(TRecorderListing::RecorderEntries);
  EXPECT_EQ(scans, 0);
  EXPECT_EQ(Items(entries), std::vector<std::string>{"SIM1"});
  EXPECT_TRUE(entries.ScanWarnings().empty());
  TDiscMaster2 all;
  EXPECT_EQ(scans, 1);
  EXPECT_EQ(Items(all), (std::vector<std::string>{"/dev/lw-test-sr0", "SIM1"}));
}

TEST_F(DriveScanTest, TheRealScanOfThisMachineDoesNotFail) {
  SetDriveScan({});
  TDiscMaster2 master;
  ASSERT_GE(master.Count(), 1);
  // Which drives the machine has is unknown, so only the last item is fixed: recorder entries come
  // after attached drives.
  EXPECT_EQ(master.Item(master.Count() - 1), "SIM1");
  for (const std::string& warning : master.ScanWarnings()) EXPECT_FALSE(warning.empty());
  // i + 1 leaves out the last item, SIM1, so the body runs only when the machine has a drive.
  for (int i = 0; i + 1 < master.Count(); ++i) {
    TDiscRecorder2 recorder;
    recorder.InitializeDiscRecorder(master.Item(i));
    EXPECT_FALSE(recorder.ActiveDiscRecorder().empty());
  }
}

}  // namespace
