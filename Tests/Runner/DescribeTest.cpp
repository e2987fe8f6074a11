// lwrun --describe: the settings of an action or options class as text,
// JSON and a project skeleton, and the "did you mean" hints for unknown ids
// and misspelt properties.

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include "Platform/Xml.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace {

using lwtest::RunLwrun;
using lwtest::RunProject;
using lwtest::TempDir;
using nlohmann::json;

// The lines of out, with "file:line: " taken off each.
std::vector<std::string> ValidationLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // Only the first ": " is cut, so the colons inside a message stay: "build.lwproj:2: Create
    // Directory: Directory: The name ..." becomes "Create Directory: Directory: The name ...". The
    // colon after the file name is followed by a digit and so doesn't match. A line without ": "
    // is kept whole, which makes unexpected output fail the comparison instead of vanishing.
    const size_t colon = line.find(": ");
    lines.push_back(colon == std::string::npos ? line : line.substr(colon + 2));
  }
  return lines;
}

// The properties a skeleton should hold: every stored, settable property
// (a secret only when its default is empty), in order.
std::vector<std::string> SkeletonNames(const json& properties) {
  std::vector<std::string> names;
  for (const auto& p : properties) {
    // p is const, so operator[] cannot add a missing key: every row of the JSON form has to carry
    // these flags. Legacy rows are left out too, although a project that still holds one loads it.
    if (!p["stored"].get<bool>() || !p["settable"].get<bool>() || p["legacy"].get<bool>()) continue;
    if (p["defaultFromClock"].get<bool>()) continue;
    // A secret whose default is "" stays in the list; one with any other default is dropped, so
    // the skeleton must not write that default out.
    if (p["secret"].get<bool>() && p["default"] != "") continue;
    names.push_back(p["name"].get<std::string>());
  }
  return names;
}

// Looks at direct children only. The properties of a nested Object element are therefore not mixed
// with those of its action, and the two can be compared separately. Each Property must have a
// Name, because the attribute is dereferenced unchecked.
std::vector<std::string> PropertyNamesIn(const lw::XmlNode& element) {
  std::vector<std::string> names;
  for (const lw::XmlNode& c : element.ChildNodes())
    if (c.NodeType() == lw::NODE_ELEMENT && c.NodeName() == "Property") names.push_back(*c.GetAttribute("Name"));
  return names;
}

// One row of expectations for an action, shared by the checks of its text, JSON, skeleton and
// validation output.
struct DescribedAction {
  const char* id;
  const char* name;
  const char* someProperty;  // a row the text form shows, with its caption
  // An empty caption means that no caption is looked for.
  const char* caption;
  // Compared as a whole list, so the order counts as well as the wording. An empty list also means
  // that --validate must exit with 0 instead of 2.
  std::vector<std::string> problems;  // what --validate says of the action left empty
};

// Each test gets a temporary folder of its own, with the settings folder "home" inside it, so
// neither a user's options nor another test can change what lwrun prints.
class DescribeTest : public ::testing::Test {
 protected:
  // args is taken by value because the option is put in front of it: {"action.files.copy",
  // "--json"} runs as --describe action.files.copy --json.
  lwtest::LwrunResult Describe(std::vector<std::string> args) {
    args.insert(args.begin(), "--describe");
    return RunLwrun(args, dir_.Path(), dir_ / "home");
  }
  lwtest::LwrunResult RunActions(const std::string& actions, std::vector<std::string> args = {}) {
    return RunProject(dir_, "<Project><Actions>\n" + actions + "</Actions></Project>\n", dir_ / "home", args);
  }

  TempDir dir_;
};

