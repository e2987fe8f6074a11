// The AssemblyInfo updater run by lwrun: files found by wildcards, entries
// from attribute lines and a version property set, the script events, and
// the failures that stop the run with the files as they were.
#include "PlugIns/DotNetFrameWork/InProcessRun.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Support/Shell.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace dotnettest;
using lwtest::ReadFile;

const char kUpdater[] = "action.assemblyinfo.update";
// Most tests below start from this text. Its two attributes let a test change the title and see
// that the version line beside it is kept.
const std::string kCs = "[assembly: AssemblyVersion(\"1.0.0.0\")]\n[assembly: AssemblyTitle(\"Old\")]\n";

// A path of this machine as a Windows setting names it (drive C is "/").
std::string WindowsPath(const std::string& path) {
  // For example, "/tmp/src" becomes "C:\tmp\src".
  std::string windows = "C:" + path;
  for (char& c : windows)
    if (c == '/') c = '\\';
  return windows;
}

class AssemblyInfoUpdaterLwrunTest : public ::testing::Test, public InProcessProject {
 protected:
  using InProcessProject::Run;  // not the test's own Run
};

TEST_F(AssemblyInfoUpdaterLwrunTest, WildcardsFindFilesBelowTheFolderAndEveryFileGetsEveryAttribute) {
  // The first two files match AssemblyInfo.* at different depths and in different languages. The
  // third lies in a folder the search enters but has another name, so it must stay untouched.
  std::string top = dir.Write("src/AssemblyInfo.cs", kCs);
  std::string deep = dir.Write("src/lib/Properties/AssemblyInfo.vb", "<Assembly: AssemblyTitle(\"Lib\")>\n");
  std::string other = dir.Write("src/lib/Other.cs", kCs);
  // The selection mixes a Windows path with a wildcard, a blank line and a wildcard in the folder
  // part; the last two must do no harm. The attribute lines cover a variable, a bare value, a
  // blank line and single quotes, which come out as double quotes in both languages.
  auto r = Run(
      InProcessAction(
          kUpdater,
          {ListProp("Selection", {WindowsPath(dir / "src/AssemblyInfo.*"), "", dir / "src/*/AssemblyInfo.cs"}),
           Setting("Recurse", "True"),
           ListProp("Attributes", {"AssemblyTitle=\"%Title%\"", "ComVisible=false", "", "AssemblyCompany='Acme'"})}),
      "", lwtest::Var("Title", "String", "New title"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // An attribute the file has is replaced where it stands. Those it lacks are added in one region
  // at the end, in the order of the list. The version is not in the list and keeps its value.
  EXPECT_EQ(ReadFile(top),
            "[assembly: AssemblyVersion(\"1.0.0.0\")]\n[assembly: AssemblyTitle(\"New title\")]\n"
            "#region Assembly Information Added By Loomwright\n[assembly: ComVisible(false)]\n"
            "[assembly: AssemblyCompany(\"Acme\")]\n#endregion\n\n");
  // The VB file gets angle brackets and VB's region syntax. The existing line keeps its capital
  // "Assembly", while added lines are written with a small one.
  EXPECT_EQ(ReadFile(deep),
            "<Assembly: AssemblyTitle(\"New title\")>\n#region \"Assembly Information Added By Loomwright\"\n"
            "<assembly: ComVisible(false)>\n<assembly: AssemblyCompany(\"Acme\")>\n#end region\n\n");
  EXPECT_EQ(ReadFile(other), kCs) << "a wildcard in the folder part names no folder";
  // Backups are made unless switched off, and they hold the content from before the update.
  EXPECT_EQ(ReadFile(top + ".bak"), kCs);
  // Files found below a selection written the Windows way are named that way.
  EXPECT_TRUE(Logged("Processing File : " + WindowsPath(deep))) << Log();
}

TEST_F(AssemblyInfoUpdaterLwrunTest, VersionsComeFromThePropertySetAndOverrideAnAttributeLine) {
  std::string plain = dir.Write("a/AssemblyInfo.cs", kCs);
  // Both lines are qualified but only one carries the Attribute suffix. The updater must recognise
  // both and keep the spelling it finds.
  std::string qualified = dir.Write("b/AssemblyInfo.cs",
                                    "[assembly: System.Reflection.AssemblyVersionAttribute(\"1.0\")]\n"
                                    "[assembly: System.Reflection.AssemblyFileVersion(\"1.0\")]\n");
  // LinkFileVersion is true, so the file version is taken from the main numbers. The nines are
  // there to show up if the file numbers were used instead.
  const std::string set = PropertySet("Version", ".Net Assembly Numbers",
                                      {{"MajorVersion", "2"},
                                       {"MinorVersion", "1"},
                                       {"BuildVersion", "7"},
                                       {"RevisionVersion", "40"},
                                       {"FileMajorVersion", "9"},
                                       {"FileMinorVersion", "9"},
                                       {"FileBuildVersion", "9"},
                                       {"FileRevisionVersion", "9"},
                                       {"LinkFileVersion", "true"}});
  auto r =
      Run(InProcessAction(kUpdater,
                          {ListProp("Selection", {plain, qualified}), Setting("BackupFiles", "False"),
                           ListProp("Attributes", {"AssemblyVersion=\"5.5.5.5\""}), Setting("UpdateOnly", "False"),
                           Setting("FullyQualifyPropSet", "True"), Setting("UpdateAssemblyVersion", "True"),
                           Setting("UpdateAssemblyFileVersion", "True"), Setting("PropertySetForVersion", "Version")}),
          set);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The fully qualified entries do not match the short name, so new lines
  // are added; the qualified lines are updated where they stand.
  EXPECT_EQ(ReadFile(plain), kCs +
                                 "#region Assembly Information Added By Loomwright\n"
                                 "[assembly: System.Reflection.AssemblyVersion(\"2.1.7.40\")]\n"
                                 "[assembly: System.Reflection.AssemblyFileVersion(\"2.1.7.40\")]\n#endregion\n\n");
  // UpdateOnly is off, yet nothing is added here, because both entries found their line.
  EXPECT_EQ(ReadFile(qualified),
            "[assembly: System.Reflection.AssemblyVersionAttribute(\"2.1.7.40\")]\n"
            "[assembly: System.Reflection.AssemblyFileVersion(\"2.1.7.40\")]\n");
  EXPECT_TRUE(Logged("Updating AssemblyVersion from Property Set \"Version\""));
  EXPECT_TRUE(Logged(
      "Warning: AssemblyVersion is specified as an attribute to update, and 'Update AssemblyVersion from PropertySet' "
      "is also enabled. The attribute value will be ignored",
      "warning"));
  EXPECT_FALSE(lwtest::PathExists(plain + ".bak"));
}

TEST_F(AssemblyInfoUpdaterLwrunTest, FileVersionUsesTheFileNumbersUnlessLinked) {
  std::string file = dir.Write("AssemblyInfo.cs", "[assembly: AssemblyFileVersion(\"1.0\")]\n");
  // With LinkFileVersion false the file version comes from the File numbers, giving 3.4.5.6.
  // MajorVersion is 2 so that a mix-up of the two groups would show in the first part.
  auto r = Run(InProcessAction(kUpdater, {ListProp("Selection", {file}), Setting("UpdateAssemblyFileVersion", "True"),
                                          Setting("PropertySetForVersion", "V")}),
               PropertySet("V", ".Net Assembly Numbers",
                           {{"MajorVersion", "2"},
                            {"FileMajorVersion", "3"},
                            {"FileMinorVersion", "4"},
                            {"FileBuildVersion", "5"},
                            {"FileRevisionVersion", "6"},
                            {"LinkFileVersion", "False"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(ReadFile(file), "[assembly: AssemblyFileVersion(\"3.4.5.6\")]\n");
}

TEST_F(AssemblyInfoUpdaterLwrunTest, ScriptEventsQueueEntriesAndChangeValues) {
  std::string file = dir.Write("AssemblyInfo.cs", kCs);
  // Runs for the file before its entries are processed, so it can still change what is queued. The
  // third argument of AddEntry decides on quotes: true gives "Scripted Ltd" in quotes, false gives
  // a bare false. RemoveEntry takes back the AssemblyCulture that the attribute list had queued.
  const std::string onFile =
      "if (FileName.indexOf('AssemblyInfo.cs') < 0) throw new Error('file');"
      "AssemblyInfo.AddEntry('AssemblyCompany', 'Scripted Ltd', true);"
      "AssemblyInfo.AddEntry('AssemblyDelaySign', 'false', false);"
      "AssemblyInfo.RemoveEntry('AssemblyCulture');";
  // Runs also for attributes the file already has and no setting names, which is how the title
  // gets changed here. EntryValue includes the quotes of a string, so the script has to put them
  // around its new value. The setting read through Action turns into "Nightly build".
  const std::string onEntry =
      "Log(EntryName + ' is ' + EntryValue);"
      "if (EntryName == 'AssemblyTitle') EntryValue = '\"' + Action.PropertySetForVersion + ' build\"';";
  auto r = Run(InProcessAction(kUpdater,
                               {ListProp("Selection", {file}), ListProp("Attributes", {"AssemblyCulture=\"en\""}),
                                Setting("PropertySetForVersion", "Nightly")},
                               Script("OnProcessFile", onFile) + Script("OnProcessEntry", onEntry)));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // AssemblyCulture is missing from the result because its entry was removed. The set "Nightly"
  // does not exist in the project, which is no error as neither version is to be updated.
  EXPECT_EQ(ReadFile(file),
            "[assembly: AssemblyVersion(\"1.0.0.0\")]\n[assembly: AssemblyTitle(\"Nightly build\")]\n"
            "#region Assembly Information Added By Loomwright\n[assembly: AssemblyCompany(\"Scripted Ltd\")]\n"
            "[assembly: AssemblyDelaySign(false)]\n#endregion\n\n");
  EXPECT_TRUE(Logged("AssemblyVersion is \"1.0.0.0\""));
  EXPECT_TRUE(Logged("AssemblyTitle is \"Old\""));
}

TEST_F(AssemblyInfoUpdaterLwrunTest, FailingScriptFailsTheRunAndLeavesTheFile) {
  std::string file = dir.Write("AssemblyInfo.cs", kCs);
  // The title is queued as a valid change, so an unchanged file shows that the script's error
  // stops the update before it is written.
  auto r =
      Run(InProcessAction(kUpdater, {ListProp("Selection", {file}), ListProp("Attributes", {"AssemblyTitle=\"New\""})},
                          Script("OnProcessEntry", "noSuchFunction();")));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(ReadFile(file), kCs);
  EXPECT_TRUE(Logged("Could not update AssemblyInfo file.", "error"));
}

TEST_F(AssemblyInfoUpdaterLwrunTest, FailuresStopTheRunBeforeLaterFiles) {
  std::string readOnly = dir.Write("ro/AssemblyInfo.cs", kCs);
  // The read-only mark must be set after the content is written, and it stays on through the whole
  // loop.
  ASSERT_TRUE(lw::SetFileAttributes(readOnly, lw::faReadOnly));
  std::string later = dir.Write("later/AssemblyInfo.cs", kCs);
  std::string noBackup = dir.Write("nb/AssemblyInfo.cs", kCs);
  // A folder takes the place of the backup file, so the backup cannot be written. The updater must
  // then leave the original alone instead of going on without a copy.
  std::filesystem::create_directory(noBackup + ".bak");
  const std::string attrs = ListProp("Attributes", {"AssemblyTitle=\"New\""});
  struct Case {
    std::string name;
    std::vector<std::string> selection;
    std::vector<std::string> errors;
    std::string extra;
  };
  // The selections end with the same good file, which must stay unchanged in each case: an error
  // in an earlier entry, or in the property set, ends the run before that file is reached. The row
  // for failed expansion has no error text to compare, so its exit code and the untouched file are
  // what count.
  const std::vector<Case> cases = {
      {"missing", {dir / "none.cs", later}, {"Could not update AssemblyInfo file : " + (dir / "none.cs")}},
      {"read only", {readOnly, later}, {"Could not update AssemblyInfo file : " + readOnly}},
      {"failed backup", {noBackup, later}, {"Could not update AssemblyInfo file."}},
      {"failed expansion", {later + "%Undefined%", later}, {}},
      {"missing property set",
       {later},
       {"PropertySet not found : Nowhere"},
       Setting("UpdateAssemblyVersion", "True") + Setting("PropertySetForVersion", "Nowhere")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra string of the last case holds two settings. That works because InProcessAction
    // merely joins the strings.
    auto r = Run(InProcessAction(kUpdater, {ListProp("Selection", c.selection), attrs, c.extra}));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    for (const std::string& e : c.errors) EXPECT_TRUE(Logged(e, "error")) << e << "\n" << Log();
    EXPECT_EQ(ReadFile(later), kCs);
  }
  // Checked once after the loop, since these two files must have survived the cases that selected
  // them.
  EXPECT_EQ(ReadFile(readOnly), kCs);
  EXPECT_EQ(ReadFile(noBackup), kCs);
  lw::SetFileAttributes(readOnly, lw::faNormal);
}

TEST_F(AssemblyInfoUpdaterLwrunTest, ValuesHoldingCommentMarkersAreReplacedInPlaceInEveryLanguage) {
  // The // inside the strings must not be taken for the start of a comment. The second attribute
  // adds a verbatim string with doubled quotes and a real comment after the bracket, so the end of
  // the value has to be found by the rules of C#.
  std::string cs = dir.Write("cs/AssemblyInfo.cs",
                             "using System.Reflection;\n[assembly: AssemblyDescription(\"Loom // Weaving\")]\n"
                             "[assembly: AssemblyCompany(@\"O'Brien // \"\"Sons\"\"\")] // the maker\n");
  // An apostrophe starts a comment in VB, but not inside a string as here.
  std::string vb = dir.Write("vb/AssemblyInfo.vb", "<Assembly: AssemblyCompany(\"O'Brien & Sons\")>\n");
  // Pascal strings use single quotes, and a quote inside one is doubled.
  std::string pas = dir.Write("pas/AssemblyInfo.pas", "[assembly: AssemblyCompany('O''Brien // Sons')]\n");
  // UpdateOnly keeps the description from being added to the VB and Pascal files, which have no
  // such attribute.
  auto r = Run(InProcessAction(
      kUpdater, {ListProp("Selection", {cs, vb, pas}),
                 ListProp("Attributes", {"AssemblyDescription=\"Loom // Weaving, again\"", "AssemblyCompany=\"Acme\""}),
                 Setting("UpdateOnly", "True")}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The verbatim mark @ stays with the new value. The comment behind the replaced attribute is not
  // kept.
  EXPECT_EQ(ReadFile(cs),
            "using System.Reflection;\n[assembly: AssemblyDescription(\"Loom // Weaving, again\")]\n"
            "[assembly: AssemblyCompany(@\"Acme\")]\n");
  EXPECT_EQ(ReadFile(vb), "<Assembly: AssemblyCompany(\"Acme\")>\n");
  // The value was given in double quotes and is written with the quotes of the file's language.
  EXPECT_EQ(ReadFile(pas), "[assembly: AssemblyCompany('Acme')]\n");

  // Nothing was added: the compiler takes each attribute once. A second run
  // that may add still finds both lines.
  r = Run(InProcessAction(
      kUpdater, {ListProp("Selection", {cs}), ListProp("Attributes", {"AssemblyDescription=\"Loom // Weaving\"",
                                                                      "AssemblyCompany=\"O'Brien // Sons\""})}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Adding was allowed in this run, so a line the updater failed to recognise would have led to a
  // region with a second copy at the end.
  EXPECT_EQ(ReadFile(cs),
            "using System.Reflection;\n[assembly: AssemblyDescription(\"Loom // Weaving\")]\n"
            "[assembly: AssemblyCompany(@\"O'Brien // Sons\")]\n");
  // Skipping ends the test here, but the checks above have already run and still count.
  if (!lw::FileExists("/usr/lib/mono/4.5/mcs.exe")) GTEST_SKIP() << "mono is not installed";
  EXPECT_EQ(
      lwtest::Shell("cd '" + (dir / "cs") + "' && mcs -nologo -target:library -out:Info.dll AssemblyInfo.cs 2>&1"), "");
}

// An attribute inside a block comment, on its line or across lines, is
// commented out: it stays as it is and the attribute in the code is set.
TEST_F(AssemblyInfoUpdaterLwrunTest, AttributesInsideBlockCommentsAreLeftAlone) {
  // Kept in a variable of its own so that the expected text can repeat it unchanged. It covers a
  // comment closed on its line and one whose attribute stands alone on a line, where the line by
  // itself looks like code.
  const std::string csComments =
      "/* [assembly: AssemblyProduct(\"one line\")] */\n"
      "/*\n[assembly: AssemblyProduct(\"many lines\")]\n*/\n";
  std::string cs = dir.Write("cs/AssemblyInfo.cs", "using System.Reflection;\n" + csComments +
                                                       "[assembly: AssemblyProduct(\"Prod\")] /* the product */\n");
  // Pascal has two forms of block comment, braces and (* *), and both must hide an attribute.
  const std::string pasComments =
      "{ [assembly: AssemblyProduct('braces')] }\n(*\n[assembly: AssemblyProduct('stars')]\n*)\n";
  std::string pas = dir.Write("pas/AssemblyInfo.pas", pasComments + "[assembly: AssemblyProduct('Prod')]\n");
  auto r = Run(
      InProcessAction(kUpdater, {ListProp("Selection", {cs, pas}), ListProp("Attributes", {"AssemblyProduct=\"New\""}),
                                 Setting("UpdateOnly", "True")}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The block comment behind the live attribute goes with the replaced line, while those before it
  // stay as they are.
  EXPECT_EQ(ReadFile(cs), "using System.Reflection;\n" + csComments + "[assembly: AssemblyProduct(\"New\")]\n");
  EXPECT_EQ(ReadFile(pas), pasComments + "[assembly: AssemblyProduct('New')]\n");
  if (!lw::FileExists("/usr/lib/mono/4.5/mcs.exe")) GTEST_SKIP() << "mono is not installed";
  EXPECT_EQ(
      lwtest::Shell("cd '" + (dir / "cs") + "' && mcs -nologo -target:library -out:Info.dll AssemblyInfo.cs 2>&1"), "");
}

TEST_F(AssemblyInfoUpdaterLwrunTest, AValueTheFilesCodePageCannotHoldFailsAndLeavesTheFile) {
  // No mark and a byte that is not UTF-8: a Windows-1252 file.
  const std::string content = "// \xA9 Loom\r\n[assembly: AssemblyTitle(\"Old\")]\r\n";
  std::string file = dir.Write("AssemblyInfo.cs", content);
  // The value is written as UTF-8 bytes. The literal is split before the "d" because that letter
  // is a hex digit and would otherwise be read as part of the escape in front of it.
  auto r = Run(InProcessAction(
      kUpdater, {ListProp("Selection", {file}), ListProp("Attributes", {"AssemblyTitle=\"\xC5\x81\xC3\xB3"
                                                                        "d\xC5\xBA\""})}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_TRUE(Logged("Could not update AssemblyInfo file.", "error")) << Log();
  EXPECT_TRUE(Logged("AssemblyTitle cannot be set in " + file +
                         ": code page 1252 cannot hold its value \"\xC5\x81\xC3\xB3"
                         "d\xC5\xBA\"",
                     "error"))
      << Log();
  // The log must not report the attribute as set when the value was refused.
  EXPECT_FALSE(
      Logged("Setting Attribute : [assembly: AssemblyTitle(\"\xC5\x81\xC3\xB3"
             "d\xC5\xBA\")]"))
      << Log();
  EXPECT_EQ(ReadFile(file), content);
  // There is no backup either, although backups are on by default: the value is refused before the
  // file is touched in any way.
  EXPECT_FALSE(lwtest::PathExists(file + ".bak"));
}

TEST_F(AssemblyInfoUpdaterLwrunTest, ValidateReportsMissingFilesAndPropertySet) {
  // Neither files nor a property set are given, while both version updates are asked for, so
  // validation has three things to report.
  std::string project = InProcessAction(
      kUpdater, {Setting("UpdateAssemblyVersion", "True"), Setting("UpdateAssemblyFileVersion", "True")});
  lwtest::TempDir& d = dir;
  // Calls RunProject directly to pass --validate, which the fixture's Run has no parameter for.
  // Problems found by validation give exit code 2, where a failed run gives 1.
  auto r = lwtest::RunProject(d, "<Project><Actions>" + project + "</Actions></Project>", d / "home", {"--validate"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("Files: No files have been added for updating"), std::string::npos) << r.out;
  // The missing set is reported once for each version that needs it, so both messages must appear
  // although they concern the same setting.
  EXPECT_NE(r.out.find("PropertySet Name: No property set has been specified for the AssemblyVersion."),
            std::string::npos);
  EXPECT_NE(r.out.find("PropertySet Name: No property set has been specified for the AssemblyFileVersion."),
            std::string::npos);
}

}  // namespace
