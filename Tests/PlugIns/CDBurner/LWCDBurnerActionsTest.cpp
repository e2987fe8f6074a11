// The disc package in process: burner options, Check CD Ready on a virtual
// clock, the stop of Create ISO Image, and the registration.

#include "Host/Host.h"
#include "Host/Registration.h"
#include "PlugIns/CDBurner/LWCDBurnerActions.h"
#include "PlugIns/CDBurner/LWCDBurnerOptions.h"
#include "PlugIns/CDBurner/LWIMAPI2Utils.h"
#include "Platform/Disc/DriveScan.h"
#include "Platform/PathMapping.h"
#include "Support/OptionsStore.h"
#include "Support/TempDir.h"

#include "PlugIns/CDBurner/LWCDBurnerRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "Host/ProjectFile.h"
#include "Host/ProjectRunner.h"

// The entry point through which the package registers its actions and options; SetUp calls it for
// each test.
extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace {

using namespace lw;

// A clock that moves on by each wait instead of waiting; a stop request
// ends waits as the host's clock does.
class VirtualClock : public IClock {
 public:
  std::chrono::system_clock::time_point Now() override { return now; }
  bool Sleep(std::chrono::milliseconds duration, const TEvent* stop) override {
    // A set stop ends the wait before any time has passed, so a test can tell from the clock that
    // nothing was waited for.
    if (stop && stop->IsSet()) return false;
    now += duration;
    return true;
  }
  // A fixed start, 10950 days after the clock's epoch, so that results do not depend on the day of
  // the run.
  std::chrono::system_clock::time_point now{std::chrono::hours(24 * 365 * 30)};
};

// Gives each test a host, a virtual clock and a settings folder of its own. Registrations, current
// host, settings folder and drive scan are shared by the whole process, so SetUp sets them anew
// for each test.
class CDPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No drive attached, whatever this machine has.
    disc::SetDriveScan([] { return disc::TDriveScanResult{}; });
    // Entries left by an earlier test would add to the five actions the registration test counts.
    TRegistrations::Instance().Clear();
    TPackageLoadContext context(false);
    LWRegister(context);
    SetCurrentHost(&host);
    // The simulated recorders are read from this folder, so DefineDvd has to write its file there.
    SetSettingsFolder(dir / "home");
    host.SetClock(&clock);
  }
  void TearDown() override {
    // The host is a member of the fixture and is about to be destroyed; the global pointer must
    // not outlive it.
    SetCurrentHost(nullptr);
    TRegistrations::Instance().Clear();
    disc::SetRecorderFile("");
    disc::SetDriveScan({});
  }
  TLWCDOptions& Options() { return CDOptions()->GetImplementation(); }
  void DefineDvd(const std::string& recorder) {
    Options().SetBurnerAliases({"DVD"});
    Options().SetBurnerList({"E:\\ DVD WRITER"});
    dir.Write("home/SimulatedRecorders.ini",
              "[SIM]\nVolumePaths=E:\\\nProductId=DVD WRITER\nMediaFile=disc.iso\n" + recorder);
  }
  // Searches everything logged since the last Clear, so loops clear the log before each case.
  bool Logged(const std::string& text) { return host.MemoryLog().Contains(text); }

  lwtest::TempDir dir;
  THost host;
  VirtualClock clock;
};

TEST_F(CDPackageTest, OptionsLoadPairsUntilTheFirstIncompleteOne) {
  lwtest::TMemoryOptions store;
  // Number 1 is missing, so loading ends after pair 0 and never gets to the complete pair 2.
  // Number 3 has an alias but no burner.
  store.values = {{"BurnerAlias0", "DVD"},
                  {"Burner0", "E:\\ DVD WRITER"},
                  {"BurnerAlias2", "Late"},
                  {"Burner2", "G:\\ LATE"},
                  {"BurnerAlias3", "Empty"}};
  TLWCDOptions options;
  options.LoadOptions(store);
  EXPECT_EQ(options.GetBurnerAliases(), TStringVector{"DVD"});
  EXPECT_EQ(options.GetDefaultMaxImageSize(), 640);

  // An empty burner also makes a pair incomplete, so B is not loaded either. DVD from the first
  // load is gone, which shows that loading replaces the list and does not add to it.
  store.values = {{"BurnerAlias0", "A"}, {"Burner0", ""}, {"BurnerAlias1", "B"}, {"Burner1", "F:\\ B"}};
  options.LoadOptions(store);
  EXPECT_TRUE(options.GetBurnerAliases().empty());

  options.SetBurnerAliases({"Office Burner"});
  options.SetBurnerList({"E:\\ DVD WRITER"});
  lwtest::TMemoryOptions saved;
  options.SaveOptions(saved);
  EXPECT_EQ(saved.values["BurnerAlias0"], "Office Burner");
  EXPECT_EQ(saved.values["Burner0"], "E:\\ DVD WRITER");
}

