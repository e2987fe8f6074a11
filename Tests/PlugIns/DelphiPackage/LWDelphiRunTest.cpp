// Build Delphi end to end: lwrun runs small projects against the recording
// tool stand-in installed as the compilers of an IDE folder that a seeded
// registry names (no Delphi compiler exists on this machine).

#include "Platform/CommandLine.h"
#include "Platform/FileAttributes.h"
#include "PlugIns/DelphiPackage/LWDelphiRestoreRecord.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <thread>

extern char** environ;

namespace {

using lwtest::JsonLinesWith;
using lwtest::Properties;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::ToolStandIn;

// A registry export begins with this line and a blank one. Every registry file the tests seed
// starts with it.
const char* const kRegHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

class BuildDelphiLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Delphi XE2 (registry version 9.0) and XE7 (15.0) installed.
    dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg",
               std::string(kRegHeader) + "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\9.0]\r\n\"RootDir\"=\"" +
                   dir_ / "XE2" + "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\15.0]\r\n\"RootDir\"=\"" +
                   dir_ / "XE7" + "\"\r\n");
    // The folder name has a blank on purpose: paths passed to the tools must arrive as one
    // argument and be quoted in the logged command line.
    project_ = dir_.Write("My App/App.dpr", "program App;\r\nbegin\r\nend.\r\n");
  }

  // Puts the project and the release in front of the test's own properties. A test for another
  // release or project writes its action with lwtest::Action instead.
  std::string Build(Properties properties, const std::string& scripts = "") {
    properties.insert(properties.begin(), {"ProjectFile", project_});
    properties.insert(properties.begin() + 1, {"DelphiVersion", "DelphiXE2"});
    return lwtest::Action("action.delphi.build", properties, scripts);
  }
  lwtest::LwrunResult Run(const std::string& actions) {
    // Each run writes the same log.json anew, so the checks on one run have to come before the
    // next Run.
    return lwtest::RunProject(dir_, "<Project><Actions>" + actions + "</Actions></Project>", dir_ / "home",
                              {"--log-json", dir_ / "log.json"});
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  // Counts the lines that hold all the fragments, so several fragments together describe one
  // single log entry.
  size_t LogLines(const std::vector<std::string>& fragments) { return JsonLinesWith(Log(), fragments).size(); }
  size_t Metric(const std::string& name, int value) {
    // The comma after the number closes the value. Without it, looking for the value 1 would also
    // find 1234.
    return LogLines({R"("type":"metric")", R"("category":"Compiler")", "\"name\":\"" + name + "\"",
                     "\"value\":" + std::to_string(value) + ","});
  }

  TempDir dir_;
  ToolStandIn dcc32_{dir_ / "XE2/bin", "dcc32.exe"};
  ToolStandIn cgrc_{dir_ / "XE2/bin", "cgrc.exe"};
  std::string project_;
};

