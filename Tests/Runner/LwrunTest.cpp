// lwrun end to end: projects run with the test package's actions.

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::RunLwrun;
using lwtest::TempDir;

class LwrunTest : public ::testing::Test {
 protected:
  // Every run in a test writes to the same log.json and vars.json. The tests that call Run in a
  // loop and expect exactly one matching line therefore count on lwrun starting the log afresh
  // each time. Extra arguments follow the fixed ones.
  lwtest::LwrunResult Run(const std::string& project, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--log-json", dir_ / "log.json", "--variables-json", dir_ / "vars.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    return lwtest::RunProject(dir_, project, dir_ / "home", args);
  }
  // Reads the file at the time of the call, so it has to come after Run; the tests keep a copy
  // when they check several lines.
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  std::string Vars() { return ReadFile(dir_ / "vars.json"); }

  TempDir dir_;
};

TEST_F(LwrunTest, RunsActionsWithVariablesAndReportsThroughTheJsonLog) {
  // The command line wins over the project: --var Who=there replaces "world", so "Hello %Who%" is
  // logged as "Hello there" and Value is stored in Result as "got there". Count 7 comes back as
  // the value of the metric, and the settings object as "Flavour mint level 3".
  auto r = Run(R"(<?xml version="1.0" encoding="UTF-8"?>
<Project>
  <Variables>
    <Variable Name="Who" Type="String">world</Variable>
    <Variable Name="Result" Type="String"></Variable>
  </Variables>
  <Actions>
    <Action Id="test.record">
      <Property Name="Message">Hello %Who%</Property>
      <Property Name="VariableName">Result</Property>
      <Property Name="Value">got %Who%</Property>
      <Property Name="Count">7</Property>
      <Property Name="Mode">tmLoud</Property>
      <Property Name="Items"><Item>one</Item><Item>two</Item></Property>
      <Object Id="test.settings"><Property Name="Flavour">mint</Property><Property Name="Level">3</Property></Object>
    </Action>
  </Actions>
</Project>
)",
               {"--var", "Who=there"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {R"("type":"message")", R"("tag":"warning")", R"("text":"Hello there")",
                                R"("channel":"action")", R"("action":"Test Record")", R"("depth":1)"})
                .size(),
            1u)
      << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"Flavour mint level 3")"}).size(), 1u);
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"Item two")"}).size(), 1u);
  EXPECT_EQ(JsonLinesWith(log, {R"("type":"metric")", R"("category":"Compiler")", R"("value":7)"}).size(), 1u);
  EXPECT_EQ(JsonLinesWith(log, {R"("type":"progress")", R"("percent":50)"}).size(), 1u);
  EXPECT_EQ(JsonLinesWith(log, {R"("channel":"build")", R"("text":"Build succeeded")"}).size(), 1u);
  // The variables file has a blank after the colon, the JSON log has none, so fragments can't be
  // copied from one check to the other.
  EXPECT_NE(Vars().find(R"("Result": "got there")"), std::string::npos) << Vars();
  EXPECT_NE(r.out.find("[warning] Hello there"), std::string::npos) << r.out;
}

TEST_F(LwrunTest, DecisionSkipsChildrenAndIteratorRunsThemPerItem) {
  // %Go% expands to False, so the child of test.if is passed over. The iterator sets Item to a, b
  // and c in turn and stops after the round for c, its ExitAt value.
  auto r = Run(R"(<Project>
  <Variables><Variable Name="Item">none</Variable><Variable Name="Go" Type="Boolean">False</Variable></Variables>
  <Actions>
    <Action Id="test.if">
      <Property Name="Condition">%Go%</Property>
      <Actions><Action Id="test.record"><Property Name="Message">skipped child</Property></Action></Actions>
    </Action>
    <Action Id="test.iterate">
      <Property Name="LWVariable">Item</Property>
      <Property Name="Items"><Item>a</Item><Item>b</Item><Item>c</Item><Item>d</Item></Property>
      <Property Name="ExitAt">c</Property>
      <Actions><Action Id="test.record"><Property Name="Message">visit %Item%</Property></Action></Actions>
    </Action>
    <Action Id="test.record" Enabled="False"><Property Name="Message">disabled</Property></Action>
  </Actions>
</Project>)");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string log = Log();
  // Skipped and disabled actions leave no trace in the log, and neither counts as a failure: the
  // exit code above is still 0.
  EXPECT_TRUE(JsonLinesWith(log, {"skipped child"}).empty());
  EXPECT_TRUE(JsonLinesWith(log, {"disabled"}).empty());
  EXPECT_EQ(JsonLinesWith(log, {"visit a"}).size(), 1u);
  EXPECT_EQ(JsonLinesWith(log, {"visit c"}).size(), 1u);
  EXPECT_TRUE(JsonLinesWith(log, {"visit d"}).empty());
  // The round that meets ExitAt is counted and its child runs, hence 3 and not 2. Item isn't set
  // back to "none" afterwards but keeps its last value, "c".
  EXPECT_EQ(JsonLinesWith(log, {"Iterations: 3"}).size(), 1u);
  EXPECT_NE(Vars().find(R"("Item": "c")"), std::string::npos);
}