TEST_F(CDPackageTest, SettersMarkModifiedOnlyOnChangeAndNewActionsTakeTheDefaultSize) {
  TLWCDOptions& options = Options();
  // The flag is cleared first, so that only the setters below can set it. Setting 640 again
  // changes nothing and must leave it cleared.
  options.SetModified(false);
  options.SetDefaultMaxImageSize(640);
  EXPECT_FALSE(options.IsModified());
  options.SetCaptureAllDebugMsgs(true);
  EXPECT_TRUE(options.IsModified());
  options.SetDefaultMaxImageSize(4400);
  // The size is taken from the options when an action is constructed, so these two have to be made
  // after the change.
  EXPECT_EQ(TLWCDBurnCDAction().MaxImageSize, 4400);
  EXPECT_EQ(TLWCDCreateISOAction().MaxImageSize, 4400);
}

TEST_F(CDPackageTest, AliasLookupIgnoresCaseAndNamesWhatIsMissing) {
  Options().SetBurnerAliases({"DVD"});
  Options().SetBurnerList({"E:\\ DVD WRITER"});
  // A failed lookup is reported in the returned text, which then starts with "ERROR!". No alias
  // and an unknown alias give different texts.
  EXPECT_EQ(AliasToBurner("dvd"), "E:\\ DVD WRITER");
  EXPECT_EQ(AliasToBurner(""), "ERROR! No CD Burner alias selected");
  EXPECT_EQ(
      AliasToBurner("Other"),
      "ERROR! CD Burner not found for alias: Other\r\nPlease make sure the alias is defined in the CD Burner Options");
}

TEST_F(CDPackageTest, AnAliasResolvesToAnAttachedDriveByItsLetterAndProductId) {
  // Letters are mapped to devices for the whole process. J and K share one device, which makes a
  // drive with two letters.
  DriveMap::Instance().Set('H', "/dev/lw-test-sr0");
  DriveMap::Instance().Set('J', "/dev/lw-test-sr1");
  DriveMap::Instance().Set('K', "/dev/lw-test-sr1");
  DefineDvd("");
  Options().SetBurnerAliases({"DVD", "Attached", "Elsewhere", "TwoLetters"});
  // Burners belong to the aliases by position. The second has a small letter and a trailing blank
  // and must still match H and its product id. The third names a product id that is attached, but
  // under G, a letter without a device, so it must not be found.
  Options().SetBurnerList({"E:\\ DVD WRITER", "h:\\ DVDRAM GH24NSD1 ", "G:\\ DVDRAM GH24NSD1", "J:\\,K:\\ BW-16D1HT"});
  struct Case {
    const char* alias;
    bool found;
    const char* burner;
  };
  disc::SetDriveScan([] {
    return disc::TDriveScanResult{
        {{"/dev/lw-test-sr0", "HL-DT-ST", "DVDRAM GH24NSD1"}, {"/dev/lw-test-sr1", "ASUS", "BW-16D1HT"}}, {}};
  });
  // A drive with two letters has both in its burner text.
  for (const Case& c : {Case{"Attached", true, "h:\\ DVDRAM GH24NSD1 "}, Case{"DVD", true, "E:\\ DVD WRITER"},
                        Case{"Elsewhere", false, ""}, Case{"TwoLetters", true, "J:\\,K:\\ BW-16D1HT"}}) {
    host.MemoryLog().Clear();
    TLWCDCheckReadyAction action;  // every step nothing: the drive is not touched
    action.SetHost(&host);
    action.CDBurner = c.alias;
    EXPECT_EQ(action.Execute(), c.found) << c.alias;
    // The log shows the burner text just as the options hold it, trailing blank included. For
    // Elsewhere the line must be missing.
    EXPECT_EQ(Logged(std::string("Using burner [") + c.burner + "]"), c.found) << c.alias;
    // An alias without a match gives no warning as long as the scan itself found drives.
    EXPECT_TRUE(host.MemoryLog().Messages(stWarning).empty()) << c.alias;
  }
  // The map outlives the test, so the test's letters are removed and C is mapped to the root
  // again.
  DriveMap::Instance().Clear();
  DriveMap::Instance().Set('C', "/");

  // The simulated recorder is found without a scan; an alias that no
  // recorder entry answers scans the drives, and a scan that finds nothing
  // or fails warns.
  int scans = 0;
  for (const char* warning :
       {"No disc recorder was found on this machine", "The disc recorders of this machine cannot be listed: denied"}) {
    const bool denied = std::string(warning).find("denied") != std::string::npos;
    // Counts its calls, and either fails or reports an empty machine, depending on the warning
    // under test.
    disc::SetDriveScan([&scans, denied]() -> disc::TDriveScanResult {
      ++scans;
      if (denied) throw std::runtime_error("denied");
      return {};
    });
    for (const std::string alias : {"DVD", "Elsewhere"}) {
      SCOPED_TRACE(alias + ", " + warning);
      const bool entry = alias == "DVD";
      // Set back for each alias, because the expected count is for one run: none for the simulated
      // recorder, exactly one for Elsewhere.
      scans = 0;
      host.MemoryLog().Clear();
      TLWCDCheckReadyAction action;
      action.SetHost(&host);
      action.CDBurner = alias;
      EXPECT_EQ(action.Execute(), entry);
      EXPECT_EQ(scans, entry ? 0 : 1);
      EXPECT_EQ(host.MemoryLog().Messages(stWarning),
                entry ? std::vector<std::string>{} : std::vector<std::string>{warning});
      EXPECT_EQ(Logged("Using burner [E:\\ DVD WRITER]"), entry);
    }
  }
}

