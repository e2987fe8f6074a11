// The NDoc action: the documenters' property lists, and the command lines of
// its three modes end to end through lwrun against the recording stand-in
// as NDocConsole.exe.

#include "PlugIns/DotNetFrameWork/LWNDocAction.h"
#include "Platform/StrUtils.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace lw;
using lwtest::Action;
using lwtest::Items;
using lwtest::Prop;
using lwtest::TempDir;
using lwtest::ToolStandIn;
using lwtest::XmlEscape;

TEST(NDocDocumentersTest, ANewActionOffersEveryNameOnceWithoutValues) {
  TLWNDocAction action;
  struct Case {
    TDocumenter documenter;
    size_t names;
    const char* first;
  } cases[] = {
      {docHtmlHelp2, 46, "CharacterSet"},
      {docLaTeX, 44, "Title"},
      {docMSDN, 59, "OutputDirectory"},
      {docMSDN2003, 51, "OutputDirectory"},
      {docLinearHtml, 45, "IncludeTypeMemberDetails"},
      {docJavaDoc, 52, "OutputDirectory"},
      {docXML, 39, "OutputFile"},
      {docVSDotNet2003, 73, "OutputDirectory"},
  };
  for (const auto& c : cases) {
    const TStringVector& lines = *action.DocumenterProperties(c.documenter);
    EXPECT_EQ(lines.size(), c.names) << DocumenterCommandName(c.documenter);
    // front() needs at least one line, so an empty list ends the test here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), std::string(c.first) + "=") << DocumenterCommandName(c.documenter);
    std::set<std::string> names;
    for (const auto& line : lines) {
      EXPECT_TRUE(line.ends_with("=")) << line;
      // insert() reports false in second when the line is already in the set, which is how a
      // duplicate shows.
      EXPECT_TRUE(names.insert(line).second) << "twice: " << line;
    }
  }
  // The unspecified documenter has no list, so callers must test the pointer before they use it.
  EXPECT_EQ(action.DocumenterProperties(docDefault), nullptr);
  // The name is written as the documenters know it.
  const TStringVector& help = action.HtmlHelp2Props;
  EXPECT_NE(std::find(help.begin(), help.end(), "DefaulTOC="), help.end());
}

TEST(NDocDocumentersTest, LoadedListsKeepTheirLinesFirstAndGainTheMissingNames) {
  TLWNDocAction action;
  // The lines stand in another order than the offered names, and one has no value, to show that
  // Loaded() neither sorts nor drops what was stored.
  action.LinearHtmlProps = {"Title=My Library", "OutputDirectory=", "CopyrightText=(c) Us"};
  action.Loaded();
  // The three stored names are among the 45 offered, so 42 are added and the total stays 45. The
  // first missing name follows directly at index 3.
  ASSERT_EQ(action.LinearHtmlProps.size(), 45u);
  EXPECT_EQ(action.LinearHtmlProps[0], "Title=My Library");
  EXPECT_EQ(action.LinearHtmlProps[1], "OutputDirectory=");
  EXPECT_EQ(action.LinearHtmlProps[2], "CopyrightText=(c) Us");
  EXPECT_EQ(action.LinearHtmlProps[3], "IncludeTypeMemberDetails=");
}

TEST(NDocDocumentersTest, AStoredNameInOtherCaseCountsAsPresent) {
  // With and without a stored name outside ASCII (which is compared by the
  // full case rules).
  for (const std::string& extra : {"Comment=1", "\xC3\x9Cbersicht=1"}) {
    // Loaded() changes the list in place, so each pass needs a new action.
    TLWNDocAction action;
    action.LinearHtmlProps = {"TITLE=Mine", "outputDIRECTORY=", extra};
    action.Loaded();
    // TITLE and outputDIRECTORY count as two of the 45 offered names, while the extra line matches
    // none: 3 stored and 43 added make 46.
    EXPECT_EQ(action.LinearHtmlProps.size(), 46u) << extra;
    // The first six characters are compared without regard to case, so both the stored "TITLE="
    // and a wrongly added "Title=" would count.
    EXPECT_EQ(std::count_if(action.LinearHtmlProps.begin(), action.LinearHtmlProps.end(),
                            [](const std::string& line) { return SameText(line.substr(0, 6), "Title="); }),
              1)
        << extra;
    // std::find compares exactly and passes over the stored spelling, so it could only find a line
    // that Loaded() had added.
    EXPECT_EQ(std::find(action.LinearHtmlProps.begin(), action.LinearHtmlProps.end(), "OutputDirectory="),
              action.LinearHtmlProps.end())
        << extra;
    EXPECT_EQ(action.LinearHtmlProps[3], "IncludeTypeMemberDetails=") << extra;
  }
}