TEST_F(LwrunTest, FailuresStopTheBuildWithExitCodeOne) {
  // action is the XML of the step that fails, and expectedError a part of the message it must log.
  // For the undefined variable, the name alone is enough.
  struct Case {
    const char* name;
    const char* action;
    const char* expectedError;
  };
  // clang-format off
  const Case cases[] = {
      {"failing action", R"(<Action Id="test.record"><Property Name="Fail">True</Property></Action>)",
       "Failing as asked"},
      {"exception escaping Execute", R"(<Action Id="test.throw"/>)", "Something broke inside the action"},
      {"undefined variable", R"(<Action Id="test.record"><Property Name="Message">%Nope%</Property></Action>)",
       "Nope"},
      {"iterator preparation", R"(<Action Id="test.iterate"><Property Name="FailPreparation">True</Property></Action>)",
       "Error preparing the list"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The second action is the probe: it would log "after" if the build went on past the failure.
    auto r = Run(std::string("<Project><Actions>") + c.action +
                 R"(<Action Id="test.record"><Property Name="Message">after</Property></Action></Actions></Project>)");
    EXPECT_EQ(r.exitCode, 1) << c.name << r.out << r.err;
    std::string log = Log();
    // Exactly one error line, so a failure may not be reported a second time on its way up, even
    // when it is an exception that left the action.
    EXPECT_EQ(JsonLinesWith(log, {R"("tag":"error")", c.expectedError}).size(), 1u) << c.name << log;
    EXPECT_TRUE(JsonLinesWith(log, {R"("text":"after")"}).empty()) << c.name;
    EXPECT_EQ(JsonLinesWith(log, {"Build failed"}).size(), 1u) << c.name;
  }
}

// Exit code 2 means that the project couldn't be loaded, as opposed to 1 for a build that ran and
// failed.
TEST_F(LwrunTest, UnreadableProjectsExitTwoNamingTheLine) {
  struct Case {
    const char* name;
    const char* project;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {"malformed XML", "<Project>\n<Actions>\n<Action Id=\"test.record\">\n</Actions>\n</Project>\n", ":4:"},
      {"unknown action", "<Project>\n<Actions>\n\n<Action Id=\"no.such.action\"/>\n</Actions>\n</Project>\n",
       ":4: unknown action id \"no.such.action\""},
      {"bad value", "<Project><Actions>\n<Action Id=\"test.record\">\n<Property Name=\"Count\">many</Property>\n"
                    "</Action></Actions></Project>",
       ":3: property Count"},
      {"bad variable type", "<Project><Variables>\n<Variable Name=\"X\" Type=\"Colour\">red</Variable>\n"
                            "</Variables></Project>",
       ":2: unknown variable type"},
  };
  // clang-format on
  for (const auto& c : cases) {
    auto r = Run(c.project);
    EXPECT_EQ(r.exitCode, 2) << c.name;
    // expected begins with a colon and is joined to the file name, which gives "build.lwproj:4:".
    // These errors are looked for on standard error, not in the log.
    EXPECT_NE(r.err.find(std::string("build.lwproj") + c.expected), std::string::npos) << c.name << ": " << r.err;
  }
}

TEST_F(LwrunTest, UnknownPropertyIsAWarningAndLegacyPropertiesLoad) {
  auto r = Run(R"(<Project><Actions>
<Action Id="test.record">
  <Property Name="Colour">red</Property>
  <Property Name="OldName">kept</Property>
</Action></Actions></Project>)");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {R"("tag":"warning")", "build.lwproj:3: unknown property Colour"}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"legacy:kept")"}).size(), 1u) << log;
}

