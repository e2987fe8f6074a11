// The SDK and framework tool actions end to end: lwrun runs small projects
// against mono's own sn, ilasm, resgen and al (in the framework folder,
// started through the runtime), and against the recording tool stand-in
// for the tools Debian does not have.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::Action;
using lwtest::JsonLinesWith;
using lwtest::PathExists;
using lwtest::Prop;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::ToolStandIn;

// This path serves twice: the tests probe it to decide whether to skip, and they build expected
// log text from it. It has to be the folder lwrun reaches through its own framework detection, or
// the probe would pass while the log comparison failed.
constexpr const char* kMonoProfile = "/usr/lib/mono/4.5";

// An assembly with one class, enough for the tools to sign and verify.
constexpr const char* kHelloIL = R"(.assembly extern mscorlib {}
.assembly Hello { .ver 1:2:3:4 }
.module Hello.dll
.class public auto ansi Greeter extends [mscorlib]System.Object {
  .method public static string Hi() cil managed { ldstr "hi" ret }
}
)";

// A resx reader looks for the resheader entries before it accepts the data, so they must stay even
// though the test cares about only the one string. The single data entry keeps the compiled result
// from being empty.
constexpr const char* kStringsResx = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <resheader name="resmimetype"><value>text/microsoft-resx</value></resheader>
  <resheader name="version"><value>2.0</value></resheader>
  <resheader name="reader"><value>System.Resources.ResXResourceReader, System.Windows.Forms, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089</value></resheader>
  <resheader name="writer"><value>System.Resources.ResXResourceWriter, System.Windows.Forms, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089</value></resheader>
  <data name="Greeting"><value>Hello</value></data>
</root>
)";

