// The robocopy actions against a fake robocopy.exe named by the options.

#include "PlugIns/FileAndMiscPackage/CopyToolFake.h"
#include "Host/Host.h"
#include "Host/HostSetup.h"
#include "Host/Registration.h"
#include "PlugIns/FileAndMiscPackage/LWRobocopyAction.h"
#include "Support/OptionsStore.h"
#include "PlugIns/FileAndMiscPackage/LWRobocopyOptions.h"
#include "Platform/DateTime.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// Runs the robocopy actions against a fake tool that keeps the arguments it was started with, so
// settings are checked as the exact list a process receives. The fixture registers the package,
// points the options at the fake, and hands out actions through Make; a test changes settings,
// calls Execute and compares tool_.Args(). The order of arguments is part of each comparison.
// Other tests call InterpretResult, Validate, the options object or the property table directly,
// without starting the tool.
extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace lw {
namespace {

using Args = std::vector<std::string>;

using MapReader = lwtest::TMemoryOptions;

class RobocopyActionTest : public ::testing::Test {
 protected:
  // The registry is one instance for the whole process, so it is emptied before the package
  // registers here and again in the destructor.
  RobocopyActionTest() : tool_(dir_ / "bin", "robocopy.exe") {
    TRegistrations::Instance().Clear();
    TPackageLoadContext context(false);
    LWRegister(context);
    // The path names a variable that is defined only on the next line. That works because it is
    // expanded when an action runs, so each Execute also tests the expansion.
    Options().SetRobocopyPath("%ToolDir%/robocopy.exe");
    host_.Variables().Define("ToolDir", TVariableType::String, dir_ / "bin");
    // Lists below contain "%Skip%" to show that an entry expanding to nothing is left out instead
    // of becoming an empty argument.
    host_.Variables().Define("Skip", TVariableType::String, "");
  }
  ~RobocopyActionTest() override {
    TRegistrations::Instance().Clear();
    // The system folder is shared by the whole process and the options test changes it, so it is
    // reset for the tests that follow.
    SetSystemFolder("");
  }
  TLWRobocopyOptions& Options() {
    // A cast to a reference throws when the type is wrong, so a bad registration shows up here and
    // not as a null pointer later.
    return dynamic_cast<TLWRobocopyOptions&>(*RobocopyOptions(host_.Options())->GetImplementation());
  }
  template <class A>
  std::unique_ptr<A> Make() {
    auto action = std::make_unique<A>();
    action->SetHost(&host_);
    // This path has both a blank and a trailing backslash on purpose. It needs quotes, and a
    // backslash right before the closing quote would escape it under the Windows argument rules,
    // so the expected argument is "C:\My Src" without the backslash.
    action->SourceDir = "C:\\My Src\\";
    action->DestDir = "D:\\dst";
    return action;
  }

  // tool_ is built from dir_ in the constructor, so dir_ has to stay declared before it.
  lwtest::TempDir dir_;
  lwtest::CopyToolFake tool_;
  THost host_;
};

// What an action with untouched settings passes first: both folders, then /NP and the default 10
// retries with a wait of 30 seconds.
const Args kBase = {"C:\\My Src", "D:\\dst", "/NP", "/R:10", "/W:30"};

// Usable only where nothing comes between the folders and /NP and the retry settings are
// unchanged. Other cases spell out their whole list.
Args Base(Args tail) {
  Args all = kBase;
  all.insert(all.end(), tail.begin(), tail.end());
  return all;
}

// The set function changes a fresh action, and expected is the complete argument list, so an
// unwanted extra switch fails the case too.
struct CopyCase {
  const char* name;
  std::function<void(TLWRobocopyCopyAction&)> set;
  Args expected;
};

// CopyFlags is a bit set in which each bit adds one letter to /COPY. The value 63 has the lowest
// six bits set and so gives all six letters, DATSOU.
TEST_F(RobocopyActionTest, CopySettingsGiveTheirArguments) {
  // clang-format off
  const CopyCase cases[] = {
      {"defaults", [](TLWRobocopyCopyAction&) {}, Base({"/S", "/COPY:DAT"})},
      {"all copy flags", [](TLWRobocopyCopyAction& a) { a.CopyFlags = 63; }, Base({"/S", "/COPY:DATSOU"})},
      {"empty dirs need sub dirs",
       [](TLWRobocopyCopyAction& a) {
         // Asking for empty folders without sub folders yields neither /S nor /E.
         a.IncludeSubDirs = false;
         a.IncludeEmptyDirs = true;
       },
       Base({"/COPY:DAT"})},
      {"retries, extra switches raw, logging",
       [](TLWRobocopyCopyAction& a) {
         // A retry count of 0 must still be written as /R:0; leaving it out would leave the number
         // to robocopy's own default.
         a.Retries = 0;
         a.RetryWaitSec = 5;
         // Extra lines are split at blanks, so the first one becomes three arguments. This differs
         // from the file lists below, where a name with blanks stays whole.
         a.ExtraCmdLine = {"/XF a.txt b.txt", "%Skip%", "/MT:8"};
         a.SuppressFileDirSizes = a.DisableLoggingJobHeader = a.DisableLoggingFileNames = true;
         a.DisableLoggingDirNames = a.DisableLoggingJobSummary = a.DisplayFileTimestamps = true;
         a.SuppressFileClasses = a.VerboseOutput = a.DisplayFullPathnames = a.ReportExtraFiles = true;
         a.LogFile = "C:\\logs\\copy log.txt";
         // Appending changes /LOG: to /LOG+:, and the path with a blank stays in the same
         // argument. /TEE comes along with the log file although this case does not ask for it.
         a.AppendToLogFile = true;
       },
       {"C:\\My Src", "D:\\dst", "/NP", "/R:0", "/W:5", "/XF", "a.txt", "b.txt", "/MT:8", "/NS", "/NJH", "/NFL",
        "/NDL", "/NJS", "/TS", "/NC", "/V", "/FP", "/X", "/LOG+:C:\\logs\\copy log.txt", "/TEE", "/S", "/COPY:DAT"}},
      {"attributes in copied files and FAT switches",
       [](TLWRobocopyCopyAction& a) {
         // Attributes are bit sets, and each bit turns into its own /A+: or /A-: switch.
         a.SetAttribInCopiedFiles = SetBit(aReadOnly) | SetBit(aTemporary);
         a.TurnOffAttribInCopiedFiles = SetBit(aArchive);
         a.FATFileNames = a.FATFileTimes = a.RestartableMode = true;
       },
       Base({"/S", "/COPY:DAT", "/A+:R", "/A+:T", "/A-:A", "/FFT", "/FAT", "/Z"})},
      {"selection switches",
       [](TLWRobocopyCopyAction& a) {
         a.IncludeEmptyDirs = true;
         a.IncludeFilesAttrib = SetBit(aReadOnly) | SetBit(aEncrypted);  // ignored without DoIncludeUsingAttrib
         // A bit set has no order of its own, so the action's fixed order decides: S, H, C,
         // whatever the order in this expression.
         a.ExcludeFilesAttrib = SetBit(aHidden) | SetBit(aSystem) | SetBit(aCompressed);
         a.OnlyArchiveFilesAndClearArchiveBit = a.ExcludeJunctionPoints = a.ExcludeTaggedChanged = true;
         a.ExcludeTaggedNewer = a.ExcludeTaggedOlder = a.ExcludeTaggedExtra = a.ExcludeTaggedLonely = true;
         a.ExcludeLargeFiles = true;  // with 0 bytes: nothing
         a.ExcludeSmallFiles = true;
         // The size limit needs both its switch and a value above 0: 100 gives /MIN:100, while the
         // maximum of 0 gives no /MAX.
         a.MinFileSizeBytes = 100;
         a.MaxFileSizeBytes = 0;
         a.ExcludeOldFiles = true;
         // Without UseMaxAgeDays the date is used, written as year, month and day with leading
         // zeros: 7 March 2021 becomes 20210307. The next limit uses days and gives /MINAGE:2.
         a.MaxAgeDate = EncodeDate(2021, 3, 7);
         a.ExcludeNewFiles = a.UseMinAgeDays = true;
         a.MinAgeDays = 2;
         a.ExcludeLADOldFiles = a.UseMaxLADDays = true;
         a.MaxLADDays = 30;
         a.ExcludeLADNewFiles = true;
         a.MinLADDate = EncodeDate(1999, 12, 31);
         a.IncludeTaggedSame = a.IncludeTaggedTweaked = a.OnlyListFiles = a.WaitForSharesToBeDefined = true;
         a.DelayToFreeUpBandwidth = 250;
       },
       Base({"/S", "/E", "/XA:S", "/XA:H", "/XA:C", "/M", "/XJ", "/XC", "/XN", "/XO", "/XX", "/XL", "/MIN:100",
             "/MAXAGE:20210307", "/MINAGE:2", "/MAXLAD:30", "/MINLAD:19991231", "/IS", "/IT", "/L", "/TBD",
             "/IPG:250", "/COPY:DAT"})},
      {"include attributes",
       [](TLWRobocopyCopyAction& a) {
         // Only with this switch on do the include attributes reach the command line. The case
         // above sets attributes without it and gets no /IA.
         a.DoIncludeUsingAttrib = true;
         a.IncludeFilesAttrib = SetBit(aEncrypted) | SetBit(aReadOnly) | SetBit(aNotContentIndexed);
       },
       Base({"/S", "/IA:R", "/IA:N", "/IA:E", "/COPY:DAT"})},
      {"file and folder lists, each name one argument",
       [](TLWRobocopyCopyAction& a) {
         // Quotes around a whole name are removed, but quotes inside it stay part of the one
         // argument. So /MIR in the last entry remains text in a file name and never becomes a
         // switch. The files stand right after the folders, ahead of /NP.
         a.IncludeFiles = {"*.pas", "my unit.pas", "%Skip%", "\"quoted name.txt\"", "a\" /MIR \"b"};
         a.ExcludeFiles = {"*.bak", "x\" /PURGE \"y"};
         // The trailing backslash of the first folder is dropped, and both layers of outer quotes
         // of the second are removed, leaving c" /MOVE "d as one argument.
         a.ExcludeDirs = {"C:\\My Src\\obj\\", "\"\"c\" /MOVE \"d\"\""};
       },
       {"C:\\My Src", "D:\\dst", "*.pas", "my unit.pas", "quoted name.txt", "a\" /MIR \"b", "/NP", "/R:10",
        "/W:30", "/S", "/XF", "*.bak", "x\" /PURGE \"y", "/XD", "C:\\My Src\\obj", "c\" /MOVE \"d", "/COPY:DAT"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    // A new action for each case keeps settings from leaking into the next one.
    auto action = Make<TLWRobocopyCopyAction>();
    c.set(*action);
    ASSERT_TRUE(action->Execute()) << c.name;
    EXPECT_EQ(tool_.Args(), c.expected) << c.name;
  }
  // The logged line puts quotes only around arguments that need them, so D:\dst stands bare beside
  // the quoted source.
  EXPECT_TRUE(host_.MemoryLog().Contains(
      "Calling Robocopy with command line: \"C:\\My Src\" D:\\dst /NP /R:10 /W:30 /S /COPY:DAT"));
}

TEST_F(RobocopyActionTest, MoveMirrorAndJobActions) {
  auto move = Make<TLWRobocopyMoveAction>();
  ASSERT_TRUE(move->Execute());
  EXPECT_EQ(tool_.Args(), Base({"/MOVE"})) << "sub folders are off by default outside the copy action";
  // Keeping the source tree changes /MOVE, which also removes the folders from the source, to
  // /MOV, which removes only the files.
  move->PreserveSourceDirTree = true;
  move->IncludeSubDirs = true;
  ASSERT_TRUE(move->Execute());
  EXPECT_EQ(tool_.Args(), Base({"/S", "/MOV"}));

  auto mirror = Make<TLWRobocopyMirrorAction>();
  mirror->IncludeSubDirs = mirror->IncludeEmptyDirs = true;
  ASSERT_TRUE(mirror->Execute());
  EXPECT_EQ(tool_.Args(), Base({"/S", "/E", "/MIR"}));

  auto job = Make<TLWRobocopyJobAction>();
  // A path without blanks needs no quotes, so its trailing backslash does no harm and is kept,
  // unlike the path from Make.
  job->SourceDir = "C:\\src\\";
  job->JobFiles = {"C:\\jobs\\nightly run.rcj", "%Skip%", "weekly.rcj"};
  ASSERT_TRUE(job->Execute());
  EXPECT_EQ(tool_.Args(), (Args{"C:\\src\\", "D:\\dst", "/NP", "/R:10", "/W:30", "/JOB:C:\\jobs\\nightly run.rcj",
                                "/JOB:weekly.rcj"}))
      << "a path without blanks keeps its delimiter";
}

TEST_F(RobocopyActionTest, CardinalSettingsAboveTwoGigabytesLoadUnchanged) {
  // Loaded as a project loads them: the text form through the published property.
  auto action = Make<TLWRobocopyMirrorAction>();
  // All these numbers are above 2147483647, the largest signed 32-bit value, and 4294967295 is the
  // largest unsigned one. Held as a signed number, it would come out as -1.
  const std::pair<const char*, const char*> settings[] = {
      {"ExcludeLargeFiles", "True"}, {"MaxFileSizeBytes", "4294967295"},
      {"ExcludeSmallFiles", "True"}, {"MinFileSizeBytes", "3000000000"},
      {"ExcludeOldFiles", "True"},   {"UseMaxAgeDays", "True"},
      {"MaxAgeDays", "2147483648"},  {"DelayToFreeUpBandwidth", "2500000000"}};
  for (const auto& [name, text] : settings) {
    const TPropInfo* prop = action->GetClassInfo().FindProperty(name);
    ASSERT_NE(prop, nullptr) << name;
    // The text is parsed, stored and turned back into text, so a loss in any of the three steps
    // shows up before the action runs.
    prop->set(*action, prop->FromText(text));
    EXPECT_EQ(prop->ToText(prop->get(*action)), text) << name;
  }
  ASSERT_TRUE(action->Execute());
  EXPECT_EQ(tool_.Args(),
            Base({"/MAX:4294967295", "/MIN:3000000000", "/MAXAGE:2147483648", "/IPG:2500000000", "/MIR"}));
}

TEST_F(RobocopyActionTest, JobActionWithoutJobsFailsBeforeTheStart) {
  auto job = Make<TLWRobocopyJobAction>();
  EXPECT_FALSE(job->Execute());
  // The check for jobs has to come before the process start, since robocopy would otherwise run
  // with the folders alone.
  EXPECT_FALSE(tool_.Ran());
  EXPECT_EQ(host_.MemoryLog().Messages(stError),
            (std::vector<std::string>{"Error : No Robocopy jobs have been specified. To run Robocopy without jobs, "
                                      "use the \"Robocopy\" action."}));
}

TEST_F(RobocopyActionTest, ExitCodeIsABitMaskBelowFourSucceeding) {
  // Only 0 and the single bits have a line of their own. Combined codes such as 3 or 12 log
  // nothing, and their success follows from the number alone.
  const std::map<uint32_t, std::pair<std::string, TStatusTag>> lines = {
      {0, {"Done - No changes", stSuccess}},  {1, {"Done - Copy successful", stSuccess}},
      {2, {"Done - Extra files", stSuccess}}, {4, {"Done - Mismatches", stError}},
      {8, {"Done - Failed Copies", stError}}, {16, {"Done - Fatal Error", stError}}};
  auto action = Make<TLWRobocopyMirrorAction>();
  for (uint32_t code = 0; code <= 16; ++code) {
    host_.MemoryLog().Clear();
    // Any of the bits 4, 8 and 16 makes the code at least 4, so one comparison covers all
    // combinations: 3 succeeds and 5 fails.
    EXPECT_EQ(action->InterpretResult(code), code < 4) << code;
    auto it = lines.find(code);
    auto entries = host_.MemoryLog().Entries();
    if (it == lines.end()) {
      EXPECT_TRUE(entries.empty()) << code;
    } else {
      ASSERT_EQ(entries.size(), 1u) << code;
      EXPECT_EQ(entries[0].text, it->second.first);
      EXPECT_EQ(entries[0].tag, it->second.second);
    }
  }
  // The same rule is now checked through a real run, with the exit code coming from the fake tool.
  tool_.SetExitCode(3);
  EXPECT_TRUE(action->Execute());
  tool_.SetExitCode(8);
  EXPECT_FALSE(action->Execute());
  EXPECT_TRUE(host_.MemoryLog().Contains("Done - Failed Copies"));
}

TEST_F(RobocopyActionTest, ValidateNamesTheOptionsWhenTheLocationIsEmpty) {
  // Built without Make so that both folders stay empty. Together with the empty location this
  // gives three errors at once, in a fixed order, which shows that validation does not stop at the
  // first.
  TLWRobocopyJobAction action;
  action.SetHost(&host_);
  Options().SetRobocopyPath("");
  TValidationErrors errors;
  EXPECT_FALSE(action.Validate(errors));
  ASSERT_EQ(errors.entries.size(), 3u);
  EXPECT_EQ(errors.entries[0].name, "Robocopy Options");
  EXPECT_EQ(errors.entries[0].message, "The Robocopy.exe file path has not been specified");
  // The error refers to the options object, not to the action, because that is where the location
  // is set.
  EXPECT_EQ(errors.entries[0].related, &Options());
  EXPECT_EQ(errors.entries[1].message, "The source directory must be specified");
  EXPECT_EQ(errors.entries[2].name, "Destination Directory");

  auto copy = Make<TLWRobocopyCopyAction>();
  EXPECT_FALSE(copy->Execute()) << "an empty location fails the run with a line, not silently";
  EXPECT_TRUE(host_.MemoryLog().Contains("The Robocopy.exe file path has not been specified in the Robocopy options"));
  Options().SetRobocopyPath(dir_ / "bin/robocopy.exe");
  errors.entries.clear();
  EXPECT_TRUE(copy->Validate(errors));
  // The description shows the folder as entered, with the backslash that the command line drops.
  EXPECT_EQ(copy->GetFormattedDescription(), "Robocopy [ Copy C:\\My Src\\ to D:\\dst ]");
  EXPECT_EQ(Make<TLWRobocopyMirrorAction>()->GetFormattedDescription(),
            "Robocopy Mirror [ Mirror C:\\My Src\\ to D:\\dst ]");
}

TEST_F(RobocopyActionTest, OptionsLoadTheLocationOrTheSystemFolderTool) {
  TLWRobocopyOptions options;
  MapReader reader;
  // The folder has to be set before LoadOptions, which looks there for the tool. The fake in bin
  // is what it finds.
  SetSystemFolder(dir_ / "bin");
  options.LoadOptions(reader);
  EXPECT_EQ(options.GetRobocopyPath(), dir_ / "bin/robocopy.exe") << "found in the system folder";
  // A stored location wins even though the system folder still holds a tool.
  reader.values["Location"] = "E:\\tools\\robocopy.exe";
  options.LoadOptions(reader);
  EXPECT_EQ(options.GetRobocopyPath(), "E:\\tools\\robocopy.exe");
  // With neither a stored location nor a tool to find, the path becomes empty; the one loaded
  // before must not survive.
  SetSystemFolder(dir_ / "nowhere");
  reader.values.clear();
  options.LoadOptions(reader);
  EXPECT_EQ(options.GetRobocopyPath(), "");

  options.SetModified(false);
  options.SetRobocopyPath("");
  EXPECT_FALSE(options.IsModified()) << "the same path changes nothing";
  options.SetRobocopyPath("x");
  EXPECT_TRUE(options.IsModified());
}

TEST_F(RobocopyActionTest, CopyActionKeepsUncheckedSubFoldersThroughTheProjectFile) {
  TLWRobocopyCopyAction action;
  action.IncludeSubDirs = false;
  const TPropInfo* prop = action.GetClassInfo().FindProperty("IncludeSubDirs");
  ASSERT_NE(prop, nullptr);
  // A writer that skips defaults would drop False if it were the declared default, and the new
  // action below starts with True. The declared default must therefore differ from False for the
  // setting to survive saving.
  EXPECT_NE(ValueToText(prop->defaultValue), ValueToText(action.GetPropertyValue("IncludeSubDirs")))
      << "never skipped as a default when saved";
  auto loaded = std::dynamic_pointer_cast<TLWRobocopyCopyAction>(action.GetClassInfo().Create());
  EXPECT_TRUE(loaded->IncludeSubDirs);
  loaded->SetPropertyText("IncludeSubDirs", action.GetPropertyText("IncludeSubDirs"));
  EXPECT_FALSE(loaded->IncludeSubDirs);
  EXPECT_EQ(action.GetPropertyText("CopyFlags"), "[cfData,cfAttrib,cfTimestamps]");
}

}  // namespace
}  // namespace lw