// No disc action on a simulated recorder, nor an image written to a file,
// runs the scan of the machine's drives.
TEST_F(CDPackageTest, NoActionOnASimulatedRecorderScansTheDrives) {
  // The disc has to be rewritable, as one of the actions erases it.
  DefineDvd("MediaType=DVD+RW\n");
  int scans = 0;
  disc::SetDriveScan([&scans] {
    ++scans;
    return disc::TDriveScanResult{};
  });
  const std::string file = dir.Write("src/a.txt", "a");
  const std::string iso = dir / "out.iso";
  auto burn = std::make_unique<TLWCDBurnCDAction>();
  burn->FileListStr = {cdtest::FileLine(file)};
  auto create = std::make_unique<TLWCDCreateISOAction>();
  create->ISOFile = iso;
  create->FileListStr = burn->FileListStr;
  auto burnIso = std::make_unique<TLWCDBurnISOAction>();
  burnIso->ISOFile = iso;
  auto erase = std::make_unique<TLWCDEraseCDRWAction>();
  auto check = std::make_unique<TLWCDCheckReadyAction>();
  // The order matters, so this is a list and not a map: the image must be created before it can be
  // burnt, and the erase comes between the two burns.
  std::vector<std::pair<std::string, std::unique_ptr<TLWCDBurnerBaseAction>>> actions;
  actions.emplace_back("Create ISO Image", std::move(create));
  actions.emplace_back("Burn CD/DVD", std::move(burn));
  actions.emplace_back("Erase CD/DVD RW disc", std::move(erase));
  actions.emplace_back("Burn ISO Image", std::move(burnIso));
  actions.emplace_back("Check CD Ready", std::move(check));
  for (auto& [name, action] : actions) {
    SCOPED_TRACE(name);
    host.MemoryLog().Clear();
    action->SetHost(&host);
    action->CDBurner = "DVD";
    EXPECT_TRUE(action->Execute()) << ::testing::PrintToString(host.MemoryLog().Messages());
    EXPECT_EQ(scans, 0);
  }
}

