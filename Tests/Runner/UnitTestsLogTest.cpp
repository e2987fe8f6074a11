// A unit-test run reported by an action, as lwrun shows it: one "unittests"
// entry in the JSON log and a readable summary on the console.

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::TempDir;

TEST(UnitTestsLogTest, ARunWithAFailureIsOneJsonEntryAndASummaryLine) {
  TempDir dir;
  std::string project = R"(<Project>
  <Variables><Variable Name="RunName">Parser tests</Variable></Variables>
  <Actions>
    <Action Id="test.unittests">
      <Property Name="Tests">
        <Item>pass|Parser.ReadsEmpty|250</Item>
        <Item>fail|Parser.ReadsQuoted|1500|Expected: "a"
But was: "b"</Item>
        <Item>skip|Parser.Ignored</Item>
      </Property>
    </Action>
  </Actions>
</Project>
)";
  auto r = lwtest::RunProject(dir, project, dir / "home", {"--log-json", dir / "log.json"});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  std::string log = ReadFile(dir / "log.json");
  auto entries = JsonLinesWith(log, {R"("type":"unittests")"});
  ASSERT_EQ(entries.size(), 1u) << log;
  EXPECT_EQ(entries[0],
            R"({"type":"unittests","name":"Test Units [ Parser tests ]","run":2,"passed":1,"failed":1,"notRun":1,)"
            R"("timeMS":1750,"failures":[{"name":"Parser.ReadsQuoted","message":"Expected: \"a\"\nBut was: \"b\""}],)"
            R"("action":"Test Units","depth":1})");
  EXPECT_EQ(JsonLinesWith(log, {R"("type":"metric")", R"("name":"Test_Results")", "unit-test-run"}).size(), 1u);

  // Inside the action's group, as its other lines.
  EXPECT_NE(r.out.find("\n  [tests] Test Units [ Parser tests ]: 2 run, 1 passed, 1 failed, 1 not run in 1750 ms\n"
                       "    failed: Parser.ReadsQuoted: Expected: \"a\"\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