// The JSON form is the reference here: the text form and the skeleton are each compared with it,
// and then the skeleton is fed back to lwrun as a project.
TEST_F(DescribeTest, EveryPackagesActionsDescribeTheSettingsAProjectAccepts) {
  // clang-format off
  const DescribedAction cases[] = {
      {"action.directory.create", "Create Directory", "FileOrDirectory", "Directory",
       {"Create Directory: Directory: The name of the directory to create has not been set"}},
      {"action.files.copy", "Copy File(s)", "FileSpec", "File Specification [Copy Files]",
       {"Copy File(s): File Spec: The file spec has not been set",
        "Copy File(s): Target: The target file/directory has not been set"}},
      {"action.delphi.build", "Build Delphi", "ProjectFile", "Delphi Project [Project]",
       {"Build Delphi: Project File: Project file has not been set"}},
      {"action.msbuild.execute", "MSBuild Project", "BuildFile", "",
       {"MSBuild Project: Project File: Project file has not been set"}},
      {"action.nunit.execute", "NUnit", "ProjectFile", "",
       {"NUnit: NUnit Options: Path to nunit-console.exe not defined for [NUnit 2.6]",
        "NUnit: Project File: Project file has not been set"}},
      {"action.burner.burn", "Burn CD/DVD", "CDBurner", "CD/DVD Burner Alias [Burn CD/DVD]",
       {"Burn CD/DVD: CD/DVD Burner: A CD/DVD Burner has not been selected",
        "Burn CD/DVD: Files list: No files have been specified"}},
      {"action.pdf.merge", "PDF Merge Files", "PDFFile1", "", {}},
      {"action.svn.checkout", "Subversion Checkout", "WorkFolder", "",
       {"Subversion Checkout: Subversion Location: Subversion location has not been set, please check location in "
        "Tools->Options",
        "Subversion Checkout: Work Folder: Work Folder has not been set",
        "Subversion Checkout: Source: Source has not been set"}},
      {"action.java.compile", "Java Compiler", "SourceFiles", "",
       {"Java Compiler: JDK: A JDK has not been specified"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Adds the id to the message of any failure in this round. A failed ASSERT leaves the whole
    // test, so the cases after it don't run.
    SCOPED_TRACE(c.id);
    auto text = Describe({c.id});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // rfind with position 0 can match only at the very start, so this is a "starts with" check:
    // nothing may be printed before the name and the id row.
    EXPECT_EQ(text.out.rfind(std::string(c.name) + "\n  id:            " + c.id + "\n", 0), 0u) << text.out;

    auto jsonForm = Describe({c.id, "--json"});
    ASSERT_EQ(jsonForm.exitCode, 0) << jsonForm.err;
    const json d = json::parse(jsonForm.out);
    EXPECT_EQ(d["id"], c.id);
    EXPECT_EQ(d["kind"], "action");
    EXPECT_EQ(d["name"], c.name);
    // Every property of the JSON form is a row of the text form, in order.
    size_t at = 0;
    for (const auto& p : d["properties"]) {
      // The search starts at the previous row, so a row printed out of order is not found. The
      // line break and two blanks tie the match to the start of a row; the more deeply indented
      // caption lines cannot match.
      const size_t row = text.out.find("\n  " + p["name"].get<std::string>() + ": " + p["type"].get<std::string>(), at);
      // Must stop the test: npos + 1 wraps round to 0, and the next search would start again from
      // the top and lose the order.
      ASSERT_NE(row, std::string::npos) << p["name"] << "\n" << text.out;
      at = row + 1;
    }
    const auto shown = std::find_if(d["properties"].begin(), d["properties"].end(),
                                    [&](const json& p) { return p["name"] == c.someProperty; });
    ASSERT_NE(shown, d["properties"].end());
    EXPECT_TRUE((*shown)["settable"].get<bool>());
    // Captions are indented by six blanks. The closing line break makes the caption match to its
    // end, including a group such as "[Project]".
    if (*c.caption) EXPECT_NE(text.out.find(std::string("      caption: ") + c.caption + "\n"), std::string::npos);

    // The skeleton holds exactly the stored settings of the action and of
    // each settings object, in the order the JSON form lists them.
    auto xml = Describe({c.id, "--xml"});
    ASSERT_EQ(xml.exitCode, 0) << xml.err;
    auto doc = lw::NewXMLDocument();
    // The skeleton must be well-formed XML by itself, with the Action element as its root.
    ASSERT_TRUE(doc->LoadXML(xml.out)) << xml.out;
    const lw::XmlNode action = doc->DocumentElement();
    EXPECT_EQ(action.NodeName(), "Action");
    EXPECT_EQ(action.GetAttribute("Id").value_or(""), c.id);
    EXPECT_EQ(PropertyNamesIn(action), SkeletonNames(d["properties"]));
    std::vector<std::string> objectIds;
    for (const lw::XmlNode& o : action.ChildNodes()) {
      // The Action element also holds its Property elements and may hold text between the tags;
      // only the settings objects are wanted here.
      if (o.NodeType() != lw::NODE_ELEMENT || o.NodeName() != "Object") continue;
      objectIds.push_back(*o.GetAttribute("Id"));
      // Objects are paired by id, so their order may differ between the two forms, while the order
      // of the properties inside each may not.
      const auto described = std::find_if(d["objects"].begin(), d["objects"].end(),
                                          [&](const json& j) { return j["id"] == objectIds.back(); });
      ASSERT_NE(described, d["objects"].end()) << objectIds.back();
      EXPECT_EQ(PropertyNamesIn(o), SkeletonNames((*described)["properties"]));
    }
    // The loop has shown that each object of the skeleton is in the JSON form. Equal counts add
    // the other direction: an object that the skeleton lacks fails here.
    EXPECT_EQ(objectIds.size(), d["objects"].size());

    // Loaded back it draws no warning, and --validate names exactly the
    // required settings a new action leaves empty.
    std::string disabled = xml.out;
    // A replacement of length 0 is an insertion: <Action Id="x"> becomes <Action Id="x"
    // Enabled="False">. It relies on the first '>' of the output being the one that ends the
    // Action start tag.
    disabled.replace(disabled.find('>'), 0, " Enabled=\"False\"");
    // A disabled action is still loaded, so unknown properties would be warned about, but it
    // doesn't run. Without this the test would start real tools such as MSBuild or a CD burner.
    auto run = RunActions(disabled);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("[warning]"), std::string::npos) << run.out;
    // Uses the skeleton as printed, not the disabled copy. A project with problems exits with 2;
    // action.pdf.merge, whose list is empty, is the case that exits with 0.
    auto validated = RunActions(xml.out, {"--validate"});
    EXPECT_EQ(validated.exitCode, c.problems.empty() ? 0 : 2) << validated.err;
    EXPECT_EQ(ValidationLines(validated.out), c.problems) << validated.out;
    // An action with no properties at all must draw the same problems, so the defaults written in
    // the skeleton amount to the same as leaving them out.
    auto bare = RunActions(std::string("<Action Id=\"") + c.id + "\"/>\n", {"--validate"});
    EXPECT_EQ(ValidationLines(bare.out), c.problems) << bare.out;
  }
}

TEST_F(DescribeTest, SettingsShowTheirTypesDefaultsAndMarks) {
  auto svn = Describe({"action.svn.pinexternal", "--json"});
  ASSERT_EQ(svn.exitCode, 0) << svn.err;
  const json d = json::parse(svn.out);
  // properties is an array, which keeps the order of the rows, so a setting has to be searched for
  // by its name.
  const auto password = std::find_if(d["properties"].begin(), d["properties"].end(),
                                     [](const json& p) { return p["name"] == "Password"; });
  ASSERT_NE(password, d["properties"].end());
  EXPECT_TRUE((*password)["secret"].get<bool>());

  auto msbuild = Describe({"action.msbuild.execute"});
  // The line breaks at both ends pin the complete row: one more enumeration value or another
  // default fails the check.
  EXPECT_NE(msbuild.out.find("\n  LogLevel: enumeration of llQuiet, llMinimal, llNormal, llDetailed, llDiagnostic, "
                             "default llNormal\n"),
            std::string::npos)
      << msbuild.out;
  EXPECT_NE(msbuild.out.find("\n  Properties: string list, default empty\n"), std::string::npos);
  EXPECT_NE(msbuild.out.find("\n  NoLogo: Boolean, default True\n"), std::string::npos);

  // Build Delphi: run-time counters are read-only, the compiler settings
  // are a sub-object with rows of their own.
  auto delphi = Describe({"action.delphi.build", "--json"});
  const json b = json::parse(delphi.out);
  const auto errors = std::find_if(b["properties"].begin(), b["properties"].end(),
                                   [](const json& p) { return p["name"] == "ErrorCount"; });
  // Guards the dereferences below, which would be undefined on end().
  ASSERT_NE(errors, b["properties"].end());
  EXPECT_FALSE((*errors)["settable"].get<bool>());
  EXPECT_TRUE((*errors)["readOnly"].get<bool>());
  EXPECT_EQ((*errors)["type"], "integer");
  // An ASSERT because the next lines read element 0.
  ASSERT_EQ(b["objects"].size(), 1u);
  EXPECT_EQ(b["objects"][0]["id"], "delphi.compileroptions");
  EXPECT_FALSE(b["objects"][0]["properties"].empty());

  // A date a new action takes from the clock is no fixed default, and the
  // skeleton leaves it out, so that it loads as the time of the load.
  auto date = Describe({"action.datetime.get"});
  EXPECT_NE(date.out.find("\n  TheDate: date-time, default the time the object is made\n"), std::string::npos)
      << date.out;
  // The name is searched for in the whole skeleton, so TheDate may not turn up in a nested object
  // either.
  auto dateSkeleton = Describe({"action.datetime.get", "--xml"});
  EXPECT_EQ(dateSkeleton.exitCode, 0);
  EXPECT_EQ(dateSkeleton.out.find("TheDate"), std::string::npos) << dateSkeleton.out;

  // An options class: by its class name, with its secret marked; it has
  // no project skeleton.
  auto options = Describe({"TSubversionOptions"});
  ASSERT_EQ(options.exitCode, 0) << options.err;
  EXPECT_NE(options.out.find("  options class: TSubversionOptions\n"), std::string::npos) << options.out;
  EXPECT_NE(options.out.find("  stored in:     Options.ini section [Subversion]\n"), std::string::npos);
  EXPECT_NE(options.out.find("\n  DefaultPassword: string, default \"\", secret: stored encrypted\n"),
            std::string::npos);
  // Asking for a skeleton here is a usage error with exit code 2, and the message says where the
  // settings are kept instead.
  auto noSkeleton = Describe({"TSubversionOptions", "--xml"});
  EXPECT_EQ(noSkeleton.exitCode, 2);
  EXPECT_NE(noSkeleton.err.find("kept in Options.ini"), std::string::npos) << noSkeleton.err;
}

TEST_F(DescribeTest, UnknownIdsExitTwoWithTheNearestIds) {
  struct Case {
    const char* typed;
    std::vector<std::string> suggested;
  };
  // The inputs differ in kind: an id short of its last letter, an action's display name, words in
  // another order than in the id, a single part of an id, and a class name short of its last
  // letter. The first also shows that several suggestions can come back, in a fixed order.
  const Case cases[] = {
      {"action.directory.creat", {"action.directory.create", "action.directory.clean"}},
      {"Create Directory", {"action.directory.create"}},
      {"copy files", {"action.files.copy"}},
      {"msbuild", {"action.msbuild.execute"}},
      {"TSubversionOption", {"TSubversionOptions"}},
  };
  for (const auto& c : cases) {
    auto r = Describe({c.typed});
    EXPECT_EQ(r.exitCode, 2) << c.typed;
    // Hints go to standard error only, so a script reading standard output never takes one for a
    // description.
    EXPECT_EQ(r.out, "");
    std::string expected =
        std::string("lwrun: --describe: no action id or options class \"") + c.typed + "\"; did you mean:\n";
    for (const auto& s : c.suggested) expected += "  " + s + "\n";
    EXPECT_EQ(r.err, expected);
  }
  // With nothing similar there is no "did you mean" list; the message points to --list-actions
  // instead.
  auto nothingNear = Describe({"zzzz"});
  EXPECT_EQ(nothingNear.exitCode, 2);
  EXPECT_EQ(nothingNear.err,
            "lwrun: --describe: no action id or options class \"zzzz\" (lwrun --list-actions lists the action ids)\n");

  // Three wrong combinations: a format without --describe, which is why RunLwrun is called
  // directly, two formats at once, and a project file beside the id.
  EXPECT_EQ(RunLwrun({"--json"}, dir_.Path(), dir_ / "home").exitCode, 2);
  EXPECT_EQ(Describe({"action.files.copy", "--json", "--xml"}).exitCode, 2);
  EXPECT_EQ(Describe({"action.files.copy", "build.lwproj"}).exitCode, 2);
}

TEST_F(DescribeTest, AMisspeltPropertyIsSkippedNamingTheNearestOne) {
  auto r = RunActions(R"(<Action Id="action.directory.create" Enabled="False"><Property Name="Directory">out</Property>
  <Property Name="Forse">True</Property></Action>
<Action Id="action.msbuild.execute" Enabled="False"><Property Name="ProjectFile">a.proj</Property>
  <Property Name="Zebra">1</Property></Action>
<Action Id="action.delphi.build" Enabled="False"><Property Name="ErrorCount">3</Property></Action>
)");
  // A skipped property is only a warning and leaves the exit code at 0. All three actions are
  // disabled, so no directory is made and no compiler is started.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string project = dir_ / "build.lwproj";
  for (const std::string& line :
       {":2: unknown property Directory of action.directory.create skipped; did you mean FileOrDirectory?",
        ":3: unknown property Forse of action.directory.create skipped; did you mean Force?",
        ":4: unknown property ProjectFile of action.msbuild.execute skipped; did you mean BuildFile?",
        ":5: unknown property Zebra of action.msbuild.execute skipped",
        // Read-only: no slip to mend.
        ":6: unknown property ErrorCount of action.delphi.build skipped"})
    EXPECT_TRUE(lwtest::PrintedLine(r.out, "warning", project + line)) << line << "\n" << r.out;
}

// A script for an event the action does not have would never run and would
// be lost when the project is saved: the load says so, as for a property.
TEST_F(DescribeTest, AScriptForAnEventTheActionDoesNotHaveIsSkippedNamingTheNearestOne) {
  // The first and third actions are enabled, so their scripts would write to the log if they ran.
  // The third spells its event in lower case and must still be accepted.
  auto r = RunActions(R"(<Action Id="action.script.run"><Script Event="OnExecut">Log('misspelt');</Script></Action>
<Action Id="action.msbuild.execute" Enabled="False"><Script Event="BeforeAction">Log('never');</Script></Action>
<Action Id="action.script.run"><Script Event="onexecute">Log('ran');</Script></Action>
)");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string project = dir_ / "build.lwproj";
  EXPECT_TRUE(lwtest::PrintedLine(
      r.out, "warning",
      project + ":2: unknown script event OnExecut of action.script.run skipped; did you mean OnExecute?"))
      << r.out;
  EXPECT_TRUE(lwtest::PrintedLine(r.out, "warning",
                                  project + ":3: unknown script event BeforeAction of action.msbuild.execute skipped"))
      << r.out;
  // The warning quotes the event name and not the script, so "misspelt" could appear only if the
  // skipped script had run.
  EXPECT_EQ(r.out.find("misspelt"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ran"), std::string::npos) << r.out;
  // The search is case-sensitive: the suggestion "OnExecute" above doesn't match, whereas a
  // warning about the third script would.
  EXPECT_EQ(r.out.find("onexecute"), std::string::npos) << r.out;
}

TEST_F(DescribeTest, ADescriptionThatCannotBeWrittenExitsOne) {
  // /dev/full is a Linux device on which every write fails with "No space left on device". The
  // shell does the redirection, and the cd makes err.txt land in the test's folder. Paths are
  // quoted because the shell splits the command.
  const std::string command = "cd " + lwtest::ShellQuote(dir_.Path()) +
                              " && env LOOMWRIGHT_HOME=" + lwtest::ShellQuote(dir_ / "home") + " " +
                              lwtest::ShellQuote(std::string(LW_BIN_DIR) + "/lwrun") +
                              " --describe action.files.copy --json </dev/null >/dev/full 2>err.txt";
  const int status = std::system(command.c_str());
  // system() returns a wait status, not an exit code; WEXITSTATUS is meaningful only after a
  // normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // A failed cd would also end the command with an error, so the exact message shows that it was
  // the write that failed.
  EXPECT_EQ(lwtest::ReadFile(dir_ / "err.txt"), "lwrun: cannot write to standard output: No space left on device\n");
}

}  // namespace