TEST(NDocDocumentersTest, AStoredNameOutsideAsciiMatchesByTheFullCaseRules) {
  // "Feedbac\u212AEmailAddress" (KELVIN SIGN) folds to the offered name.
  TLWNDocAction action;
  // The literal is split because the E that follows is a hexadecimal digit and would otherwise be
  // read as part of the \xAA escape.
  action.MSDNProps = {
      "Feedbac\xE2\x84\xAA"
      "EmailAddress=me"};
  action.Loaded();
  // 59 is the number of names MSDN offers; had the stored name not matched, there would be 60.
  EXPECT_EQ(action.MSDNProps.size(), 59u);
  EXPECT_EQ(std::find(action.MSDNProps.begin(), action.MSDNProps.end(), "FeedbackEmailAddress="),
            action.MSDNProps.end());
}

class NDocLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both programs have the same file name, so only their folders, and the option that names
    // each, tell the versions apart.
    dir_.Write("home/Options.ini",
               "[NDoc]\r\nNDocLocation=" + ndoc12_.Path() + "\r\nNDoc13Location=" + ndoc13_.Path() + "\r\n");
  }
  // EMPTY is declared without a value, so %EMPTY% expands to nothing, whereas an undeclared name
  // makes the expansion fail. Settings that hold lists are passed as XML in inner.
  lwtest::LwrunResult Run(const lwtest::Properties& properties, const std::string& inner = "") {
    return lwtest::RunProject(dir_,
                              "<Project><Variables>" + lwtest::Var("EMPTY") + "</Variables><Actions>" +
                                  Action("action.ndoc.execute", properties, inner) + "</Actions></Project>",
                              dir_ / "home");
  }

  TempDir dir_;
  ToolStandIn ndoc12_{dir_ / "NDoc12", "NDocConsole.exe"};
  ToolStandIn ndoc13_{dir_ / "NDoc13", "NDocConsole.exe"};
};

TEST_F(NDocLwrunTest, AssembliesWithTheXmlDocumenterAndOneValueSet) {
  // No version is given, so the 1.2 program must run, and the last check makes sure the other one
  // did not. Of the 39 XML documenter names only OutputFile has a value; the rest leave no trace
  // in the arguments.
  auto r = Run({{"NDocMode", "ndocAssemblies"},
                {"Documenter", "docXML"},
                {"Verbose", "True"},
                {"NamespaceSummFile", dir_ / "ns.txt"}},
               Prop("Assemblies", Items({dir_ / "a.dll=" + dir_ / "a.xml", dir_ / "b c.dll=", "%EMPTY%=x.xml"})) +
                   Prop("XMLProps", Items({"OutputFile=" + dir_ / "out dir/doc.xml"})));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(ndoc12_.Ran()) << r.out;
  // An assembly without its documentation stands alone; one that expands to
  // nothing adds nothing; each set property is one argument.
  EXPECT_EQ(ndoc12_.LastCall().args,
            (std::vector<std::string>{dir_ / "a.dll," + dir_ / "a.xml", dir_ / "b c.dll", "-documenter=XML",
                                      "-OutputFile=" + dir_ / "out dir/doc.xml", "-verbose",
                                      "-namespacesummaries=" + dir_ / "ns.txt"}));
  EXPECT_FALSE(ndoc13_.Ran());
}