TEST_F(CDPackageTest, CheckReadyWaitsOnTheVirtualClockForADiscInsertedInTime) {
  struct Case {
    const char* recorder;
    bool succeeds;
  };
  // The disc arrives after 20 seconds, within the wait of 30, so the first question finds it: 30 +
  // 1 = 31 seconds. Without a disc ten questions go unanswered: 30 + 10 = 40.
  for (const Case& c : {Case{"MediaArrivesAfter=20\n", true}, Case{"", false}}) {
    DefineDvd(c.recorder);
    host.MemoryLog().Clear();
    TLWCDCheckReadyAction action;
    action.SetHost(&host);
    action.CDBurner = "DVD";
    action.Action1 = cdatEject;
    action.Action2 = cdatWait30sec;
    action.Action3 = cdatCheckDiscReady_Fail;
    action.Action4 = cdatEject;  // not reached: a ready check ends the action
    auto start = clock.now;
    EXPECT_EQ(action.Execute(), c.succeeds) << c.recorder;
    EXPECT_TRUE(Logged("Disc ejected"));
    EXPECT_TRUE(Logged("Waiting 30 seconds..."));
    EXPECT_EQ(Logged("Media in drive is : [DVD+RW]"), c.succeeds);
    EXPECT_EQ(Logged("Disc not ready"), !c.succeeds);
    // A disc that is found adds one success message to the one the run has without it.
    EXPECT_EQ(host.MemoryLog().Messages(stSuccess).size(), c.succeeds ? 2u : 1u);
    // One question per second: found at once, or ten unanswered.
    EXPECT_EQ(clock.now - start, std::chrono::seconds(c.succeeds ? 31 : 40));
  }
}

TEST_F(CDPackageTest, ANotReadyCheckThatContinuesGoesOnAndAStopEndsTheWaits) {
  DefineDvd("MediaPresent=no\n");
  TLWCDCheckReadyAction action;
  action.SetHost(&host);
  action.CDBurner = "DVD";
  // This kind of check logs that the disc is not ready but lets the next step run, so the load
  // follows and the action succeeds.
  action.Action1 = cdatCheckDiscReady_NoFail;
  action.Action2 = cdatLoad;
  EXPECT_TRUE(action.Execute());
  EXPECT_TRUE(Logged("Disc not ready"));
  EXPECT_TRUE(Logged("Disc loaded"));

  // The stop is set before the action starts. The wait of 60 seconds then ends at once, the action
  // fails, and the clock has not moved.
  host.RequestStop();
  auto start = clock.now;
  action.Action1 = cdatWait60sec;
  action.Action2 = cdatCheckDiscReady_Fail;
  EXPECT_FALSE(action.Execute());
  EXPECT_EQ(clock.now, start);
  host.ClearStop();
}

TEST_F(CDPackageTest, AStoppedCreateIsoLeavesNoImage) {
  // One mebibyte gives the copy enough to do that progress beyond 10 percent is reported while it
  // is still under way.
  std::string big = dir.Write("src/big.bin", std::string(1 << 20, 'x'));
  dir.Write("out.iso", "older");
  TLWCDCreateISOAction action;
  action.SetHost(&host);
  action.ISOFile = dir / "out.iso";
  action.FileListStr = {cdtest::FileLine(big)};
  // The stop arrives while the image is copied: the flag a stop request
  // sets (TerminateAction would log from inside the log).
  struct StopOnCopy : ILogSink {
    TLWCDCreateISOAction* action;
    std::vector<std::string> messages;
    void Write(const TLogEntry& e) override {
      if (e.kind == TLogEntry::Kind::Message) messages.push_back(e.text);
      // Above 10 percent part of the image has been written, so the stop falls in the middle of
      // the copy and not before it.
      if (e.kind == TLogEntry::Kind::Progress && e.text == "Writing..." && e.percent > 10)
        action->Params().Aborting = true;
    }
  } sink;
  sink.action = &action;
  host.SetLogSink(&sink);
  EXPECT_FALSE(action.Execute());
  // The sink is a local object, so the host must let go of it before the test ends.
  host.SetLogSink(nullptr);
  EXPECT_EQ(sink.messages.back(), "Aborted");
  // The older image must be untouched, so the new one may not be written over it until it is
  // complete.
  EXPECT_EQ(lwtest::ReadFile(dir / "out.iso"), "older");
  // The name looked for starts with a dot, and ls shows such files only with -a.
  EXPECT_EQ(cdtest::Shell("ls -a " + dir.Path()).find(".out.iso."), std::string::npos);
}