// Every test gets a fresh fixture and so a temporary folder of its own, which holds the home
// folder with the options, the inputs and outputs of the tools, and the log. Derived fixtures
// differ only in the Options.ini they write in SetUp, and that decides where lwrun looks for the
// tools.
class SdkToolLwrunTest : public ::testing::Test {
 protected:
  // Wraps the given XML in a minimal project and runs it to the end, so the files and the log can
  // be read as soon as this returns. The fragments are joined as they stand, without escaping
  // here. The home folder passed on is the one whose Options.ini SetUp wrote, so that file must
  // exist in its wanted form before the call.
  lwtest::LwrunResult Run(const std::string& actions, const std::string& variables = "") {
    return lwtest::RunProject(
        dir_, "<Project><Variables>" + variables + "</Variables><Actions>" + actions + "</Actions></Project>",
        dir_ / "home", {"--log-json", dir_ / "log.json"});
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  // Counts log entries by fragments of their raw JSON text. Because the text is not decoded, a
  // quote inside a logged command has to be given as a backslash and a quote, while a fragment
  // such as "tag":"error" matches the entry's own structure. Tests compare with an exact count, so
  // a message logged twice fails as well as a missing one.
  size_t LogLines(const std::vector<std::string>& fragments) { return JsonLinesWith(Log(), fragments).size(); }

  TempDir dir_;
};

// With nothing configured the host's one framework is mono's "v4.0".
class MonoToolsTest : public SdkToolLwrunTest {
 protected:
  // A skip raised in SetUp also keeps the test body from running. Only sn and ilasm are probed
  // here; a test that needs resgen or al probes for it at its own start.
  void SetUp() override {
    if (!PathExists(std::string(kMonoProfile) + "/sn.exe") || !PathExists(std::string(kMonoProfile) + "/ilasm.exe"))
      GTEST_SKIP() << "mono's SDK tools are not installed";
    // The file is left empty on purpose: an entry in it would replace the framework found on the
    // host with a configured one.
    dir_.Write("home/Options.ini", "");
  }
};

// The three actions form a chain: the key pair is written first, the assembler signs with it, and
// the verification reads the signed assembly. Exit code 0 therefore needs all three to work in
// this order. Both the output folder and the key file have a blank in their names, so a path
// passed without quoting would split into two arguments.
TEST_F(MonoToolsTest, KeyPairAssemblySignedWithItAndItsStrongNameVerified) {
  const std::string source = dir_.Write("src/hello.il", kHelloIL);
  // The .keep file has no content that matters; writing it creates the output folder before the
  // tools try to write there.
  dir_.Write("out dir/.keep", "");
  auto r = Run(Action("action.dotnet.sn.keypair.generate", {{"OutputFile", "%Out%/build key.snk"}}) +
                   Action("action.dotnet.msil.assember", {{"SourceFile", source},
                                                          {"BuildDLL", "True"},
                                                          {"UseKey", "True"},
                                                          {"Key", "%Out%/build key.snk"},
                                                          {"OutputFile", "%Out%/Hello.dll"}}) +
                   Action("action.dotnet.sn.verify", {{"Assembly", "%Out%/Hello.dll"}}),
               lwtest::Variable("Out", "String", dir_ / "out dir"));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(PathExists(dir_ / "out dir/build key.snk"));
  EXPECT_TRUE(PathExists(dir_ / "out dir/Hello.dll"));
  // The logged command is the tool's own, with the blank kept in one argument.
  EXPECT_EQ(LogLines({"Executing : " + std::string(kMonoProfile) + "/sn.exe -k \\\"" + dir_ / "out dir/build key.snk"}),
            1u)
      << Log();
  // The fragment stops after /key: because the path that follows differs on each run. It still
  // fixes the order of the options, with /dll ahead of the key.
  EXPECT_EQ(LogLines({"Command line : ilasm /dll /key:"}), 1u) << Log();
  // This text is the tool's own verdict, so finding it shows that the output of sn reaches the log
  // and that the assembler really signed the file.
  EXPECT_EQ(LogLines({"is strongnamed"}), 1u) << Log();
}

// FailIfValid turns the meaning of the result around. The assembly is properly signed, so sn ends
// with 0, and the action must treat just that as the failure. This is why the expected error
// speaks of a failure "with exit code 0".
TEST_F(MonoToolsTest, VerificationThatMustFailOnAValidStrongNameFailsTheBuild) {
  const std::string source = dir_.Write("src/hello.il", kHelloIL);
  auto r = Run(Action("action.dotnet.sn.keypair.generate", {{"OutputFile", dir_ / "key.snk"}}) +
               Action("action.dotnet.msil.assember", {{"SourceFile", source},
                                                      {"BuildDLL", "True"},
                                                      {"UseKey", "True"},
                                                      {"Key", dir_ / "key.snk"},
                                                      {"OutputFile", dir_ / "Hello.dll"}}) +
               Action("action.dotnet.sn.verify", {{"Assembly", dir_ / "Hello.dll"}, {"FailIfValid", "True"}}));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(LogLines({R"("tag":"error")", "Verify Assembly Strong Name failed with exit code 0"}), 1u) << Log();
}

// The two actions cover both ways to name the result. The first has one input and an OutputFile,
// so the result goes to the out folder. The second has two inputs and no OutputFile, so each
// result lies beside its input with the extension changed: "res/a b.txt" gives "res/a
// b.resources". The blank in that name also checks the quoting of inputs.
TEST_F(MonoToolsTest, ResourcesFromOneFileAndFromSeveralWithCompile) {
  if (!PathExists(std::string(kMonoProfile) + "/resgen.exe")) GTEST_SKIP() << "mono's resgen is not installed";
  const std::string resx = dir_.Write("res/Strings.resx", kStringsResx);
  const std::string a = dir_.Write("res/a b.txt", "A=one\nB=two\n");
  const std::string b = dir_.Write("res/b.txt", "C=three\n");
  dir_.Write("out/.keep", "");
  auto r = Run(Action("action.dotnet.resgen", {{"OutputFile", dir_ / "out/Strings.resources"}},
                      Prop("InputFiles", "<Item>" + resx + "</Item>")) +
               Action("action.dotnet.resgen", {}, Prop("InputFiles", "<Item>" + a + "</Item><Item>" + b + "</Item>")));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(PathExists(dir_ / "out/Strings.resources"));
  EXPECT_TRUE(PathExists(dir_ / "res/a b.resources"));
  EXPECT_TRUE(PathExists(dir_ / "res/b.resources"));
}

// The linker options use bare file names, so they work only if al starts in StartDir. The resgen
// action leaves Strings.resources beside its input in the work folder, al finds it there through
// /embed, and /out puts Strings.dll in the same place. Started elsewhere, al would miss the
// resource and the last check would fail.
TEST_F(MonoToolsTest, TheAssemblyLinkerRunsTheUsersCommandInTheWorkingFolder) {
  if (!PathExists(std::string(kMonoProfile) + "/al.exe") || !PathExists(std::string(kMonoProfile) + "/resgen.exe"))
    GTEST_SKIP() << "mono's al or resgen is not installed";
  dir_.Write("work/Strings.txt", "Greeting=Hello\n");
  auto r =
      Run(Action("action.dotnet.resgen", {}, Prop("InputFiles", "<Item>" + dir_ / "work/Strings.txt" + "</Item>")) +
          Action("action.dotnet.al",
                 {{"Options", "/out:Strings.dll /embed:Strings.resources"}, {"StartDir", dir_ / "work"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(PathExists(dir_ / "work/Strings.dll"));
}

// The tools Debian does not have, played by the stand-in in a framework of
// the options file.
class StandInToolsTest : public SdkToolLwrunTest {
 protected:
  void SetUp() override {
    dir_.Write("home/Options.ini",
               "[DotNet]\r\nFrameworks=v2.0\r\nDefaultVersion=v2.0\r\n[DotNet v2.0]\r\nFrameworkPath=" + dir_ / "fw" +
                   "\r\nSDKPath=" + dir_ / "sdk" + "\r\n");
  }
};

// The password must reach the tool unchanged and yet stay out of standard output, standard error
// and the JSON log. The first run checks this when the action succeeds, the second when it stops
// on an error, where a message could easily quote the raw value.
TEST_F(StandInToolsTest, APasswordAppearsInNoLogLineAndNoJsonEntry) {
  ToolStandIn mage(dir_ / "sdk", "mage.exe");
  // The tool is started in the app folder, so the folder has to exist before the run; the file
  // only serves to create it.
  dir_.Write("app/readme.txt", "");
  auto r = Run(Action("action.dotnet.mage", {{"ProjectPath", dir_ / "app"},
                                             {"ProjectName", "App"},
                                             {"ApplicationFilesPath", dir_ / "app/bin/"},
                                             {"Certificate", "cert.pfx"},
                                             {"CertPassword", "s3cret-pw"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(mage.Ran());
  auto call = mage.LastCall();
  EXPECT_EQ(call.args, (std::vector<std::string>{"-New", "Application", "-Name", "App", "-CertFile", "cert.pfx",
                                                 "-Password", "s3cret-pw", "-FromDirectory", dir_ / "app/bin"}));
  EXPECT_EQ(call.startDir, dir_ / "app");
  EXPECT_EQ(LogLines({"-Password [suppressed]"}), 2u) << "the action's line and the execute base's" << Log();
  // Only the first part of the password is searched for, so a message that shows a shortened or
  // partly expanded value is caught too.
  for (const std::string& text : {r.out, r.err, Log()}) EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;

  // A password whose expansion fails is named, never shown.
  r = Run(Action("action.dotnet.mage", {{"ProjectPath", dir_ / "app"},
                                        {"ProjectName", "App"},
                                        {"ApplicationFilesPath", dir_ / "app/bin"},
                                        {"CertPassword", "s3cret-%NoSuchVariable%"}}));
  EXPECT_EQ(LogLines({R"("tag":"error")", "Error expanding CertPassword"}), 1u) << Log();
  for (const std::string& text : {r.out, r.err, Log()}) EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

TEST_F(StandInToolsTest, ManifestToolThatRejectsAnArgumentFailsDespiteExitCodeZero) {
  ToolStandIn mage(dir_ / "sdk", "mage.exe");
  mage.PrintOut("Error: Unrecognized command line argument '-Bogus'.").ExitCode(0);
  auto r = Run(Action("action.dotnet.mage",
                      {{"ProjectPath", dir_.Path()}, {"ProjectName", "App"}, {"ApplicationFilesPath", "bin"}}));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(LogLines({"Unrecognized command line argument"}), 1u) << Log();
}

TEST_F(StandInToolsTest, ABlankWorkingFolderWarnsAndTheToolStillRuns) {
  ToolStandIn al(dir_ / "sdk", "al.exe");
  auto r = Run(Action("action.dotnet.al", {{"Options", "/out:x.dll"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(LogLines({R"("tag":"warning")", "Warning: working directory is blank"}), 1u) << Log();
  EXPECT_EQ(LogLines({R"("tag":"error")"}), 0u) << Log();
  // The framework holds no al.exe, so the SDK's copy runs.
  EXPECT_EQ(al.LastCall().args, (std::vector<std::string>{"/out:x.dll"}));
}

TEST_F(StandInToolsTest, IISRegistrationFailsOnAnErrorLineWhateverTheExitCode) {
  ToolStandIn iis(dir_ / "fw", "Aspnet_regiis.exe");
  // One harmless line goes to standard output and one line to the error stream, with exit code 0.
  // The build must fail because of the second line alone.
  iis.PrintOut("Start installing ASP.NET").PrintErr("Access denied").ExitCode(0);
  auto r = Run(Action("action.dotnet.aspnet.iis", {{"Options", "-i"}, {"StartDir", dir_.Path()}}));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(iis.LastCall().args, (std::vector<std::string>{"-i"}));
}

TEST_F(StandInToolsTest, NativeImagesNeedFrameworkTwo) {
  dir_.Write("home/Options.ini",
             "[DotNet]\r\nFrameworks=v1.1,v2.0\r\nDefaultVersion=v1.1\r\n[DotNet v1.1]\r\nFrameworkPath=" +
                 dir_ / "fw11" + "\r\n[DotNet v2.0]\r\nFrameworkPath=" + dir_ / "fw" + "\r\n");
  ToolStandIn ngen(dir_ / "fw", "ngen.exe");
  dir_.Write("my app/a.dll", "");
  auto r =
      Run(Action("action.dotnet.ngen.install",
                 {{"OverrideSDKDefault", "True"}, {"SDKVersion", "v1.1"}, {"AssemblyPath", dir_ / "my app/a.dll"}}));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(ngen.Ran());
  EXPECT_EQ(LogLines({"The current SDK version (v1.1) is less than the minimum version required (v2.0)"}), 1u) << Log();

  // A new action on this machine starts on the oldest version it accepts.
  r = Run(Action("action.dotnet.ngen.install", {{"AssemblyPath", dir_ / "my app/a.dll"}, {"Queued", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  auto call = ngen.LastCall();
  // No priority was set, so the 3 in /queue:3 is the action's default. The path with a blank
  // arrives as one argument, while the logged command line shows it in quotes. The working folder
  // was not set either and is taken from the assembly's path.
  EXPECT_EQ(call.args, (std::vector<std::string>{"install", dir_ / "my app/a.dll", "/queue:3"}));
  EXPECT_EQ(call.startDir, dir_ / "my app");
  EXPECT_EQ(LogLines({"Command line : ngen install \\\"" + dir_ / "my app/a.dll\\\" /queue:3"}), 1u) << Log();
}

TEST_F(StandInToolsTest, RegasmUnregistersItsTypeLibraryOnce) {
  ToolStandIn regasm(dir_ / "fw", "Regasm.exe");
  // Both UnregisterTlb and ExportToTLB concern the type library, and together they must give a
  // single /tlb argument. The whole argument list is compared, so a second /tlb or a changed order
  // fails the test.
  auto r = Run(Action("action.dotnet.regasm", {{"AssemblyPath", "a.dll"},
                                               {"RegAsmMode", "asmUnregister"},
                                               {"UnregisterTlb", "True"},
                                               {"ExportToTLB", "a.tlb"},
                                               {"Silent", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(regasm.LastCall().args, (std::vector<std::string>{"a.dll", "/unregister", "/tlb:a.tlb", "/silent"}));
}

}  // namespace