TEST_F(NDocLwrunTest, ADocumenterWithoutValuesGivesItsSwitchAlone) {
  // NDocVersion alone moves the run to the other location.
  auto r = Run({{"NDocMode", "ndocAssemblies"}, {"Documenter", "docXML"}, {"NDocVersion", "NDoc13"}},
               Prop("Assemblies", Items({"a.dll="})));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(ndoc13_.Ran()) << r.out;
  EXPECT_EQ(ndoc13_.LastCall().args, (std::vector<std::string>{"a.dll", "-documenter=XML"}));
}

TEST_F(NDocLwrunTest, ProjectFileModePassesNeitherPropertiesNorSummaries) {
  const std::string project = dir_.Write("doc/Library.ndoc", "<project/>");
  // No mode is given, so this also shows that the project file is the default. Verbose still
  // passes, while the documenter's title and the summaries file are dropped.
  auto r = Run({{"ProjectFile", project},
                {"Documenter", "docMSDN"},
                {"Verbose", "True"},
                {"NamespaceSummFile", dir_ / "ns.txt"}},
               Prop("MSDNProps", Items({"Title=Library"})));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(ndoc12_.Ran()) << r.out;
  EXPECT_EQ(ndoc12_.LastCall().args, (std::vector<std::string>{"-documenter=MSDN", "-project=" + project, "-verbose"}));
  // The run starts in the folder of the project file.
  EXPECT_EQ(ndoc12_.LastCall().startDir, dir_ / "doc");
}

TEST_F(NDocLwrunTest, SearchModeRecursesFromTheFolderWithoutItsDelimiter) {
  // Writing a file creates the folder, so the search directory exists when the action runs.
  dir_.Write("bin/Release/.keep", "");
  auto r = Run({{"NDocMode", "ndocFindAssemblies"}, {"FindDirectory", dir_ / "bin/Release/"}, {"MaximumDepth", "2"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(ndoc12_.Ran()) << r.out;
  // The closing slash is removed before the depth is joined on with a comma: "bin/Release/" and 2
  // give "bin/Release,2". Without a documenter there is no -documenter switch.
  EXPECT_EQ(ndoc12_.LastCall().args, (std::vector<std::string>{"-recurse=" + dir_ / "bin/Release,2"}));
  EXPECT_EQ(ndoc12_.LastCall().startDir, dir_ / "bin/Release");
}

TEST_F(NDocLwrunTest, AnEmptyAssemblyListOrAFailedExpansionStopsBeforeTheRun) {
  auto r = Run({{"NDocMode", "ndocAssemblies"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] No assemblies found\n"), std::string::npos) << r.out;
  r = Run({{"NDocMode", "ndocAssemblies"}, {"Documenter", "docXML"}},
          Prop("Assemblies", Items({"a.dll"})) + Prop("XMLProps", Items({"OutputFile=%NOPE%"})));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Error expanding Documenter Property: OutputFile=%NOPE% : Variable NOPE is not "
                       "defined"),
            std::string::npos)
      << r.out;
  // Stands after both runs, so it covers each of them.
  EXPECT_FALSE(ndoc12_.Ran());
}

TEST_F(NDocLwrunTest, ValidationReportsEveryProblem) {
  // The options now lack the 1.2 location, which both actions need because neither names a
  // version.
  dir_.Write("home/Options.ini", "[NDoc]\r\nNDoc13Location=" + ndoc13_.Path() + "\r\n");
  // The first action misses its project file and the second its search directory, so one pass has
  // to go on after the first problem to report both.
  auto r = lwtest::RunProject(dir_,
                              "<Project><Actions>" + Action("action.ndoc.execute", {}) +
                                  Action("action.ndoc.execute", {{"NDocMode", "ndocFindAssemblies"}}) +
                                  "</Actions></Project>",
                              dir_ / "home", {"--validate"});
  // Validation answers 2 for problems, where a failed run answers 1.
  EXPECT_EQ(r.exitCode, 2);
  const std::string all = r.out + r.err;
  EXPECT_NE(all.find("NDoc Options: Path to NDocConsole.exe not defined"), std::string::npos) << all;
  EXPECT_NE(all.find("Project File: Project file has not been set"), std::string::npos) << all;
  EXPECT_NE(all.find("Directory: Search directory has not been set"), std::string::npos) << all;
}

}  // namespace