TEST_F(BuildDelphiLwrunTest, CompilesWithTheLoggedCommandLineAndSendsTheFourMetrics) {
  // Three lines carry a warning marker, in English, French and German, and two a hint marker. The
  // line with "warning" in lower case must not be counted, so the metrics are 3 and 2. The last
  // line supplies the 1234 lines.
  dcc32_.PrintOut("Embarcadero Delphi for Win32 compiler version 23.0")
      .PrintOut("App.dpr(12) Warning: W1000 Symbol 'X' is deprecated")
      .PrintOut("Unit1.pas(3) Avertissement: W1036 La variable n'est pas initialisée")
      .PrintOut("Unit2.pas(9) Warnung: W1002 Symbol ist plattformspezifisch")
      .PrintOut("Unit1.pas(4) Hint: H2164 Variable 'i' is declared but never used")
      .PrintOut("Unit2.pas(5) Hinweis: H2077 Wert wird nie verwendet")
      .PrintOut("Unit3.pas(7) warning: not counted, the marker is in lower case")
      .PrintOut("1234 lines, 0.52 seconds, 2041 bytes code, 0 bytes data.");
  auto r = Run(Build({{"NoConfig", "True"}, {"ExtraCommandline", "-DDEBUG"}, {"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(dcc32_.Ran()) << r.out;
  const auto call = dcc32_.LastCall();
  // The arguments keep this order: the switch for NoConfig, build all, the project, the user's
  // extra text and the quiet switch last.
  EXPECT_EQ(call.args, (std::vector<std::string>{"--no-config", "/B", project_, "-DDEBUG", "/Q"}));
  EXPECT_EQ(call.startDir, dir_ / "My App");
  // The recorded call holds the bare path, while the log shows the path in quotes because of its
  // blank. Inside JSON those quotes are escaped, hence the backslashes in the fragment.
  EXPECT_EQ(LogLines({"Using Command Line :  --no-config /B \\\"" + project_ + "\\\" -DDEBUG /Q"}), 1u) << Log();
  EXPECT_EQ(LogLines({"Compiler selected is : " + dir_ / "XE2/bin/dcc32.exe"}), 1u) << Log();
  EXPECT_EQ(Metric("Warnings", 3), 1u) << Log();
  EXPECT_EQ(Metric("Hints", 2), 1u) << Log();
  EXPECT_EQ(Metric("Errors", 0), 1u) << Log();
  EXPECT_EQ(Metric("Lines", 1234), 1u) << Log();
}

TEST_F(BuildDelphiLwrunTest, ErrorsInEveryLanguageAndStandardErrorLinesAreCounted) {
  dcc32_.PrintOut("App.dpr(3) Error: E2003 Undeclared identifier: 'Foo'")
      .PrintOut("App.dpr(4) Fehler: E2029 Bezeichner erwartet")
      .PrintOut("App.dpr(9) Fatal: F2063 Could not compile used unit 'Unit1.pas'")
      .PrintOut("App.dpr(9) Fataler: F1026 Datei nicht gefunden")
      .PrintErr("out of memory")
      .ExitCode(1);
  auto r = Run(Build({{"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  // Four marked lines from standard output, English and German, and the one line on standard error
  // make five. A line on standard error needs no marker to count.
  EXPECT_EQ(Metric("Errors", 5), 1u) << Log();
  EXPECT_EQ(LogLines({R"("tag":"error")", "out of memory"}), 1u) << Log();
}

TEST_F(BuildDelphiLwrunTest, WarningsAsErrorFailsACleanCompileUnlessOnAfterCompileClearsTheResult) {
  dcc32_.PrintOut("Unit1.pas(3) Warning: W1000 Symbol 'X' is deprecated");
  // The compiler itself ends with 0. The failure comes from the setting alone, and the warning is
  // still reported as a metric.
  auto r = Run(Build({{"RegenerateResource", "False"}, {"WarningsAsError", "True"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({R"("tag":"error")", "WarningsAsError set and Warnings found."}), 1u) << Log();
  EXPECT_EQ(Metric("Warnings", 1), 1u) << Log();

  // The script sees the code 998 and may forgive it.
  r = Run(Build({{"RegenerateResource", "False"}, {"WarningsAsError", "True"}},
                "<Script Event=\"OnAfterCompile\">Log('result ' + CompilerResult); CompilerResult = 0;</Script>"));
  // The script set the result back to 0 after the warnings had been judged, and the action goes by
  // the value that the script leaves.
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(LogLines({"result 998"}), 1u) << Log();
}

TEST_F(BuildDelphiLwrunTest, TheUsersReadOnlyConfigurationFileComesBackAfterTheCompile) {
  const std::string cfg = dir_.Write("My App/App.cfg", "-U\"user's own\"\r\n");
  // Read-only, so the build has to be able to set the file aside all the same and give the
  // attribute back afterwards.
  ASSERT_TRUE(lw::SetFileAttributes(cfg, lw::faReadOnly));
  dcc32_.CopyOut("*.cfg");
  auto r = Run(Build({{"RegenerateResource", "False"}, {"KeepCFG", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The compiler saw the generated file, not the user's.
  EXPECT_NE(dcc32_.LastCall().CopiedFile("App.cfg"), "-U\"user's own\"\r\n");
  EXPECT_EQ(ReadFile(cfg), "-U\"user's own\"\r\n");
  EXPECT_TRUE(lw::GetFileAttributes(cfg) & lw::faReadOnly);
  // App.cfb is the name under which the user's file is set aside during the compile. It must not
  // remain, since a leftover one makes the next build fail, as the next test shows.
  EXPECT_FALSE(lwtest::PathExists(dir_ / "My App/App.cfb"));
  // KeepCFG keeps the generated configuration as App.used, because the name App.cfg belongs to the
  // user's file again.
  EXPECT_EQ(ReadFile(dir_ / "My App/App.used"), dcc32_.LastCall().CopiedFile("App.cfg"));

  // A failed compile puts it back too, and without KeepCFG no copy stays.
  dcc32_.ExitCode(2);
  r = Run(Build({{"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(ReadFile(cfg), "-U\"user's own\"\r\n");
  EXPECT_TRUE(lw::GetFileAttributes(cfg) & lw::faReadOnly);
  EXPECT_FALSE(lwtest::PathExists(dir_ / "My App/App.cfb"));
  // The first run left an App.used behind. It is gone now, so a run without KeepCFG also removes
  // the copy of an earlier one.
  EXPECT_FALSE(lwtest::PathExists(dir_ / "My App/App.used"));
}

TEST_F(BuildDelphiLwrunTest, AConfigurationFileThatCannotBeSetAsideIsLeftAloneAndFailsTheBuild) {
  // An old backup is in the way: the user's file is neither overwritten nor lost.
  const std::string cfg = dir_.Write("My App/App.cfg", "user");
  // The user's file would be moved to this name. As the name is taken, the build has to stop
  // before it generates anything.
  dir_.Write("My App/App.cfb", "older backup");
  auto r = Run(Build({{"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({R"("tag":"error")", "Error creating cfg file : " + cfg}), 1u) << Log();
  // The compiler must not start with the user's own configuration in place of the generated one.
  EXPECT_FALSE(dcc32_.Ran());
  EXPECT_EQ(ReadFile(cfg), "user");
  EXPECT_EQ(ReadFile(dir_ / "My App/App.cfb"), "older backup");
}

TEST_F(BuildDelphiLwrunTest, AStoppedCompileStillPutsTheUsersFilesBack) {
  // A compiler that asks lwrun to stop (as Ctrl-C does) and then runs on.
  const std::string compiler = dir_.Write("XE7/bin/dcc32.exe", "#!/bin/sh\nkill -INT $PPID\nsleep 30\n");
  // The script is written as a plain file and could not be started without the execute bits.
  ASSERT_EQ(chmod(compiler.c_str(), 0755), 0);
  const std::string cfg = dir_.Write("My App/Pack.cfg", "user");
  const std::string dpk = dir_.Write("My App/Pack.dpk", "package Pack;\r\n{$RANGECHECKS OFF}\r\nend.\r\n");
  const auto start = std::chrono::steady_clock::now();
  auto r = Run(lwtest::Action("action.delphi.build", {{"ProjectFile", dpk},
                                                      {"DelphiVersion", "DelphiXE7"},
                                                      {"RegenerateResource", "False"},
                                                      {"UpdatePackageSource", "True"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // Less than the 30 seconds the script would sleep, which proves that lwrun ended the compiler
  // and did not wait for it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));
  EXPECT_EQ(ReadFile(dpk), "package Pack;\r\n{$RANGECHECKS OFF}\r\nend.\r\n");
  // Shows that the compile had really begun. Otherwise the files would be unchanged simply because
  // nothing had touched them.
  EXPECT_EQ(LogLines({"Using Command Line :  /B"}), 1u) << Log();
  EXPECT_FALSE(lwtest::PathExists(dpk + ".bak"));
  EXPECT_EQ(ReadFile(cfg), "user");
  EXPECT_FALSE(lwtest::PathExists(dir_ / "My App/Pack.cfb"));
}

TEST_F(BuildDelphiLwrunTest, WithoutAUserFileTheGeneratedConfigurationIsDeleted) {
  dcc32_.CopyOut("*.cfg");
  auto r = Run(Build({{"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // Exactly one configuration file was there during the compile, so the missing file below was
  // deleted and not just never made.
  EXPECT_EQ(dcc32_.LastCall().copied, (std::vector<std::string>{"App.cfg"}));
  EXPECT_FALSE(lwtest::PathExists(dir_ / "My App/App.cfg"));
}

TEST_F(BuildDelphiLwrunTest, PackageDirectivesAreRewrittenForTheCompileAndRestoredAfterwards) {
  // Holds one directive for each rule: {$R *.res} is none of the settings and must stay, the
  // lower-case rangechecks must still be recognised, and the image base and optimisation have
  // values that the action changes.
  const std::string source =
      "package Pack;\r\n{$R *.res}\r\n{$rangechecks OFF}\r\n{$IMAGEBASE $00400000}\r\n{$OPTIMIZATION ON}\r\n"
      "requires rtl;\r\nend.\r\n";
  const std::string dpk = dir_.Write("My App/Pack.dpk", source);
  dcc32_.CopyOut("*.dpk");
  // The package has to come back whether the compile succeeds or fails. The second round also
  // meets the .modified file of the first, which must not get in the way.
  for (int exitCode : {0, 1}) {
    dcc32_.ExitCode(exitCode);
    auto r = lwtest::RunProject(dir_,
                                "<Project><Actions>" +
                                    lwtest::Action("action.delphi.build", {{"ProjectFile", dpk},
                                                                           {"DelphiVersion", "DelphiXE2"},
                                                                           {"RegenerateResource", "False"},
                                                                           {"UpdatePackageSource", "True"},
                                                                           {"RangeChecking", "True"},
                                                                           {"Optimisation", "False"},
                                                                           {"ImageBase", "5242880"}}) +
                                    "</Actions></Project>",
                                dir_ / "home", {"--log-json", dir_ / "log.json"});
    EXPECT_EQ(r.exitCode, exitCode == 0 ? 0 : 1) << r.out << r.err;
    // The image base is given in decimal and written as eight hexadecimal digits: 5242880 is 5 *
    // 1048576, that is $00500000. True and False become ON and OFF, and the directive names are
    // written in capitals.
    const std::string rewritten =
        "package Pack;\r\n{$R *.res}\r\n{$RANGECHECKS ON}\r\n{$IMAGEBASE $00500000}\r\n{$OPTIMIZATION OFF}\r\n"
        "requires rtl;\r\nend.\r\n";
    EXPECT_EQ(dcc32_.LastCall().CopiedFile("Pack.dpk"), rewritten) << exitCode;
    EXPECT_EQ(ReadFile(dpk), source) << exitCode;
    // The rewritten package is kept beside the source as .modified, while the backup used for
    // restoring is gone.
    EXPECT_EQ(ReadFile(dpk + ".modified"), rewritten) << exitCode;
    EXPECT_FALSE(lwtest::PathExists(dpk + ".bak")) << exitCode;
  }
}

TEST_F(BuildDelphiLwrunTest, AReadOnlyPackageIsNotRewritten) {
  const std::string dpk = dir_.Write("My App/Pack.dpk", "package Pack;\r\n{$RANGECHECKS OFF}\r\nend.\r\n");
  ASSERT_TRUE(lw::SetFileAttributes(dpk, lw::faReadOnly));
  auto r = lwtest::RunProject(dir_,
                              "<Project><Actions>" +
                                  lwtest::Action("action.delphi.build", {{"ProjectFile", dpk},
                                                                         {"DelphiVersion", "DelphiXE2"},
                                                                         {"RegenerateResource", "False"},
                                                                         {"UpdatePackageSource", "True"}}) +
                                  "</Actions></Project>",
                              dir_ / "home", {"--log-json", dir_ / "log.json"});
  // The attribute is respected here, unlike that of the configuration file: the action fails
  // instead of changing the package.
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"Cannot update package source - file is read only"}), 1u) << Log();
  EXPECT_FALSE(dcc32_.Ran());
  EXPECT_EQ(ReadFile(dpk), "package Pack;\r\n{$RANGECHECKS OFF}\r\nend.\r\n");
  // The failure leaves no generated configuration behind either.
  EXPECT_FALSE(lwtest::PathExists(dir_ / "My App/Pack.cfg"));
}

TEST_F(BuildDelphiLwrunTest, TheResourceScriptHoldsIconManifestAndVersionAndIsCompiled) {
  const std::string icon = dir_.Write("My App/res/App.ico", "icon");
  const std::string manifest = dir_.Write("My App/res/App.manifest", "<assembly/>");
  // The script is deleted or replaced by later steps at will, so its text is taken from the copy
  // made during the call.
  cgrc_.CopyOut("*.rc").PrintErr("cgrc: one warning on standard error");
  auto r =
      Run(Build({{"IconFile", icon},
                 {"IncludeManifest", "True"},
                 {"ManifestFile", manifest},
                 {"IncludeVerInfo", "True"},
                 {"MajorVersion", "2"},
                 {"MinorVersion", "1"},
                 {"BuildVersion", "57"},
                 {"Locale", "1033"},
                 {"AutoUpdateFileVersion", "True"}},
                lwtest::Prop("VersionInfoKeys", "<Item>CompanyName=Acme \"Tools\"</Item><Item>FileVersion=</Item>")));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(cgrc_.Ran()) << r.out;
  const auto call = cgrc_.LastCall();
  const std::string rc = dir_ / "My App/App.rc";
  // Locale 1033 is hexadecimal 0409, which gives -l0409.
  EXPECT_EQ(call.args, (std::vector<std::string>{"-v", "-c1252", "-l0409", rc}));
  EXPECT_EQ(call.startDir, dir_ / "My App");
  const std::string script = call.CopiedFile("App.rc");
  EXPECT_NE(script.find("MAINICON ICON \"" + icon + "\"\r\n"), std::string::npos) << script;
  // The manifest goes in under the name 1 with the type 24, the number of the manifest resource
  // type in Windows.
  EXPECT_NE(script.find("/*\r\nInclude manifest xml for XP/Vista\r\n*/\r\n1 24 \"" + manifest + "\"\r\n"),
            std::string::npos)
      << script;
  // The release number was not given and counts as 0, so 2, 1 and 57 become 2,1,0,57.
  EXPECT_NE(script.find("FILEVERSION 2,1,0,57\r\n"), std::string::npos) << script;
  // Quotes inside a value are doubled, as a resource script needs. A single one would end the
  // string early.
  EXPECT_NE(script.find("VALUE \"CompanyName\", \"Acme \"\"Tools\"\"\\0\""), std::string::npos) << script;
  // The key was given without a value. AutoUpdateFileVersion fills it with the four numbers joined
  // by dots.
  EXPECT_NE(script.find("VALUE \"FileVersion\", \"2.1.0.57\\0\""), std::string::npos) << script;
  // The block name joins the language 0409 and the code page 1252, which is 04E4 in hexadecimal.
  EXPECT_NE(script.find("BLOCK \"040904E4\""), std::string::npos) << script;
  // The resource compiler's standard-error line counts as an error of the
  // build, which still succeeds.
  EXPECT_EQ(Metric("Errors", 1), 1u) << Log();
  EXPECT_EQ(LogLines({R"("tag":"success")", "Resource Compiled OK."}), 1u) << Log();
}

TEST_F(BuildDelphiLwrunTest, ScriptsSetTheVersionNumbersKeysAndTheResourceVersionTexts) {
  cgrc_.CopyOut("*.rc");
  auto r = Run(Build({{"IncludeVerInfo", "True"}},
                     "<Script Event=\"OnSetVersionNumbers\">MajorVersion = 7; BuildVersion = BuildVersion + 3;"
                     "Action.SetVersionInfoKey('CompanyName', 'Scripted');"
                     "Log('key ' + Action.GetVersionInfoKey('CompanyName'));</Script>"
                     "<Script Event=\"OnGenerateResourceScript\">ProductVersion = FileVersion + ' beta';</Script>"));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(LogLines({"key Scripted"}), 1u) << Log();
  const std::string script = cgrc_.LastCall().CopiedFile("App.rc");
  // The script's 7 replaces the major number, and the build number becomes 0 + 3, so the file
  // version is 7,0,0,3.
  EXPECT_NE(script.find("FILEVERSION 7,0,0,3\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("VALUE \"CompanyName\", \"Scripted\\0\""), std::string::npos) << script;
  EXPECT_NE(script.find("VALUE \"ProductVersion\", \"0.0.0.0 beta\\0\""), std::string::npos) << script;
}

TEST_F(BuildDelphiLwrunTest, ScriptsSkipTheResourceCompileAndEditTheConfiguration) {
  dcc32_.CopyOut("*.cfg");
  // With no properties given the resource step would run, since regenerating is on by default. The
  // script is what keeps cgrc from starting, and the build still succeeds.
  auto r = Run(Build({},
                     "<Script Event=\"OnBeforeCompileResource\">SkipResource = true;</Script>"
                     "<Script Event=\"OnCFGGenerated\">CFGStrings.push('-DSCRIPTED');</Script>"));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_FALSE(cgrc_.Ran());
  EXPECT_EQ(LogLines({"Skipped Running Resource compiler due to OnBeforeCompileResource script"}), 1u) << Log();
  const std::string cfg = dcc32_.LastCall().CopiedFile("App.cfg");
  // The pushed entry has become a line of its own with CR LF, so the script's change got into the
  // file before the compiler read it.
  EXPECT_NE(cfg.find("-DSCRIPTED\r\n"), std::string::npos) << cfg;
}

// A Delphi 2009+ project file with one resource item and a RIDL file.
const char* const kProjectWithResources =
    "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
    "  <ItemGroup>\r\n"
    "    <RidlCompile Include=\"App.ridl\"/>\r\n"
    "    <RcItem "
    "Include=\"res\\logo.bmp\"><ResourceType>BITMAP</ResourceType><ResourceId>LOGO</ResourceId></RcItem>\r\n"
    "  </ItemGroup>\r\n"
    "</Project>\r\n";

TEST_F(BuildDelphiLwrunTest, ProjectResourcesAndTheTypeLibraryAreMadeBeforeTheCompile) {
  dir_.Write("My App/App.dproj", kProjectWithResources);
  // Local to the test and not part of the fixture, so that the test for a missing generator finds
  // none in the folder.
  ToolStandIn gentlb(dir_ / "XE2/bin", "gentlb.exe");
  cgrc_.CopyOut("AppResource.rc");
  auto r = Run(Build({{"RegenerateResource", "False"}, {"CompileProjectResources", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(cgrc_.Ran()) << r.out;
  const std::string folder = dir_ / "My App/";
  // No locale is given here, so the default 0C09 is used. The output name App.dres is relative and
  // belongs to the folder the tool starts in.
  EXPECT_EQ(cgrc_.LastCall().args,
            (std::vector<std::string>{"-v", "-c1252", "-l0C09", folder + "AppResource.rc", "-foApp.dres"}));
  // The backslash of the path in the project file is doubled in the script, where a single one
  // would begin an escape.
  EXPECT_EQ(cgrc_.LastCall().CopiedFile("AppResource.rc"), "LOGO BITMAP \"res\\\\logo.bmp\"\r\n");
  ASSERT_TRUE(gentlb.Ran()) << r.out;
  EXPECT_EQ(gentlb.LastCall().args, (std::vector<std::string>{"-P", "-TApp.tlb", "-D" + folder, "App.ridl"}));
  EXPECT_EQ(LogLines({R"("tag":"success")", "Type Library Generated OK."}), 1u) << Log();
  EXPECT_TRUE(dcc32_.Ran());
}

TEST_F(BuildDelphiLwrunTest, Delphi13PointsItsResourceCompilerAtResinatorAndWin64TypeLibrariesGetTheirSwitch) {
  // Replaces the registry file from SetUp, so for this test only Delphi 13, with the registry
  // version 37.0, is installed.
  dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg",
             std::string(kRegHeader) + "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\37.0]\r\n\"RootDir\"=\"" +
                 dir_ / "D13" + "\"\r\n");
  dir_.Write("My App/App.dproj", kProjectWithResources);
  ToolStandIn dcc64(dir_ / "D13/bin", "dcc64.exe");
  ToolStandIn cgrc(dir_ / "D13/bin", "cgrc.exe");
  ToolStandIn gentlb(dir_ / "D13/bin", "gentlb.exe");
  auto r = Run(lwtest::Action("action.delphi.build", {{"ProjectFile", project_},
                                                      {"DelphiVersion", "Delphi13"},
                                                      {"Platform", "Win64"},
                                                      {"Locale", "1033"},
                                                      {"CompileProjectResources", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string folder = dir_ / "My App/";
  // Both resource steps go through cgrc, first for App.rc and then for the project's resources,
  // and each call has to carry the switch that names resinator. Looking at the last call alone
  // would miss the first.
  std::vector<std::vector<std::string>> resourceCalls;
  for (const auto& call : cgrc.Calls()) resourceCalls.push_back(call.args);
  EXPECT_EQ(
      resourceCalls,
      (std::vector<std::vector<std::string>>{
          {"-v", "-c1252", "-l0409", "-=", "..\\bin64\\resinator.exe", folder + "App.rc"},
          {"-v", "-c1252", "-l0409", "-=", "..\\bin64\\resinator.exe", folder + "AppResource.rc", "-foApp.dres"}}))
      << r.out;
  ASSERT_TRUE(gentlb.Ran()) << r.out;
  // The same arguments as for Win32, with -E64 added before the output folder.
  EXPECT_EQ(gentlb.LastCall().args, (std::vector<std::string>{"-P", "-TApp.tlb", "-E64", "-D" + folder, "App.ridl"}));
  ASSERT_TRUE(dcc64.Ran()) << r.out;
  EXPECT_EQ(dcc64.LastCall().args, (std::vector<std::string>{"/B", project_, "/Q"}));
}

TEST_F(BuildDelphiLwrunTest, AMissingTypeLibraryGeneratorFailsTheBuild) {
  dir_.Write("My App/App.dproj", kProjectWithResources);
  // The project names a RIDL file, and type libraries are made unless CompileRIDL is False. With
  // no gentlb.exe in XE2/bin the build has to stop before the compiler.
  auto r = Run(Build({{"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({R"("tag":"error")", "Error detecting path to typlib generator gentlb.exe"}), 1u) << Log();
  EXPECT_FALSE(dcc32_.Ran());
}

TEST_F(BuildDelphiLwrunTest, AFailingResourceCompileStopsTheBuildBeforeTheCompiler) {
  // The exit code alone decides here. In the earlier test a line on standard error with exit code
  // 0 let the build go on.
  cgrc_.ExitCode(1);
  auto r = Run(Build({}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({R"("tag":"error")", "Resource Compile Failed."}), 1u) << Log();
  EXPECT_FALSE(dcc32_.Ran());
}

TEST_F(BuildDelphiLwrunTest, ATimeOutEndsTheCompilerAndFailsTheAction) {
  dcc32_.Sleep(30000).PrintOut("never printed");
  const auto start = std::chrono::steady_clock::now();
  // No minutes left: the compiler gets the smallest time-out there is.
  auto r = Run(Build({{"RegenerateResource", "False"}, {"EnableTimeout", "True"}, {"TimeoutLength", "0"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));
  EXPECT_EQ(LogLines({R"("tag":"error")", "Action timed out after 0 minutes."}), 1u) << Log();
  EXPECT_EQ(LogLines({"never printed"}), 0u);
}

TEST_F(BuildDelphiLwrunTest, TheReleaseAndPlatformChooseTheCompilerThroughTheHostVariable) {
  // XE7 gets only the 64-bit compiler, so the build succeeds only if release and platform together
  // lead to this one file.
  ToolStandIn dcc64(dir_ / "XE7/bin", "dcc64.exe");
  auto r = Run(lwtest::Action("action.delphi.build", {{"ProjectFile", project_},
                                                      {"DelphiVersion", "DelphiXE7"},
                                                      {"Platform", "Win64"},
                                                      {"BuildAll", "False"},
                                                      {"VerboseOutput", "True"},
                                                      {"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(dcc64.Ran()) << r.out;
  // Without BuildAll the switch is /M in place of /B, and with verbose output the /Q at the end is
  // left out.
  EXPECT_EQ(dcc64.LastCall().args, (std::vector<std::string>{"/M", project_}));
  EXPECT_FALSE(dcc32_.Ran());

  // A release that is not installed has no compiler.
  r = Run(lwtest::Action("action.delphi.build",
                         {{"ProjectFile", project_}, {"DelphiVersion", "Delphi11"}, {"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 1);
  // Delphi 11 has no key in the seeded registry, so no folder and no compiler can be found for it.
  EXPECT_EQ(LogLines({R"("tag":"error")", "Delphi compiler not found."}), 1u) << Log();
}

TEST_F(BuildDelphiLwrunTest, EurekaLogAndFastDCCReplaceTheCompilerInItsFolder) {
  ToolStandIn dcc64(dir_ / "XE2/bin", "dcc64.exe");
  ToolStandIn ecc32(dir_ / "XE2/bin", "ecc32.exe");
  ToolStandIn fastdcc(dir_ / "XE2/bin", "fastdcc32.exe");
  auto r = Run(Build({{"Platform", "Win64"},
                      {"RegenerateResource", "False"},
                      {"UseEurekaLogCompiler", "True"},
                      {"EurekalogVerboseLogging", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(ecc32.Ran()) << r.out;
  // EurekaLog's ecc32.exe is started even for Win64. It is told by --el_compiler which compiler
  // the platform would have used, and this is why dcc64 records no call of its own.
  EXPECT_EQ(
      ecc32.LastCall().args,
      (std::vector<std::string>{"/B", project_, "/Q", "--el_compiler=" + dir_ / "XE2/bin/dcc64.exe", "--el_verbose"}));
  EXPECT_FALSE(dcc64.Ran());

  r = Run(Build({{"RegenerateResource", "False"}, {"UseFastDCCCompiler", "True"}, {"FastDCCOptions", "--jobs 4"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(fastdcc.Ran()) << r.out;
  // The options text is split at its blank, so "--jobs 4" reaches the tool as two arguments.
  EXPECT_EQ(fastdcc.LastCall().args, (std::vector<std::string>{"/B", project_, "/Q", "--jobs", "4"}));
  EXPECT_FALSE(dcc32_.Ran());

  // A platform that FastDCC does not support must fail the build and not fall back to the ordinary
  // compiler.
  r = Run(Build({{"Platform", "OSX32"}, {"RegenerateResource", "False"}, {"UseFastDCCCompiler", "True"}}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(LogLines({R"("tag":"error")", "FastDCC only supported on Win32 & Win64 Platforms"}), 1u) << Log();
}

TEST_F(BuildDelphiLwrunTest, Delphi5CompilesASecondTimeWithMakeWhenAsked) {
  // Delphi 5 is looked up under Borland\Delphi and not under Embarcadero\BDS, so the registry file
  // from SetUp is replaced.
  dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg", std::string(kRegHeader) +
                                                         "[HKEY_LOCAL_MACHINE\\Software\\Borland\\Delphi\\5.0]\r\n"
                                                         "\"RootDir\"=\"" +
                                                         dir_ / "D5" + "\"\r\n");
  ToolStandIn dcc(dir_ / "D5/bin", "dcc32.exe");
  dcc.CopyOut("*.cfg");
  auto r = Run(lwtest::Action("action.delphi.build", {{"ProjectFile", project_},
                                                      {"DelphiVersion", "Delphi5"},
                                                      {"RegenerateResource", "False"},
                                                      {"ExtraCommandline", "-DFIRST"},
                                                      {"WorkAroundD5Bug", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  const auto calls = dcc.Calls();
  ASSERT_EQ(calls.size(), 2u) << r.out;
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"/B", project_, "-DFIRST", "/Q"}));
  // The second pass uses /M in place of /B and drops the extra command line. -DFIRST shows which
  // of the two calls received it.
  EXPECT_EQ(calls[1].args, (std::vector<std::string>{"/M", project_, "/Q"}));
  EXPECT_EQ(LogLines({"Working around D5 Compiler Bug"}), 1u) << Log();
}

TEST_F(BuildDelphiLwrunTest, VersionInformationComesFromAPropertySet) {
  cgrc_.CopyOut("*.rc");
  const std::string action =
      Build({{"IncludeVerInfo", "True"}, {"UsePropertySet", "True"}, {"VersionInfoPropertySetName", "Release"}});
  // The property sets stand beside the actions in the project and Run() can only wrap actions, so
  // the project is put together here.
  auto r = lwtest::RunProject(dir_,
                              "<Project><PropertySets><PropertySet Name=\"Release\" Kind=\"VersionInfo\">"
                              "<Value Name=\"MajorVersion\">4</Value><Value Name=\"BuildVersion\">12</Value>"
                              "<Value Name=\"ProductName\">Loom</Value></PropertySet></PropertySets>"
                              "<Actions>" +
                                  action + "</Actions></Project>",
                              dir_ / "home", {"--log-json", dir_ / "log.json"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string script = cgrc_.LastCall().CopiedFile("App.rc");
  // The set gives major 4 and build 12. The two numbers it does not name are 0.
  EXPECT_NE(script.find("FILEVERSION 4,0,0,12\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("VALUE \"ProductName\", \"Loom\\0\""), std::string::npos) << script;

  // Run() writes a project without property sets, so the name cannot be found and the build fails
  // instead of using empty version data.
  r = Run(Build({{"IncludeVerInfo", "True"}, {"UsePropertySet", "True"}, {"VersionInfoPropertySetName", "None"}}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(LogLines({R"("tag":"error")", "Unable to find property set: None"}), 1u) << Log();
}

TEST_F(BuildDelphiLwrunTest, OnBeforeCompileCanSkipTheCompileWithSuccess) {
  const std::string cfg = dir_.Write("My App/App.cfg", "user");
  auto r =
      Run(Build({{"RegenerateResource", "False"}}, "<Script Event=\"OnBeforeCompile\">SkipCompile = true;</Script>"));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_FALSE(dcc32_.Ran());
  EXPECT_EQ(LogLines({"Compile Skipped due to OnBeforeCompile script"}), 1u) << Log();
  // Skipping the compile must not cost the user's configuration file, whether or not it was set
  // aside before the script ran.
  EXPECT_EQ(ReadFile(cfg), "user");
}

TEST_F(BuildDelphiLwrunTest, BadProjectFilesFailWithTheirMessage) {
  // App.txt does not exist either, so the message about the extension shows that the extension is
  // checked before the file is looked for.
  auto r = Run(lwtest::Action("action.delphi.build", {{"ProjectFile", dir_ / "App.txt"}}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(LogLines({"The Delphi compiler requires either .dpr, .dpk or .pas files"}), 1u) << Log();
  r = Run(lwtest::Action("action.delphi.build", {{"ProjectFile", dir_ / "Missing.dpr"}}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(LogLines({"Error : Project file not found : " + dir_ / "Missing.dpr"}), 1u) << Log();
  // Delphi 2007 on needs a configuration unless every group comes from the project.
  r = Run(lwtest::Action("action.delphi.build",
                         {{"ProjectFile", project_}, {"DelphiVersion", "Delphi2007"}, {"ConfigName", ""}}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(LogLines({"No configuration specified, unable to load settings from project."}), 1u) << Log();
}

// A Delphi 2009+ project file with one resource item and no RIDL file.
const char* const kProjectWithOneResource =
    "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
    "  <ItemGroup>\r\n"
    "    <RcItem "
    "Include=\"logo.bmp\"><ResourceType>BITMAP</ResourceType><ResourceId>LOGO</ResourceId></RcItem>\r\n"
    "  </ItemGroup>\r\n"
    "</Project>\r\n";

TEST_F(BuildDelphiLwrunTest, ResourceCompilerTemplatesGetTheFileNamesWhereverTheyStand) {
  // The folder name has a blank, so the path of the tool itself is also tested for quoting.
  ToolStandIn rc(dir_ / "my tools", "rc.exe");
  struct Case {
    const char* type;
    const char* templ;
    bool projectResources;          // the .dres step (an output name) in place of the project's .rc
    std::vector<std::string> args;  // {rc} and {res} stand for the script and the output name
  };
  // %1% stands for the script and %2% for the output name. The .rc step has no output name:
  // "/fo%2%" shrinks to "/fo", while a %2% standing alone disappears together with the "-fo"
  // before it. In the .dres step rcMicrosoft gets -foApp.dres added only when the template does
  // not name %2% itself. rcOther receives no code page or language switch.
  const std::vector<Case> cases = {
      // A blank template is "%1%": the script at the end.
      {"rcMicrosoft", "", false, {"-c1252", "-l0409", "-v", "{rc}"}},
      {"rcMicrosoft", "", true, {"-c1252", "-l0409", "-foApp.dres", "-v", "{rc}"}},
      {"rcMicrosoft", "%1% /x", false, {"-c1252", "-l0409", "-v", "{rc}", "/x"}},
      {"rcMicrosoft", "-r \"%1%\" -fo\"%2%\"", true, {"-c1252", "-l0409", "-v", "-r", "{rc}", "-foApp.dres"}},
      {"rcOther", "/fo%2% -r %1%", false, {"-v", "/fo", "-r", "{rc}"}},
      {"rcOther", "/fo%2% -r %1%", true, {"-v", "/foApp.dres", "-r", "{rc}"}},
      {"rcOther", "%1% -fo %2%", false, {"-v", "{rc}"}},
      {"rcOther", "-i\"%1%.d\" %2%", true, {"-v", "-i{rc}.d", "App.dres"}},
  };
  // Script paths with a blank, and with quotes and a blank.
  for (const std::string folder : {"My App", "Q \"x\" it's"}) {
    const std::string project = dir_.Write(folder + "/App.dpr", "program App;\r\nbegin\r\nend.\r\n");
    for (const Case& c : cases) {
      SCOPED_TRACE(folder + " " + c.type + " [" + c.templ + "]" + (c.projectResources ? " .dres" : ""));
      // CompileProjectResources is on in every case, so a project file left from the case before
      // would start the .dres step as well and its call would be the last one recorded. Removing a
      // file that is not there does no harm.
      if (c.projectResources) dir_.Write(folder + "/App.dproj", kProjectWithOneResource);
      else std::remove((dir_ / folder + "/App.dproj").c_str());
      rc.ClearCalls();
      auto r = Run(lwtest::Action("action.delphi.build", {{"ProjectFile", project},
                                                          {"DelphiVersion", "DelphiXE2"},
                                                          {"Locale", "1033"},
                                                          {"RegenerateResource", c.projectResources ? "False" : "True"},
                                                          {"CompileProjectResources", "True"},
                                                          {"CompileRIDL", "False"},
                                                          {"ResourceCompilerType", c.type},
                                                          {"ResourceCompilerPath", rc.Path()},
                                                          {"ResourceCompilerOptions", c.templ}}));
      EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
      ASSERT_TRUE(rc.Ran()) << r.out;
      const std::string script = dir_ / folder + (c.projectResources ? "/AppResource.rc" : "/App.rc");
      std::vector<std::string> expected;
      for (std::string arg : c.args) {
        // The placeholder may be just part of an argument: "-i{rc}.d" becomes -i, the full script
        // path and .d, still as one argument even when the path has blanks or quotes.
        const size_t at = arg.find("{rc}");
        if (at != std::string::npos) arg.replace(at, 4, script);
        expected.push_back(arg);
      }
      EXPECT_EQ(rc.LastCall().args, expected);
      // The log shows the parameters the compiler was given.
      EXPECT_EQ(LogLines({R"("tag":"info")", "\"text\":\"" + lwtest::JsonEscape(lw::JoinCommandLine(expected)) + "\""}),
                1u)
          << Log();
      EXPECT_TRUE(dcc32_.Ran());
    }
  }
}

TEST_F(BuildDelphiLwrunTest, TheBuildAfterAKilledOneRestoresTheUsersFilesFirst) {
  const std::string userCfg = "-U\"user's own\"\r\n";
  const std::string source = "package Pack;\r\n{$RANGECHECKS OFF}\r\nend.\r\n";
  const std::string cfg = dir_.Write("My App/Pack.cfg", userCfg);
  ASSERT_TRUE(lw::SetFileAttributes(cfg, lw::faReadOnly));
  const std::string dpk = dir_.Write("My App/Pack.dpk", source);
  // Written next to the package while a build has the user's files set aside. It tells a later
  // build which backups come from a killed run.
  const std::string record = dpk + ".lwrestore";
  const std::string action = lwtest::Action("action.delphi.build", {{"ProjectFile", dpk},
                                                                    {"DelphiVersion", "DelphiXE2"},
                                                                    {"RegenerateResource", "False"},
                                                                    {"UpdatePackageSource", "True"},
                                                                    {"RangeChecking", "True"}});
  // Run() waits until lwrun has ended, so the project is written here and lwrun is started on its
  // own, which gives the process id needed to kill it.
  const std::string projectFile = dir_.Write("build.lwproj", "<Project><Actions>" + action + "</Actions></Project>");

  // lwrun is killed while the compiler runs.
  dcc32_.Sleep(60000);
  const pid_t lwrun = lwtest::StartLwrun({projectFile}, dir_.Path(), dir_ / "home", "killed.out", "killed.err");
  ASSERT_GT(lwrun, 0);
  // The result is only remembered here and asserted after the process has been killed and waited
  // for. An assertion at this point would leave lwrun running if the wait failed.
  const bool compiling = lwtest::WaitFor([&] { return dcc32_.Ran(); }, std::chrono::seconds(60));
  ::kill(lwrun, SIGKILL);
  int status = 0;
  ::waitpid(lwrun, &status, 0);
  ASSERT_TRUE(compiling) << ReadFile(dir_ / "killed.out") << ReadFile(dir_ / "killed.err");
  // What the killed run left: its own files in the user's places.
  EXPECT_EQ(ReadFile(dir_ / "My App/Pack.cfb"), userCfg);
  // The generated configuration and the rewritten package stand in the user's places, and the
  // originals exist only as backups. Without these checks the restoring below could pass with
  // nothing to restore.
  EXPECT_NE(ReadFile(cfg), userCfg);
  EXPECT_EQ(ReadFile(dpk + ".bak"), source);
  EXPECT_NE(ReadFile(dpk), source);
  EXPECT_TRUE(lwtest::PathExists(record));

  // The next build puts them back with a warning each, then builds.
  dcc32_.ResetPlan().CopyOut("*.cfg").CopyOut("*.dpk");
  auto r = Run(action);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(
      LogLines({R"("tag":"warning")", "Restored the configuration file " + cfg + " from " + dir_ / "My App/Pack.cfb"}),
      1u)
      << Log();
  EXPECT_EQ(LogLines({R"("tag":"warning")", "Restored the package source " + dpk + " from " + dpk + ".bak"}), 1u)
      << Log();
  // The restored source was rewritten again for this compile, so restoring comes first and the
  // build then goes its usual way.
  EXPECT_EQ(dcc32_.LastCall().CopiedFile("Pack.dpk"), "package Pack;\r\n{$RANGECHECKS ON}\r\nend.\r\n");
  EXPECT_NE(dcc32_.LastCall().CopiedFile("Pack.cfg"), userCfg);
  EXPECT_EQ(ReadFile(cfg), userCfg);
  // The attribute has survived the killed run as well as the complete build after it.
  EXPECT_TRUE(lw::GetFileAttributes(cfg) & lw::faReadOnly);
  EXPECT_EQ(ReadFile(dpk), source);
  EXPECT_FALSE(lwtest::PathExists(dir_ / "My App/Pack.cfb"));
  EXPECT_FALSE(lwtest::PathExists(dpk + ".bak"));
  EXPECT_FALSE(lwtest::PathExists(record));

  // The one after finds nothing to restore.
  r = Run(action);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(LogLines({R"("tag":"warning")"}), 0u) << Log();
  EXPECT_EQ(ReadFile(cfg), userCfg);
  EXPECT_EQ(ReadFile(dpk), source);
  EXPECT_FALSE(lwtest::PathExists(record));
}

TEST_F(BuildDelphiLwrunTest, APackageSourceKilledBetweenItsTwoRenamesComesBack) {
  // The clean-up had kept the rewritten package as .modified and was about
  // to rename the backup back when the run was killed.
  const std::string source = "package Pack;\r\n{$RANGECHECKS OFF}\r\nend.\r\n";
  // Only the path is formed; Pack.dpk itself is missing. The build must restore it before it looks
  // for the project file, or it would fail with the message that the file was not found.
  const std::string dpk = dir_ / "My App/Pack.dpk";
  dir_.Write("My App/Pack.dpk.bak", source);
  dir_.Write("My App/Pack.dpk.modified", "package Pack;\r\n{$RANGECHECKS ON}\r\nend.\r\n");
  {
    // Makes the record a killed run would have left. The inner block ends the life of this object
    // before lwrun starts and works with the file.
    lw::TBuildRestoreRecord record(dpk);
    record.RecordConfiguration(lw::TBuildRestoreRecord::TConfigurationName::Project, false, lw::faNormal);
    record.RecordPackageBackup();
  }
  // UpdatePackageSource is not set, so this build does not rewrite the package, and the .modified
  // file checked below is still the one written above.
  auto r = Run(lwtest::Action("action.delphi.build",
                              {{"ProjectFile", dpk}, {"DelphiVersion", "DelphiXE2"}, {"RegenerateResource", "False"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(LogLines({R"("tag":"warning")", "Restored the package source " + dpk}), 1u) << Log();
  EXPECT_EQ(ReadFile(dpk), source);
  EXPECT_EQ(ReadFile(dpk + ".modified"), "package Pack;\r\n{$RANGECHECKS ON}\r\nend.\r\n");
  EXPECT_FALSE(lwtest::PathExists(dpk + ".bak"));
  EXPECT_FALSE(lwtest::PathExists(dpk + ".lwrestore"));
  EXPECT_TRUE(dcc32_.Ran());
}

TEST_F(BuildDelphiLwrunTest, BackupsThatNoRunRecordedAreLeftAlone) {
  // A .cfb and a .bak of the user's own, and no record: the build fails
  // on the .cfb in the way, as before, and neither is touched.
  const std::string cfg = dir_.Write("My App/Pack.cfg", "user");
  dir_.Write("My App/Pack.cfb", "older backup");
  const std::string dpk = dir_.Write("My App/Pack.dpk", "package Pack;\r\nend.\r\n");
  dir_.Write("My App/Pack.dpk.bak", "older package");
  // The same leftovers as after a killed run, except for the record. Only a record entitles a
  // build to move backups, so these count as the user's own files.
  auto r = Run(lwtest::Action("action.delphi.build", {{"ProjectFile", dpk},
                                                      {"DelphiVersion", "DelphiXE2"},
                                                      {"RegenerateResource", "False"},
                                                      {"UpdatePackageSource", "True"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // Each restored file is announced with a warning, so none at all means that nothing was
  // restored.
  EXPECT_EQ(LogLines({R"("tag":"warning")"}), 0u) << Log();
  EXPECT_EQ(ReadFile(cfg), "user");
  EXPECT_EQ(ReadFile(dir_ / "My App/Pack.cfb"), "older backup");
  EXPECT_EQ(ReadFile(dpk), "package Pack;\r\nend.\r\n");
  EXPECT_EQ(ReadFile(dpk + ".bak"), "older package");
  // The failed build must not leave a record behind, or the next one would take the user's backups
  // for its own and put them over the current files.
  EXPECT_FALSE(lwtest::PathExists(dpk + ".lwrestore"));
}

}  // namespace