// A source cut short, deleted or grown after the builder added it (the log line
// of its adding is the moment) and before its data was written: the image
// or the burn fails naming it, and an older image stays with nothing
// beside it.
TEST_F(CDPackageTest, ASourceThatChangesBeforeItsDataIsWrittenFailsTheImage) {
  DefineDvd("MediaType=DVD+RW\n");
  struct Change {
    const char* name;
    std::function<void(const std::string&)> apply;
  };
  // The file starts with 300000 bytes: it is cut to 1000, removed, or grown to 400000. A larger
  // file must fail just as a smaller one does.
  const std::vector<Change> changes = {
      {"cut short", [](const std::string& path) { std::filesystem::resize_file(path, 1000); }},
      {"deleted", [](const std::string& path) { std::filesystem::remove(path); }},
      {"grown", [](const std::string& path) { std::filesystem::resize_file(path, 400000); }},
  };
  // Both image actions go through the same changes; they differ in how they are made and in how
  // their error line begins.
  struct Target {
    const char* name;
    std::function<std::unique_ptr<TLWCDImageAction>(const std::string& iso)> make;
    std::string failure;  // the last line's start
  };
  const std::vector<Target> targets = {
      {"Create ISO Image",
       [](const std::string& iso) {
         auto action = std::make_unique<TLWCDCreateISOAction>();
         action->ISOFile = iso;
         return std::unique_ptr<TLWCDImageAction>(std::move(action));
       },
       "Error creating ISO image : "},
      {"Burn CD/DVD",
       [](const std::string&) {
         auto action = std::make_unique<TLWCDBurnCDAction>();
         action->CDBurner = "DVD";
         return std::unique_ptr<TLWCDImageAction>(std::move(action));
       },
       "Error burning : "},
  };
  for (const Target& target : targets)
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(target.name) + ", " + change.name);
      // A new folder for each of the six combinations, since the change spoils the source file for
      // the next one.
      lwtest::TempDir work;
      const std::string victim = work.Write("src/victim.bin", std::string(300000, 'v'));
      work.Write("src/other.txt", "other");
      work.Write("out.iso", "older");
      std::unique_ptr<TLWCDImageAction> action = target.make(work / "out.iso");
      action->SetHost(&host);
      // Without this no "Added:" line would be logged, and the sink would have no moment at which
      // to change the file.
      action->ReportFilesAdded = true;
      action->FileListStr = {cdtest::FolderLine(work / "src", "*.*", false)};
      struct ChangeOnAdd : ILogSink {
        std::string victim;
        std::function<void(const std::string&)> change;
        std::vector<std::pair<TStatusTag, std::string>> messages;
        void Write(const TLogEntry& e) override {
          if (e.kind != TLogEntry::Kind::Message) return;
          messages.emplace_back(e.tag, e.text);
          // The change is made inside the log call, before the builder can go on. The path in the
          // prefix keeps the line of other.txt from setting it off.
          if (e.text.rfind("Added: " + victim + " to : ", 0) == 0) change(victim);
        }
      } sink;
      sink.victim = victim;
      sink.change = change.apply;
      host.SetLogSink(&sink);
      EXPECT_FALSE(action->Execute());
      host.SetLogSink(nullptr);
      // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
      ASSERT_FALSE(sink.messages.empty());
      EXPECT_EQ(sink.messages.back().first, stError);
      EXPECT_EQ(sink.messages.back().second,
                target.failure + "the source file " + victim + " changed or vanished before its data was written");
      // The failure must be reported once and not again by a caller further up.
      EXPECT_EQ(
          std::count_if(sink.messages.begin(), sink.messages.end(), [](const auto& m) { return m.first == stError; }),
          1);
      EXPECT_EQ(lwtest::ReadFile(work / "out.iso"), "older");
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
        names.push_back(entry.path().filename());
      // A directory is listed in no particular order, so the names are sorted before they are
      // compared.
      std::sort(names.begin(), names.end());
      EXPECT_EQ(names, (std::vector<std::string>{"out.iso", "src"}));
    }
}

TEST_F(CDPackageTest, EveryDiscActionSharesOneLockAndNoPagesWithoutTheDesigner) {
  const auto& reg = TRegistrations::Instance();
  // Ends the test on a wrong count; the loop alone would pass with no actions at all.
  ASSERT_EQ(reg.actions.size(), 5u);
  for (const auto& a : reg.actions) {
    auto action = std::dynamic_pointer_cast<TLWAction>(a.actionClass->Create());
    // The common lock id is what keeps disc actions apart when they run in parallel; an action
    // with another id could start while the drive is in use.
    EXPECT_EQ(action->GetObjectLockID(), "VidovEVIdevez") << a.actionClass->ClassName();
    EXPECT_EQ(a.category, "CD/DVD Burning");
  }
  // The context made in SetUp has no designer, so options are registered but no pages.
  EXPECT_TRUE(reg.pages.empty());
  ASSERT_EQ(reg.options.size(), 1u);
  EXPECT_EQ(reg.options[0].imageName, "CDOPTIONS");
}

