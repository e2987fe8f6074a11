// The Ant action's arguments: which switches its settings give, in order.

#include "PlugIns/JavaPackage/JavaFixture.h"

#include "PlugIns/JavaPackage/LWAntAction.h"
#include "Platform/CommandLine.h"
#include "Support/TempDir.h"

namespace {

using namespace lw;
using javatest::JavaPackageTest;

// Checks the words the Ant action builds from its settings, without starting Ant. SetUp puts the
// home variables and a build file in place, Words lets an action fill a command line and splits it
// again, and the table test compares the words with the level switch, the build file pair and the
// case's own tail.
class AntArgumentsTest : public JavaPackageTest {
 protected:
  void SetUp() override {
    JavaPackageTest::SetUp();
    host_.Variables().Set("ANT_HOME", "/usr/share/ant");
    host_.Variables().Set("JAVA_HOME", "/usr/lib/jvm/default-java");
    buildFile_ = dir_.Write("build.xml", "<project/>");
  }
  std::vector<std::string> Words(TAntAction& action) {
    action.BuildFile = buildFile_;
    TCommandLine builder;
    // EXPECT and not ASSERT, because an ASSERT macro returns void and cannot stand in a method
    // with a result.
    EXPECT_TRUE(action.BuildAntArguments(builder));
    return ShellWords(builder);
  }

  lwtest::TempDir dir_;
  std::string buildFile_;
};

// In the repeated-name case the second a keeps its place but takes the first value, so -Da=1 comes
// twice. An empty value stays as -Db=, and items without an equals sign or without a name give no
// switch.
TEST_F(AntArgumentsTest, SettingsGiveTheirSwitchesInOrder) {
  struct Case {
    const char* what;
    TAntLogLevel level;
    TStringVector properties;
    std::string targets;
    std::vector<std::string> after;  // the words after "-buildfile <file>"
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"normal level, no targets", llNormal, {}, "", {}},
      {"quiet", llQuiet, {}, "", {}},
      {"verbose", llVerbose, {}, "", {}},
      {"first value of a repeated name", llNormal, {"a=1", "b=", "a=2", "no equals", "=x"}, "",
       {"-Da=1", "-Db=", "-Da=1"}},
      {"targets split on blanks", llNormal, {}, " one  two ", {"one", "two"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    TAntAction action;
    action.LogLevel = c.level;
    action.Properties = c.properties;
    action.Targets = c.targets;
    std::vector<std::string> expected;
    if (c.level == llQuiet) expected.push_back("-quiet");
    if (c.level == llVerbose) expected.push_back("-verbose");
    expected.push_back("-buildfile");
    expected.push_back(buildFile_);
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(Words(action), expected) << c.what;
  }
}

}  // namespace
