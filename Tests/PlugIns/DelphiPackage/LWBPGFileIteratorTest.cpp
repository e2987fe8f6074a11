// The project-group iterator end to end: lwrun loops over the projects of
// a .bpg make file, running the child actions once per project.

#include "PlugIns/DelphiPackage/LWDelphiGroupFile.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/Growth.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using lwtest::TempDir;

const char* const kGroup =
    "#------------------------------------------------------------------------------\r\n"
    "VERSION = BWS.01\r\n"
    "#------------------------------------------------------------------------------\r\n"
    "!ifndef ROOT\r\n"
    "ROOT = $(MAKEDIR)\\..\r\n"
    "!endif\r\n"
    "#------------------------------------------------------------------------------\r\n"
    "MAKE = $(ROOT)\\bin\\make.exe -$(MAKEFLAGS) -f$**\r\n"
    "#------------------------------------------------------------------------------\r\n"
    "PROJECTS = A.exe   B.bpl \\\r\n"
    "  C.exe\r\n"
    "#------------------------------------------------------------------------------\r\n"
    "default: $(PROJECTS)\r\n"
    "#------------------------------------------------------------------------------\r\n"
    "\r\n"
    "a.EXE: src\\A.dpr\r\n"
    "  $(DCC)\r\n"
    "\r\n"
    "C.exe: C.dpr\r\n"
    "  $(DCC)\r\n"
    "\r\n"
    "A.exe: other\\A.dpr\r\n";

class BPGFileIteratorLwrunTest : public ::testing::Test {
 protected:
  lwtest::LwrunResult Run(const std::string& groupFile) {
    const std::string loop =
        lwtest::Action("action.bpg.iterator", {{"Variable", "PROJ"}, {"BPGFile", groupFile}},
                       lwtest::Children(lwtest::Action("action.variables.logvalues", {{"LogAllVariables", "True"}})));
    return lwtest::RunProject(
        dir_, "<Project><Variables>" + lwtest::Var("PROJ") + "</Variables><Actions>" + loop + "</Actions></Project>",
        dir_ / "home");
  }
  // The values the children saw, in order.
  std::vector<std::string> Seen(const std::string& out) {
    std::vector<std::string> values;
    const std::string marker = "[info] PROJ = ";
    for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + 1)) {
      const size_t start = at + marker.size();
      values.push_back(out.substr(start, out.find('\n', start) - start));
    }
    return values;
  }

  TempDir dir_;
};

TEST_F(BPGFileIteratorLwrunTest, ChildrenRunOncePerProjectWithRulesResolvedAgainstTheGroupsFolder) {
  const std::string group = dir_.Write("Group/Projects.bpg", kGroup);
  auto r = Run(group);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The first rule for a name wins, compared without regard to case; B.bpl
  // has no rule and stays a name.
  EXPECT_EQ(Seen(r.out), (std::vector<std::string>{dir_ / "Group/src/A.dpr", "B.bpl", dir_ / "Group/C.dpr"})) << r.out;
}

TEST_F(BPGFileIteratorLwrunTest, AMissingGroupFileFailsTheLoopBeforeItsFirstIteration) {
  auto r = Run(dir_ / "Group/None.bpg");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Error while reading BPG File \"" + dir_ / "Group/None.bpg" + "\": "), std::string::npos)
      << r.out;
  EXPECT_TRUE(Seen(r.out).empty()) << r.out;

  r = Run("%UNDEFINED%.bpg");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Error Expanding File Spec : "), std::string::npos) << r.out;
}

TEST(DelphiGroupFile, ProjectListsAndRules) {
  TempDir dir;
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      // An empty list: the first rule ends the walk.
      {"PROJECTS =\r\nA.exe: A.dpr\r\n", {}},
      // Without a trailing backslash the next line adds nothing.
      {"PROJECTS = A.exe\r\nB.exe C.exe\r\n", {"A.exe"}},
      // A lower-case "projects" opens no list.
      {"projects = A.exe\r\n", {}},
      // A list whose last line ends with a backslash at the end of the file.
      {"PROJECTS = A.exe \\", {"A.exe"}},
      // A rule for no listed project is ignored; a blank before the colon is no part of the name.
      {"PROJECTS = A.exe\nZ.exe: Z.dpr\nA.exe : A.dpr\n", {dir / "A.dpr"}},
      // Names match without regard to case; a name listed twice takes the
      // first rule and then the next, and a rule left over is ignored.
      {"PROJECTS = a.exe A.EXE b.exe\nA.exe: one.dpr\na.EXE: two.dpr\nB.exe: b.dpr\nb.exe: again.dpr\n",
       {dir / "one.dpr", dir / "two.dpr", dir / "b.dpr"}},
  };
  for (const Case& c : cases) {
    const std::string file = dir.Write("g.bpg", c.text);
    EXPECT_EQ(lw::GetGroupItems(file), c.items) << c.text;
  }
}

// The rules are matched to the list in one pass: four times the projects
// take about four times as long.
TEST(DelphiGroupFile, ReadingGrowsInProportionToTheGroup) {
  TempDir dir;
  auto group = [&](int count) {
    std::string list = "PROJECTS =", rules;
    for (int i = 0; i < count; ++i) {
      const std::string name = "P" + std::to_string(i);
      list += " " + name + ".exe \\\r\n";
      rules += name + ".exe: src\\" + name + ".dpr\r\n  $(DCC)\r\n\r\n";
    }
    return dir.Write("g" + std::to_string(count) + ".bpg", list + "\r\ndefault: $(PROJECTS)\r\n\r\n" + rules);
  };
  const std::string few = group(4000), many = group(16000);
  const std::vector<std::string> items = lw::GetGroupItems(many);
  ASSERT_EQ(items.size(), 16000u);
  EXPECT_TRUE(items.back().ends_with("P15999.dpr")) << items.back();

  EXPECT_LT(lwtest::GrowthRatio([&] { lw::GetGroupItems(few); }, [&] { lw::GetGroupItems(many); }),
            lwtest::kLinearBoundForFourTimes)
      << "16k projects against 4k";
}

}  // namespace