// Holds the first wait until released, so a disc action stays in its run.
class GateClock : public IClock {
 public:
  std::chrono::system_clock::time_point Now() override { return std::chrono::system_clock::now(); }
  bool Sleep(std::chrono::milliseconds, const TEvent*) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // Only the first wait is held. Later ones return at once, whatever their length, so the
    // actions can finish after the release.
    if (held_) return true;
    held_ = true;
    changed_.notify_all();
    // The condition is checked under the lock, so a release that came earlier is not missed and a
    // false wake-up does not open the gate.
    changed_.wait(lock, [this] { return released_; });
    return true;
  }
  bool WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Gives up after a minute, so an action that never waits makes the test fail and not hang.
    return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return held_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  // Guards both flags, which are set and read by different threads.
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false, released_ = false;
};

TEST_F(CDPackageTest, TwoDiscActionsNeverRunAtTheSameTime) {
  DefineDvd("");
  GateClock gate;
  host.SetClock(&gate);
  TProject project;
  TProjectRunner runner(project, host);
  auto check = std::make_shared<TLWCDCheckReadyAction>();
  check->CDBurner = "DVD";
  // The wait is what takes the check to the gate, where it stays in its run with the lock held.
  check->Action1 = cdatWait5sec;
  auto iso = std::make_shared<TLWCDCreateISOAction>();
  iso->ISOFile = dir / "parallel.iso";
  iso->FileListStr = {cdtest::FileLine(dir.Write("src/a.txt", "a"))};

  bool checkOk = false, isoOk = false;
  std::thread first([&] { checkOk = runner.RunAction(*check); });
  // The second action starts only when the first is known to be in its wait; otherwise either of
  // them could get the lock first.
  ASSERT_TRUE(gate.WaitUntilHeld());
  std::thread second([&] { isoOk = runner.RunAction(*iso); });
  // The image action waits for the lock the check holds.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(Logged("Creating ISO File System"));
  gate.Release();
  // Both threads must have ended before the two results are read, as they are plain variables
  // written by those threads.
  first.join();
  second.join();
  EXPECT_TRUE(checkOk);
  EXPECT_TRUE(isoOk);
  std::vector<std::string> lines = host.MemoryLog().Messages();
  // Gives the position of a line, or the number of lines if it is missing; a missing wait line
  // therefore fails the comparison below.
  auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
  EXPECT_LT(at("Waiting 5 seconds..."), at("Creating ISO File System"));
  // The gate is a local object, so the host gets the fixture's clock back before the gate is
  // destroyed.
  host.SetClock(&clock);
}

// Settings at their declared defaults are not written to project files, so
// what a new action starts with must be what loading assumes.
TEST_F(CDPackageTest, QuickEraseAndImageLimitsSurviveASaveAndLoad) {
  // A new action now starts with 4400, while the one saved below has 640. Loading has to give 640
  // and not the size taken from the options.
  Options().SetDefaultMaxImageSize(4400);
  TProject project;
  auto erase = std::make_shared<TLWCDEraseCDRWAction>();
  EXPECT_TRUE(erase->QuickErase);
  auto iso = std::make_shared<TLWCDCreateISOAction>();
  iso->MaxImageSize = 640;
  project.actions = {erase, iso};
  std::vector<TProjectWarning> warnings;
  // The project goes to text and back without a file; the name is only passed along.
  auto loaded = TProjectFile::LoadFromText(TProjectFile::Serialize(project), "p.lwproj", warnings);
  // Must hold before the two actions are taken by index.
  ASSERT_EQ(loaded->actions.size(), 2u);
  EXPECT_TRUE(dynamic_cast<TLWCDEraseCDRWAction&>(*loaded->actions[0]).QuickErase);
  EXPECT_EQ(dynamic_cast<TLWCDCreateISOAction&>(*loaded->actions[1]).MaxImageSize, 640);
}

TEST_F(CDPackageTest, ErrorTextsOfKnownAndUnknownCodes) {
  EXPECT_EQ(TIMAPI2Utils::GetIMAPIErrorString(0xC0AA0002), "The request was canceled.");
  EXPECT_EQ(TIMAPI2Utils::GetIMAPIErrorString(0x80AA0904), "The drive reported that the media is not erasable.");
  // A code without a text of its own is shown as eight hexadecimal digits, so it can still be
  // looked up.
  EXPECT_EQ(TIMAPI2Utils::GetIMAPIErrorString(0x1234ABCD), "Unknown Error : 0x1234ABCD");
}

}  // namespace
