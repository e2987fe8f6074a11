// lwrun end to end: script events of the test package's scripted action.

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::TempDir;

class ScriptEventsTest : public ::testing::Test {
 protected:
  lwtest::LwrunResult RunScript(const std::string& script) {
    std::string project =
        "<Project><Actions>\n<Action Id=\"test.script\">\n<Property Name=\"Label\">start</Property>\n"
        "<Script Event=\"OnCheck\">" +
        script +
        "</Script>\n</Action>\n"
        "<Action Id=\"test.record\"><Property Name=\"Message\">after</Property></Action>\n"
        "</Actions></Project>\n";
    return lwtest::RunProject(dir_, project, dir_ / "home", {"--log-json", dir_ / "log.json"});
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }

  TempDir dir_;
};

TEST_F(ScriptEventsTest, ScriptChangesParametersAndPropertiesOnEveryCall) {
  auto r = RunScript(R"(
if (typeof calls === 'undefined') calls = 0;
calls++;
Count = Count * 10 + calls;
Name = Name + ' ' + Action.Greet('you') + ' ' + TEST_ALL_BITS;
Files.push('c');
Action.Label = 'changed' + calls;
Result = Action.Shout === 'CHANGED' + calls;
Log('script saw ' + Action.Label);
)");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"Pass 1: Count=11 Name=pass1 Hello you 4294967295 Files=a|b|c Result=True")"})
                .size(),
            1u)
      << log;
  // The second call ran the same compiled event: the global it set is kept.
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"Pass 2: Count=22 Name=pass2 Hello you 4294967295 Files=a|b|c Result=True")"})
                .size(),
            1u)
      << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("action":"Test Script")", R"("text":"script saw changed2")"}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"Label changed2")"}).size(), 1u) << log;
}

TEST_F(ScriptEventsTest, AFailingScriptIsLoggedWithTheEnginesMessageAndLineAndFailsTheBuild) {
  const struct {
    const char* name;
    const char* script;
    const char* expected;
  } cases[] = {
      {"syntax error", "\nCount = 1;\nName = ;\n", "Error running script OnCheck : SyntaxError"},
      {"thrown error", "\nCount = 1;\nthrow new Error('no good');\n",
       "Error running script OnCheck : Error: no good (line 3)"},
  };
  for (const auto& c : cases) {
    auto r = RunScript(c.script);
    EXPECT_EQ(r.exitCode, 1) << c.name << r.out << r.err;
    std::string log = Log();
    auto lines = JsonLinesWith(log, {R"("tag":"error")", R"("action":"Test Script")", c.expected});
    ASSERT_EQ(lines.size(), 1u) << c.name << log;
    EXPECT_NE(lines[0].find("line 3"), std::string::npos) << lines[0];
    EXPECT_TRUE(JsonLinesWith(log, {"Pass 1"}).empty()) << c.name;
    EXPECT_TRUE(JsonLinesWith(log, {R"("text":"after")"}).empty()) << c.name;
    EXPECT_EQ(JsonLinesWith(log, {"Build failed"}).size(), 1u) << c.name;
  }
}

}  // namespace