TEST_F(LwrunTest, FileSetsListIncludedFilesLessExcludedOnes) {
  dir_.Write("src/a.cpp", "");
  dir_.Write("src/B.CPP", "");
  dir_.Write("src/a_test.cpp", "");
  dir_.Write("src/sub/c.cpp", "");
  dir_.Write("src/sub/d.h", "");
  dir_.Write("src/notes.txt", "");
  // The / of TempDir binds more tightly than +, so the path is joined before the text is. The
  // first action asks for "code" although the set is named "Code"; the second asks for a set that
  // doesn't exist.
  auto r = Run("<Project><FileSets><FileSet Name=\"Code\" BaseFolder=\"" + dir_ / "src" + R"(">
      <Include Recurse="True">*.cpp</Include>
      <Exclude>*_test.cpp</Exclude>
      <File>notes.txt</File>
    </FileSet></FileSets>
    <Actions><Action Id="test.fileset"><Property Name="FileSetName">code</Property></Action>
             <Action Id="test.fileset"><Property Name="FileSetName">Missing</Property></Action></Actions></Project>)");
  // The failure comes from the second action alone; the first has logged its list by then.
  EXPECT_EQ(r.exitCode, 1);
  std::string log = Log();
  // The mask ignores case, so B.CPP matches *.cpp, and Recurse brings in sub/c.cpp. a_test.cpp is
  // excluded, d.h matches nothing, and notes.txt is there because File names it. Capitals sort
  // before small letters, which puts B.CPP first.
  EXPECT_EQ(JsonLinesWith(log, {"Relative B.CPP,a.cpp,notes.txt,sub/c.cpp"}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("tag":"error")", "Could not find FileSet: Missing"}).size(), 1u) << log;
}

TEST_F(LwrunTest, DriveLettersMapThroughTheDrivesSection) {
  dir_.Write("tree/x.txt", "");
  dir_.Write("home/Options.ini", "[Drives]\r\nQ=" + dir_ / "tree" + "\r\n");
  // With Q mapped to the tree folder, the base folder "Q:\" and the mask *.txt lead to tree/x.txt,
  // which is logged with its real path.
  auto r = Run(R"(<Project><FileSets><FileSet Name="F" BaseFolder="Q:\"><Include>*.txt</Include></FileSet></FileSets>
    <Actions><Action Id="test.fileset"><Property Name="FileSetName">F</Property></Action></Actions></Project>)");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(JsonLinesWith(Log(), {"File " + dir_ / "tree/x.txt"}).size(), 1u) << Log();

  // A drive name has one letter, so "QQ" is refused. The options are checked even for an empty
  // project that uses no drive, and the exit code is 2.
  dir_.Write("home/Options.ini", "[Drives]\r\nQQ=/x\r\n");
  auto bad = Run("<Project/>");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("[Drives] entry \"QQ\""), std::string::npos) << bad.err;
}

TEST_F(LwrunTest, AnEmptyProjectLeavesTheSettingsFolderAsItWas) {
  // Nothing is written at start: no options file, no lock file beside it.
  std::filesystem::create_directories(dir_ / "home");
  auto r = Run("<Project><Variables></Variables><FileSets></FileSets><Actions></Actions></Project>");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Build succeeded"), std::string::npos) << r.out;
  // is_empty throws when the folder is missing, which is why it is created before the run. The log
  // and the variables file lie beside home and don't count.
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "home"));
}

TEST_F(LwrunTest, PackageFoldersMayEndWithASlashOrBeMissing) {
  const std::string packages = std::string(LW_BIN_DIR) + "/../testpackages/";
  // The path holds a missing folder, an empty entry between the two colons and a folder with a
  // slash at its end. None of them may cause an error or a message.
  auto list = RunLwrun({"--list-actions"}, dir_.Path(), dir_ / "home",
                       {"LOOMWRIGHT_PACKAGE_PATH=" + (dir_ / "no such folder") + "::" + packages});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.err, "");
  const size_t at = list.out.find("test.record\tTest\tTest Record\n");
  EXPECT_NE(at, std::string::npos) << list.out;
  // Searching on from the first match shows that the package is listed once only.
  EXPECT_EQ(list.out.find("test.record\t", at + 1), std::string::npos) << list.out;
}

TEST_F(LwrunTest, OptionsAndListing) {
  auto list = RunLwrun({"--list-actions"}, dir_.Path(), dir_ / "home");
  EXPECT_EQ(list.exitCode, 0);
  // The columns are separated by tabs, with the action id first and its display name last.
  EXPECT_NE(list.out.find("test.record\tTest\tTest Record\n"), std::string::npos) << list.out;

  // x.lwproj is never created, so the message has to be checked to tell a refused option from a
  // missing project.
  auto bad = RunLwrun({"--frobnicate", "x.lwproj"}, dir_.Path(), dir_ / "home");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("unknown option --frobnicate"), std::string::npos);

  // --var takes Name=value, and "novalue" has no equals sign.
  auto badVar = RunLwrun({"--var", "novalue", "x.lwproj"}, dir_.Path(), dir_ / "home");
  EXPECT_EQ(badVar.exitCode, 2);

  auto missing = RunLwrun({"missing.lwproj"}, dir_.Path(), dir_ / "home");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("missing.lwproj"), std::string::npos);

  // Help needs no project and counts as success.
  auto help = RunLwrun({"--help"}, dir_.Path(), dir_ / "home");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--variables-json"), std::string::npos);
}

}  // namespace
