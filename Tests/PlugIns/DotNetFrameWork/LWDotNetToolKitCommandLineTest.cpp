// The command lines of the SDK and framework tool actions: one table per
// family of settings and the arguments the tool receives (after the Windows
// splitting rules), plus the checks of the run that need no tool.

#include "Host/Host.h"
#include "Host/Variables.h"
#include "PlugIns/DotNetFrameWork/LWASPNetCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGACAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGenericToolActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetMageAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetRegistrationActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetResourceAndILActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetSNAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTLBActions.h"
#include "PlugIns/DotNetFrameWork/LWNGen20Actions.h"
#include "Support/DotNetFrameworks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace lw;
using Args = std::vector<std::string>;

// One row of a family's table: how the settings are set, and the arguments
// the tool gets (or nothing, when building the command line fails).
struct Case {
  // Printed with a failure, since all rows of a table are checked by the same lines of Check.
  const char* name;
  // Builds the action only when Check reaches the row, so each row gets a new object with default
  // settings.
  std::function<std::shared_ptr<TLWDotNetAction>()> make;
  // Expected arguments after splitting, without quotes. Ignored when ok is false.
  Args args;
  // Defaults to true, so only rows that expect a failure spell it out.
  bool ok = true;
};

// Turns a setter for a concrete action class into the untyped factory a Case needs. A cannot be
// deduced from a lambda, so callers name it, as in With<Gen>(...).
template <class A>
std::function<std::shared_ptr<TLWDotNetAction>()> With(std::function<void(A&)> set) {
  // Captures the setter by value, because the returned factory is called after the parameter has
  // gone out of scope.
  return [set] {
    auto action = std::make_shared<A>();
    set(*action);
    // Converts to the base pointer while keeping shared ownership, so the action lives as long as
    // the caller holds the result.
    return std::static_pointer_cast<TLWDotNetAction>(action);
  };
}

// Gives every test a current host with a memory log and variables, and a fixed set of frameworks.
// The tests create actions, set their fields and read back arguments, results and logged messages;
// no tool is started by the fixture.
class SdkToolCommandLineTest : public ::testing::Test {
 protected:
  // Dir contains a blank on purpose: an expanded path must still arrive as one argument. Empty is
  // defined but expands to nothing, unlike %Missing% in the tables, which is not defined here and
  // makes the expansion fail.
  void SetUp() override {
    SetCurrentHost(&host_);
    host_.Variables().Define("Dir", TVariableType::String, "/my files");
    host_.Variables().Define("Empty", TVariableType::String, "");
  }
  // Runs before the fixture's members are destroyed, so the global host pointer never refers to a
  // dead host_.
  void TearDown() override { SetCurrentHost(nullptr); }

  // Returns what was logged since the last Clear, so a test that expects an exact list after
  // several steps clears the log between them.
  std::vector<std::string> Errors() { return host_.MemoryLog().Messages(stError); }
  std::vector<std::string> Warnings() { return host_.MemoryLog().Messages(stWarning); }

  // Runs every row even after a failure, as it uses only EXPECT checks. The log is not cleared
  // between rows, so errors of a whole table add up.
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      auto action = c.make();
      // Each row needs its own builder; a shared one would mix in the arguments of the rows before
      // it.
      TCommandLine builder;
      const bool ok = action->GetCommandLine(builder);
      EXPECT_EQ(ok, c.ok) << c.name;
      if (c.ok) {
        // Compares the split arguments and not the raw text, so the quoting style may change as
        // long as the tool receives the same strings. The raw text is printed on a mismatch.
        EXPECT_EQ(builder.GetArguments(), c.args) << c.name << ": " << builder.GetCommandText();
      }
    }
  }

  // Two frameworks are offered and v2.0 is the default, so actions start on v2.0 and a row can
  // switch to v1.1. Declared before host_, it is constructed first and destroyed last.
  lwtest::ScopedDotNetFrameworks frameworks_{
      {lwtest::DotNetFramework("v1.1", "/fw11", "", "/sdk11"), lwtest::DotNetFramework("v2.0", "/fw20", "", "/sdk20")},
      "v2.0"};
  THost host_;
};

// Pins the switch chosen by each action. For the public key extraction the switch depends on the
// pair of source and destination.
TEST_F(SdkToolCommandLineTest, StrongNameActions) {
  using Gen = TSNGenerateKeyPair;
  using Ver = TSNVerifyAssembly;
  using Ins = TSNInstallKeyPair;
  using Ext = TSNExtractPublicKey;
  using Res = TSNResignAssembly;
  using From = TSNExtractFromType;
  using To = TSNExtractToType;
  Check({
      {"key pair", With<Gen>([](Gen& a) { a.OutputFile = "%Dir%/key.snk"; }), {"-k", "/my files/key.snk"}},
      {"key pair without file", With<Gen>([](Gen&) {}), {}, false},
      {"verify", With<Ver>([](Ver& a) { a.Assembly = "a.dll"; }), {"-v", "a.dll"}},
      {"forced verify",
       With<Ver>([](Ver& a) {
         a.Assembly = "a.dll";
         // Changes the switch itself from -v to -vf; no separate argument is added.
         a.Force = true;
       }),
       {"-vf", "a.dll"}},
      {"install",
       With<Ins>([](Ins& a) {
         a.KeyFile = "key.snk";
         // The blank must not split the name: the container stays the single third argument.
         a.ContainerFile = "Build Keys";
       }),
       {"-i", "key.snk", "Build Keys"}},
      {"install without container", With<Ins>([](Ins& a) { a.KeyFile = "key.snk"; }), {}, false},
      {"extract from an assembly",
       With<Ext>([](Ext& a) {
         // Only the source type is set; the destination is left at its default, which is the key
         // file, and the pair gives -e.
         a.ExtractFromType = From::extractFromAssembly;
         a.FromAssembly = "a.dll";
         a.ToKeyFile = "pub.snk";
       }),
       {"-e", "a.dll", "pub.snk"}},
      {"extract to a CSV file",
       With<Ext>([](Ext& a) {
         a.FromKeyFile = "key.snk";
         // The source stays at its default, the key file, so this is the pair key file to CSV,
         // written as -o with both names.
         a.ExtractToType = To::extractToCSV;
         a.ToCSV = "pub.csv";
       }),
       {"-o", "key.snk", "pub.csv"}},
      {"extract to the clipboard",
       With<Ext>([](Ext& a) {
         a.FromKeyFile = "key.snk";
         // Set to show that the clipboard destination drops it: the result is -o with the source
         // alone, the same switch as for CSV but without a second file.
         a.ToKeyFile = "ignored.snk";
         a.ExtractToType = To::extractToClipboard;
       }),
       {"-o", "key.snk"}},
      {"extract a key file's public key",
       With<Ext>([](Ext& a) {
         a.FromKeyFile = "key.snk";
         a.ToKeyFile = "pub.snk";
       }),
       {"-p", "key.snk", "pub.snk"}},
      {"extract from a container",
       With<Ext>([](Ext& a) {
         // A container as source adds a c to the switch, -pc where a key file gives -p.
         a.ExtractFromType = From::extractFromContainer;
         a.FromContainer = "Keys";
         a.ToKeyFile = "pub.snk";
       }),
       {"-pc", "Keys", "pub.snk"}},
      {"re-sign with a key file",
       With<Res>([](Res& a) {
         a.Assembly = "a.dll";
         a.KeyFile = "key.snk";
       }),
       {"-R", "a.dll", "key.snk"}},
      {"re-sign with a container, the key file ignored",
       With<Res>([](Res& a) {
         a.Assembly = "a.dll";
         a.KeyFile = "key.snk";
         a.Container = "Keys";
         // The flag alone decides between key file and container. It is on by default, as the row
         // before needs no setting for it, and turning it off selects -Rc even though KeyFile is
         // filled.
         a.UseKeyFile = false;
       }),
       {"-Rc", "a.dll", "Keys"}},
  });
}

// Two combinations of source and destination have no switch; they must be refused before anything
// reaches the command line.
TEST_F(SdkToolCommandLineTest, ExtractRefusesPairsTheToolCannotDo) {
  for (auto [from, to] : {std::pair{TSNExtractFromType::extractFromAssembly, TSNExtractToType::extractToCSV},
                          std::pair{TSNExtractFromType::extractFromContainer, TSNExtractToType::extractToClipboard}}) {
    // Each pass expects exactly one error, so the message of the previous pair has to go.
    host_.MemoryLog().Clear();
    TSNExtractPublicKey action;
    action.ExtractFromType = from;
    action.ExtractToType = to;
    // Every field either pair could need is filled, so the refusal can only come from the
    // combination and not from an empty setting.
    action.FromAssembly = action.FromContainer = "x";
    action.ToCSV = "x.csv";
    TCommandLine builder;
    EXPECT_FALSE(action.GetCommandLine(builder));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"The options for the infile and outfile are not valid"}));
    EXPECT_TRUE(builder.GetArgumentList().empty());
  }
}

// FailIfValid inverts the verdict on the exit code: by default 0 passes and 1 fails, with the flag
// set 0 fails and 1 passes.
TEST_F(SdkToolCommandLineTest, VerificationCanFailOnAValidStrongName) {
  TSNVerifyAssembly action;
  EXPECT_TRUE(action.InterpretResult(0));
  EXPECT_FALSE(action.InterpretResult(1));
  action.FailIfValid = true;
  EXPECT_FALSE(action.InterpretResult(0));
  EXPECT_TRUE(action.InterpretResult(1));
}

// Covers the three cache actions with their shared switches, the choice between list file, path
// and name, and the rule that a traced reference needs all of its parts.
TEST_F(SdkToolCommandLineTest, GACActions) {
  using Ins = TGACInstallAction;
  using Un = TGACUninstallAction;
  using List = TGACListAction;
  Check({
      {"install, forced, with a traced reference",
       With<Ins>([](Ins& a) {
         a.Force = a.ReferenceCount = true;
         // The three reference values follow /r in the fixed order scheme, id, description, and
         // come before /i.
         a.RefScheme = "UNINSTALL_KEY";
         a.RefID = "My App";
         // Quotes inside a value have to survive the escaping: the tool must receive them as part
         // of one argument.
         a.RefDescription = "The \"best\" app";
         a.AssemblyPath = "%Dir%/a.dll";
       }),
       {"/f", "/r", "UNINSTALL_KEY", "My App", "The \"best\" app", "/i", "/my files/a.dll"}},
      {"install a list",
       With<Ins>([](Ins& a) {
         // The flag selects /il with the list file, and the assembly path is left out even though
         // it is set.
         a.UseListFile = true;
         a.AssemblyListFile = "list.txt";
         a.AssemblyPath = "ignored.dll";
       }),
       {"/il", "list.txt"}},
      {"reference without a description",
       With<Ins>([](Ins& a) {
         // Scheme and id are given but no description, so the whole command line fails instead of
         // sending an incomplete /r.
         a.ReferenceCount = true;
         a.RefScheme = a.RefID = "x";
         a.AssemblyPath = "a.dll";
       }),
       {},
       false},
      {"uninstall: the list file wins",
       With<Un>([](Un& a) {
         // With both flags on, the list file takes precedence over the path, and only one /ul pair
         // is produced.
         a.UseListFile = a.UseAssemblyPath = true;
         a.AssemblyListFile = "list.txt";
         a.AssemblyPath = "a.dll";
       }),
       {"/ul", "list.txt"}},
      {"uninstall by path",
       With<Un>([](Un& a) {
         a.UseAssemblyPath = true;
         a.AssemblyPath = "a.dll";
       }),
       {"/u", "a.dll"}},
      {"uninstall by name",
       With<Un>([](Un& a) { a.AssemblyName = "Hello, Version=1.2.3.4"; }),
       {"/u", "Hello, Version=1.2.3.4"}},
      {"download cache: the shared switches do not apply",
       With<List>([](List& a) { a.Force = a.ReferenceCount = true; }),
       {"/ldl"}},
      {"delete the download cache", With<List>([](List& a) { a.DeleteDownloadCache = true; }), {"/cdl"}},
  });
  // The log holds the errors of the whole table, so this also shows that the rows expected to
  // succeed logged none.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "Description is empty");
}

// Each manifest mode emits its own set of arguments in a fixed order, and only settings that are
// filled produce one.
TEST_F(SdkToolCommandLineTest, ManifestAction) {
  using M = TLWMageAction;
  Check({
      {"application with the tool's defaults",
       With<M>([](M& a) {
         a.ProjectName = "App";
         a.ApplicationFilesPath = "C:\\App\\";
       }),
       {"-New", "Application", "-Name", "App", "-FromDirectory", "C:\\App"}},
      {"application with every option",
       With<M>([](M& a) {
         a.ProjectName = "App";
         a.Version = "1.0.0.0";
         a.TargetProcessor = "x86";
         a.Certificate = "cert.pfx";
         // The real password does go to the tool here; only the logged copy of the command hides
         // it.
         a.CertPassword = "pw";
         a.AppToFile = "App.manifest";
         a.TrustLevel = "FullTrust";
         a.ApplicationFilesPath = "bin";
       }),
       {"-New", "Application", "-Name", "App", "-Version", "1.0.0.0", "-Processor", "x86", "-CertFile", "cert.pfx",
        "-Password", "pw", "-ToFile", "App.manifest", "-TrustLevel", "FullTrust", "-FromDirectory", "bin"}},
      {"deployment",
       With<M>([](M& a) {
         a.ManifestType = TLWDotNetManifestMode::mmDeployment;
         a.ProjectName = "App";
         a.AppManifestPath = "App.manifest";
         a.ProviderUrl = "http://example.org/App.application";
         // Switching this off writes an explicit "-Install false"; the deployment manifest gets
         // its value as a separate argument.
         a.InstallLocal = false;
       }),
       {"-New", "Deployment", "-Name", "App", "-AppManifest", "App.manifest", "-ProviderUrl",
        "http://example.org/App.application", "-Install", "false"}},
      {"update",
       With<M>([](M& a) {
         a.ManifestType = TLWDotNetManifestMode::mmUpdate;
         // In update mode the target file takes the place of the manifest kind, after -Update
         // instead of -New.
         a.UpdateTarget = "App.manifest";
         a.ProjectName = "App";
       }),
       {"-Update", "App.manifest", "-Name", "App"}},
      {"update without a target",
       With<M>([](M& a) {
         // The target is mandatory in this mode, so the build fails even though a name is given.
         a.ManifestType = TLWDotNetManifestMode::mmUpdate;
         a.ProjectName = "App";
       }),
       {},
       false},
      {"an optional setting that does not expand only drops its argument",
       With<M>([](M& a) {
         a.ProjectName = "App";
         // Neither -Version nor an empty value appears, and the build still succeeds.
         a.Version = "%Missing%";
         a.ApplicationFilesPath = "bin";
       }),
       {"-New", "Application", "-Name", "App", "-FromDirectory", "bin"}},
  });
}

// Building the command line also logs it, and that log line must carry a placeholder where the
// password stands.
TEST_F(SdkToolCommandLineTest, ManifestLogsItsCommandWithoutThePassword) {
  TLWMageAction action;
  action.ProjectName = "App";
  action.ApplicationFilesPath = "bin";
  action.Certificate = "cert.pfx";
  // A distinctive text, so that searching the log for part of it cannot hit anything else.
  action.CertPassword = "s3cret-pw";
  TCommandLine builder;
  ASSERT_TRUE(action.GetCommandLine(builder));
  const auto lines = host_.MemoryLog().Messages(stInfo);
  // Exactly one information line is expected, which also makes the index below valid.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "-New Application -Name App -CertFile cert.pfx -Password [suppressed] -FromDirectory bin");

  // A password that fails to expand is named, never quoted.
  host_.MemoryLog().Clear();
  // The literal part would show up in the log if the message quoted the setting it could not
  // expand.
  action.CertPassword = "s3cret-%Missing%";
  TCommandLine second;
  ASSERT_TRUE(action.GetCommandLine(second)) << "an optional setting only drops its argument";
  // Searches messages of every severity, not only the errors.
  for (const auto& line : host_.MemoryLog().Messages()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Error expanding CertPassword"}));
}

// Shows that the verdict combines two sources: a rejected argument in the output fails the run
// even with exit code 0, and a non-zero exit code fails it whatever the output said.
TEST_F(SdkToolCommandLineTest, ManifestFailsWhenTheToolRejectsAnArgument) {
  TLWMageAction action;
  action.OnProcessOutput({"Microsoft (R) Manifest Generation and Editing Tool", "Done."});
  EXPECT_TRUE(action.InterpretResult(0));
  // The same exit code 0 that passed above now fails, because of this line alone.
  action.OnProcessOutput({"Error: Unrecognized command line argument '-Bogus'."});
  EXPECT_FALSE(action.InterpretResult(0));
  // Each run judges its own output.
  action.OnProcessOutput({"Done."});
  EXPECT_TRUE(action.InterpretResult(0));
  EXPECT_FALSE(action.InterpretResult(2));
}

// A blank folder gives an empty result and a warning, while a folder that cannot be expanded gives
// an error on top of the same warning.
TEST_F(SdkToolCommandLineTest, ManifestWorkingFolderWarnsWhenBlank) {
  TLWMageAction action;
  EXPECT_EQ(action.GetStartingDir("/tool/"), "");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Warning: working directory is blank"}));
  EXPECT_TRUE(Errors().empty()) << "an empty folder is no error";

  // Without clearing, the warning from the first call would be counted a second time below.
  host_.MemoryLog().Clear();
  action.ProjectPath = "%Missing%";
  EXPECT_EQ(action.GetStartingDir("/tool/"), "");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Warning: working directory is blank"}));
  ASSERT_EQ(Errors().size(), 1u);
  // A result of 0 from rfind with start position 0 means the message begins with this text; the
  // rest is left open.
  EXPECT_EQ(Errors()[0].rfind("Error expanding Working Directory", 0), 0u);

  action.ProjectPath = "%Dir%/app";
  EXPECT_EQ(action.GetStartingDir("/tool/"), "/my files/app");
}

// Import treats the output file as optional while export refuses to run without it; the rows also
// fix the order of the switches.
TEST_F(SdkToolCommandLineTest, TypeLibraryActions) {
  using Imp = TTLBImportAction;
  using Exp = TTLBExportAction;
  Check({
      {"import a type library held as resource 2",
       With<Imp>([](Imp& a) {
         a.TypeLibraryName = "C:\\lib\\Office.dll";
         // The resource number is joined to the library path with a backslash, giving one argument
         // that ends in Office.dll\2.
         a.ResourceID = "2";
       }),
       {"C:\\lib\\Office.dll\\2"}},
      {"import with everything",
       With<Imp>([](Imp& a) {
         a.TypeLibraryName = "lib.tlb";
         a.AssemblyOutFile = "%Dir%/Interop.dll";
         a.Namespace = "Interop";
         a.AsmVersion = "1.0";
         // Four entries give two arguments: the blank one and the one that expands to nothing are
         // skipped, the other two each get their own /reference.
         a.References = {"a.dll", "", "%Empty%", "b.dll"};
         a.PublicKeyFile = "pub.snk";
         a.KeyFile = "key.snk";
         a.KeyContainer = "Keys";
         // Each flag adds one switch. Transform is the one written with a value,
         // /transform:DispRet.
         a.Transform = a.DelaySign = a.AllowUnsafe = a.NoLogo = a.Silent = a.Verbose = a.Primary = a.SysArray =
             a.StrictRef = true;
       }),
       {"lib.tlb", "/out:/my files/Interop.dll", "/namespace:Interop", "/asmversion:1.0", "/reference:a.dll",
        "/reference:b.dll", "/publickey:pub.snk", "/keyfile:key.snk", "/keycontainer:Keys", "/transform:DispRet",
        "/delaysign", "/unsafe", "/nologo", "/silent", "/verbose", "/primary", "/sysarray", "/strictref"}},
      {"import without an output file", With<Imp>([](Imp& a) { a.TypeLibraryName = "lib.tlb"; }), {"lib.tlb"}},
      {"export",
       With<Exp>([](Exp& a) {
         a.AssemblyName = "a.dll";
         a.OutputFile = "a.tlb";
         a.NoLogo = a.Silent = true;
       }),
       {"a.dll", "/out:a.tlb", "/nologo", "/silent"}},
      {"export with a names file",
       With<Exp>([](Exp& a) {
         a.AssemblyName = "a.dll";
         a.OutputFile = "a.tlb";
         a.NamesCaseFile = "names.txt";
       }),
       {"a.dll", "/out:a.tlb", "/names:names.txt"}},
      {"export without an output file", With<Exp>([](Exp& a) { a.AssemblyName = "a.dll"; }), {}, false},
  });
}

// Unlike an empty reference, one that cannot be expanded fails the command line, and the error
// tells the user which line it was.
TEST_F(SdkToolCommandLineTest, AReferenceLineIsNamedByItsNumber) {
  TTLBImportAction action;
  action.TypeLibraryName = "lib.tlb";
  // The bad entry has index 2, and the message must count from one and say 3.
  action.References = {"a.dll", "anything", "%Missing%"};
  TCommandLine builder;
  EXPECT_FALSE(action.GetCommandLine(builder));
  ASSERT_EQ(Errors().size(), 1u);
  // The blank after the number belongs to the check: without it a message about reference 30 would
  // match as well.
  EXPECT_EQ(Errors()[0].rfind("Error expanding Reference 3 ", 0), 0u) << Errors()[0];
}

TEST_F(SdkToolCommandLineTest, GenericActionsPassTheUsersTextAsItStands) {
  // The text is expanded but not quoted again, so the user's own quotes do the grouping: -k
  // "%Dir%/key.snk" gives two arguments. A line break does not separate arguments under the
  // Windows rules, which is why the two al options arrive as one. Empty text is accepted and gives
  // no arguments.
  Check({
      {"sn",
       With<TSNGenericSN>([](TSNGenericSN& a) { a.Options = "-k \"%Dir%/key.snk\""; }),
       {"-k", "/my files/key.snk"}},
      {"al",
       With<TALGenericAL>([](TALGenericAL& a) { a.Options = "/out:Lib.dll\r\n/embed:a.resources"; }),
       {"/out:Lib.dll\r\n/embed:a.resources"}},
      {"iis", With<TASPIISRegGeneric>([](TASPIISRegGeneric& a) { a.Options = "-i"; }), {"-i"}},
      {"no options", With<TALGenericAL>([](TALGenericAL&) {}), {}},
      {"options that do not expand", With<TSNGenericSN>([](TSNGenericSN& a) { a.Options = "%Missing%"; }), {}, false},
  });
}

// Success needs three things at once: exit code 0, no usage or invalid-argument text on standard
// output, and nothing on standard error.
TEST_F(SdkToolCommandLineTest, IISRegistrationFailsOnItsUsageTextOrAnErrorLine) {
  struct Output {
    const char* out;
    // An empty text means that no standard error data is delivered at all.
    const char* err;
    uint32_t code;
    bool ok;
  };
  // Only the first row passes. The next three have exit code 0 and fail on their output; the last
  // has harmless output and fails on its code.
  const Output outputs[] = {
      {"Start installing ASP.NET (2.0.50727).", "", 0, true},
      {"Invalid arguments", "", 0, false},
      {"ASP.NET REGISTRATION OPTIONS:", "", 0, false},
      {"Finished.", "access denied", 0, false},
      {"Finished.", "", 1, false},
  };
  for (const Output& o : outputs) {
    // A new action for each row, so output seen in one row cannot affect the verdict of the next.
    TASPIISRegGeneric action;
    TCommandLine builder;
    // Follows the order of a real run, command line first and then output; without options this
    // must succeed.
    ASSERT_TRUE(action.GetCommandLine(builder));
    auto process = TProcess::NewProcess();
    action.OnStdOutData(*process, o.out);
    if (*o.err) action.OnStdErrData(*process, o.err);
    EXPECT_EQ(action.InterpretResult(o.code), o.ok) << o.out << " / " << o.err;
  }
}

// Shows which settings each mode of the two COM registration tools honours and which it drops
// without an error.
TEST_F(SdkToolCommandLineTest, ComRegistrationActions) {
  using R = TLWRegasmAction;
  using S = TRegsvcsAction;
  Check({
      {"regasm register with every flag",
       With<R>([](R& a) {
         a.AssemblyPath = "a.dll";
         a.Codebase = a.Registered = a.NoLogo = a.Silent = a.Verbose = true;
       }),
       {"a.dll", "/codebase", "/registered", "/nologo", "/silent", "/verbose"}},
      {"regasm registry script without a file",
       With<R>([](R& a) {
         a.AssemblyPath = "a.dll";
         // With no file name set the switch is written bare, /regfile without a colon; the next
         // row adds the name.
         a.RegAsmMode = TRegAsmMode::asmGenerateRegFile;
       }),
       {"a.dll", "/regfile"}},
      {"regasm registry script",
       With<R>([](R& a) {
         a.AssemblyPath = "a.dll";
         a.RegAsmMode = TRegAsmMode::asmGenerateRegFile;
         a.GenRegFile = "%Dir%/a.reg";
       }),
       {"a.dll", "/regfile:/my files/a.reg"}},
      {"regasm export and register a type library",
       With<R>([](R& a) {
         a.AssemblyPath = "a.dll";
         a.RegAsmMode = TRegAsmMode::asmGenAndRegTLB;
         a.ExportToTLB = "a.tlb";
       }),
       {"a.dll", "/tlb:a.tlb"}},
      {"regasm unregister with its type library: /tlb once",
       With<R>([](R& a) {
         a.AssemblyPath = "a.dll";
         a.RegAsmMode = TRegAsmMode::asmUnregister;
         // The check box and the file name both ask for /tlb, and the switch must still appear
         // only once, with the name.
         a.UnregisterTlb = true;
         a.ExportToTLB = "a.tlb";
       }),
       {"a.dll", "/unregister", "/tlb:a.tlb"}},
      {"regasm unregister, type library unnamed",
       With<R>([](R& a) {
         a.AssemblyPath = "a.dll";
         a.RegAsmMode = TRegAsmMode::asmUnregister;
         // The check box without a name gives the bare /tlb.
         a.UnregisterTlb = true;
       }),
       {"a.dll", "/unregister", "/tlb"}},
      {"regasm unregister, a named type library without its check box",
       With<R>([](R& a) {
         a.AssemblyPath = "a.dll";
         a.RegAsmMode = TRegAsmMode::asmUnregister;
         // The name alone is enough: /tlb:a.tlb is written although UnregisterTlb stays off.
         a.ExportToTLB = "a.tlb";
       }),
       {"a.dll", "/unregister", "/tlb:a.tlb"}},
      {"regsvcs find or create",
       With<S>([](S& a) {
         a.AssemblyFile = "%Dir%/svc.dll";
         a.AppName = "My App";
         a.TlbFileName = "svc.tlb";
         // CreateMode is left at its default, which gives /fc. Reconfiguration is requested
         // explicitly with /reconfig because NoReconfigure is off, and the assembly comes last.
         a.ComponentsOnly = a.UseExistingTypeLibrary = true;
       }),
       {"/fc", "/appname:My App", "/componly", "/extlb", "/reconfig", "/tlb:svc.tlb", "/my files/svc.dll"}},
      {"regsvcs find existing",
       With<S>([](S& a) {
         a.CreateMode = TSvcCreateMode::raFindExpect;
         // Here NoReconfigure replaces /reconfig with /noreconfig.
         a.NoReconfigure = a.QuietMode = true;
         a.AssemblyFile = "svc.dll";
       }),
       {"/fc", "/exapp", "/noreconfig", "/q", "svc.dll"}},
      {"regsvcs create: no reconfiguration switch",
       With<S>([](S& a) {
         a.CreateMode = TSvcCreateMode::raCreate;
         // Has no effect in this mode: neither /reconfig nor /noreconfig is written when the
         // application is created.
         a.NoReconfigure = true;
         a.AppRootDir = "/srv/app";
         a.PartitionName = "Part";
         a.AssemblyFile = "svc.dll";
       }),
       {"/c", "/appdir:/srv/app", "/parname:Part", "svc.dll"}},
      {"regsvcs uninstall",
       With<S>([](S& a) {
         a.CreateMode = TSvcCreateMode::raUninstall;
         // Of these three only QuietMode reaches the uninstall command; the type library name set
         // below is dropped too, while the application name is kept.
         a.ComponentsOnly = a.NoReconfigure = a.QuietMode = true;
         a.TlbFileName = "svc.tlb";
         a.AppName = "App";
         a.AssemblyFile = "svc.dll";
       }),
       {"/u", "/appname:App", "/q", "svc.dll"}},
      {"regsvcs without an assembly", With<S>([](S&) {}), {}, false},
  });
}

// The working folder comes from the expanded assembly path, not from the tool's folder passed in.
TEST_F(SdkToolCommandLineTest, RegsvcsRunsInTheAssemblysFolder) {
  TRegsvcsAction action;
  action.AssemblyFile = "%Dir%/bin/svc.dll";
  EXPECT_EQ(action.GetStartingDir("/tool/"), "/my files/bin");
  action.AssemblyFile.clear();
  // Without an assembly there is no folder to derive, and the result stays empty instead of
  // falling back to /tool/.
  EXPECT_EQ(action.GetStartingDir("/tool/"), "");
}

// The input count decides the form of the command: one file may have an output file, several go to
// /compile, and version 1.1 takes just one.
TEST_F(SdkToolCommandLineTest, ResourceGenerator) {
  using R = TLWResGenAction;
  Check({
      {"one file",
       With<R>([](R& a) {
         a.InputFiles = {"%Dir%/Strings.resx"};
         a.OutputFile = "out.resources";
       }),
       {"/my files/Strings.resx", "out.resources"}},
      {"a class without a namespace keeps the empty field",
       With<R>([](R& a) {
         a.CreateClassFile = true;
         a.ClassLanguage = "C#";
         // The fields of /str are told apart by position, so the unset namespace leaves two commas
         // in a row; dropping one would turn the class name into the namespace.
         a.StrongClassName = "Strings";
         a.InputFiles = {"Strings.resx"};
       }),
       {"/str:C#,,Strings", "Strings.resx"}},
      {"a class with every field, public, with a type assembly",
       With<R>([](R& a) {
         // The file name becomes a fourth field of /str, while the public flag and the type
         // assembly are switches of their own before the input.
         a.CreateClassFile = a.IsPublicClass = true;
         a.ClassLanguage = "VisualBasic";
         a.Namespace = "My.Ns";
         a.StrongClassName = "Strings";
         a.ClassFileName = "Strings.vb";
         a.TypeAssemblyFileName = "Types.dll";
         a.InputFiles = {"Strings.resx"};
       }),
       {"/str:VisualBasic,My.Ns,Strings,Strings.vb", "/publicClass", "/r:Types.dll", "Strings.resx"}},
      {"several files go to /compile, the output file ignored",
       With<R>([](R& a) {
         a.InputFiles = {"a.txt", "%Dir%/b.txt", "c.resx"};
         a.OutputFile = "ignored.resources";
       }),
       {"/compile", "a.txt", "/my files/b.txt", "c.resx"}},
      {"several files with version 1.1: only the first",
       With<R>([](R& a) {
         a.SetOverrideSDKDefault(true);
         // This version does not get the /compile form: of three inputs only a.txt is passed, and
         // the output file counts again.
         a.SetSDKVersion("v1.1");
         a.InputFiles = {"a.txt", "b.txt", "c.txt"};
         a.OutputFile = "a.resources";
       }),
       {"a.txt", "a.resources"}},
      {"no input file", With<R>([](R&) {}), {}},
      {"an input file that is empty",
       With<R>([](R& a) {
         // One input that expands to nothing fails the whole command, in contrast to the list with
         // no entries in the row above, which succeeds without arguments.
         a.InputFiles = {"a.txt", "%Empty%"};
       }),
       {},
       false},
  });
}

// Covers the defaults, every option together, and the two settings whose absence stops the build.
TEST_F(SdkToolCommandLineTest, ILAssembler) {
  using I = TLWMSILAssemblerAction;
  Check({
      {"a new action", With<I>([](I& a) { a.SourceFile = "hello.il"; }), {"/exe", "hello.il"}},
      {"everything",
       With<I>([](I& a) {
         // The numbers are sent only with their override flags on; the first row, with none of
         // them set, has no such switch.
         a.OverrideImageBase = a.OverrideFileAlignment = a.OverrideImageSubsystem = a.OverrideImageFlags = true;
         a.ImageBase = 4194304;
         a.FileAlignment = 512;
         a.ImageSubsystem = 3;
         // Written as a signed number, /flags=-1.
         a.ImageFlags = -1;
         // BuildDLL puts /dll where a new action writes /exe; the two do not appear together.
         a.Debug = a.BuildDLL = a.Quiet = a.UseKey = true;
         a.Key = "@Keys";
         a.ResourceFile = "a.res";
         a.OutputFile = "%Dir%/Hello.dll";
         // The text holds one file per line. Both kinds of line end are accepted and blank lines
         // are skipped, so this gives two arguments, each expanded on its own.
         a.SourceFile = "\r\na.il\r\n\r\n%Dir%/b.il\n";
       }),
       {"/alignment=512", "/base=4194304", "/subsystem=3", "/flags=-1", "/debug", "/dll", "/quiet", "/key:@Keys",
        "/res:a.res", "/output:/my files/Hello.dll", "a.il", "/my files/b.il"}},
      {"no source", With<I>([](I&) {}), {}, false},
      {"a key without a name",
       With<I>([](I& a) {
         // Asking for a key without giving one is an error, not a command line without /key.
         a.UseKey = true;
         a.SourceFile = "a.il";
       }),
       {},
       false},
  });
}

// Options depend on each other here: a target folder enables some and disables another, and the
// signing mode decides whether the container options count.
TEST_F(SdkToolCommandLineTest, ASPNetPrecompiler) {
  using P = TASPNetCompilerAction;
  Check({
      {"a new action", With<P>([](P&) {}), {"-v", "/"}},
      {"metabase path",
       With<P>([](P& a) {
         a.UsePathSpecifier = TPathSpecifier::apMetabase;
         a.FullMetabasePath = "/LM/W3SVC/1/Root/App";
       }),
       {"-m", "/LM/W3SVC/1/Root/App"}},
      {"a target folder with every option",
       With<P>([](P& a) {
         a.UsePathSpecifier = TPathSpecifier::apVirtualPhysical;
         a.VirtualDirPath = "/App";
         a.PhysicalDirPath = "%Dir%/site";
         // FullRebuild is on but no -c appears, because it does not apply with a target folder;
         // the next row shows the opposite, where -c is the only one of its three options that is
         // kept.
         a.UseTargetDir = a.MakeUpdatable = a.Overwrite = a.Debug = a.FixedNames = a.FullRebuild = true;
         a.TargetDirPath = "/out";
         a.ErrorStack = true;
       }),
       {"-v", "/App", "-p", "/my files/site", "-u", "-f", "-d", "/out", "-fixednames", "-errorstack"}},
      {"in place: no target options",
       With<P>([](P& a) { a.MakeUpdatable = a.FixedNames = a.FullRebuild = true; }),
       {"-v", "/", "-c"}},
      {"a key file: the container options stay out",
       With<P>([](P& a) {
         a.UseStrongName = TStrongName::snKeyFile;
         a.KeyFilePath = "key.snk";
         // Both flags are ignored for a key file. The container row below sets the same two and
         // gets -aptca and -delaySign.
         a.AllowPartiallyTrusted = a.DelaySigning = true;
       }),
       {"-v", "/", "-keyfile", "key.snk"}},
      {"a key container",
       With<P>([](P& a) {
         a.UseStrongName = TStrongName::snKeyContainer;
         a.KeyContainerName = "Keys";
         a.AllowPartiallyTrusted = a.DelaySigning = true;
       }),
       {"-v", "/", "-keycontainer", "Keys", "-aptca", "-delaySign"}},
      {"an empty virtual path", With<P>([](P& a) { a.VirtualDirPath.clear(); }), {}, false},
  });
}

// Fixes how the assembly is named, by path or by display name, and which switches install,
// uninstall and update each accept.
TEST_F(SdkToolCommandLineTest, NativeImageActions) {
  using I = TLWNGen20InstallAction;
  using U = TLWNGen20UninstallAction;
  using Up = TLWNGen20UpdateAction;
  Check({
      {"a queued install of a path with a blank",
       With<I>([](I& a) {
         a.AssemblyPath = "%Dir%/a.dll";
         // No priority is set, so the default is written: /queue:3.
         a.Queued = true;
       }),
       {"install", "/my files/a.dll", "/queue:3"}},
      {"a name with properties is one argument",
       With<I>([](I& a) {
         a.UseAssemblyName = true;
         // The blanks after the commas must not split the name, so it is quoted as a whole.
         a.AssemblyName = "Hello, Version=1.2.3.4, Culture=neutral";
         a.Debug = a.Profile = a.NoDep = a.Verbose = true;
       }),
       {"install", "Hello, Version=1.2.3.4, Culture=neutral", "/Debug", "/Profile", "/NoDependencies", "/verbose"}},
      {"a name with its own quotes is taken as written",
       With<I>([](I& a) {
         a.UseAssemblyName = true;
         // A name that already contains quotes is not quoted again, so the blank after the comma
         // does split it: the tool gets Hello, and Version=1.0 as two arguments.
         a.AssemblyName = "\"Hello\", Version=1.0";
       }),
       {"install", "Hello,", "Version=1.0"}},
      {"both configurations",
       With<I>([](I& a) {
         a.AssemblyPath = "a.exe";
         a.UseExecConfig = a.UseAppBase = true;
         a.ExeConfigPath = "app.exe";
         a.AppBasePath = "/srv";
       }),
       {"install", "a.exe", "/ExeConfig:app.exe", "/AppBase:/srv"}},
      {"a queued uninstall has no priority",
       With<U>([](U& a) {
         a.AssemblyPath = "a.dll";
         // The same flag as for install, but here it gives /queue without a number.
         a.Queued = true;
       }),
       {"uninstall", "a.dll", "/queue"}},
      {"update",
       With<Up>([](Up& a) {
         a.Verbose = true;
         // Update works without a single assembly, so the inherited path is left out.
         a.AssemblyPath = "ignored.dll";
       }),
       {"update", "/verbose"}},
  });
}

// These actions report a bad setting by throwing, where the other tables of this fixture see
// GetCommandLine return false.
TEST_F(SdkToolCommandLineTest, NativeImageSettingsThatDoNotExpandRaise) {
  TLWNGen20InstallAction action;
  TCommandLine builder;
  // EXPECT_THROW checks only the type, so the inner handler compares the message and throws again
  // to let the macro see the exception.
  EXPECT_THROW(
      {
        try {
          action.GetCommandLine(builder);
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(), "Assembly Path could not be expanded.");
          throw;
        }
      },
      std::exception);
  // With the path in place the build gets past the first check, and the missing configuration path
  // is what raises next.
  action.AssemblyPath = "a.dll";
  action.UseExecConfig = true;
  TCommandLine second;
  EXPECT_THROW(
      {
        try {
          action.GetCommandLine(second);
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(), "Exe Config Path is invalid.");
          throw;
        }
      },
      std::exception);
}

// Validation collects its findings in a list instead of stopping at the first, and looks only at
// the settings the current mode uses.
TEST_F(SdkToolCommandLineTest, ValidationReportsEveryMissingSettingOfTheChosenMode) {
  struct Row {
    const char* name;
    std::function<std::shared_ptr<TLWDotNetAction>()> make;
    std::vector<std::string> entries;  // name: message
  };
  using Ext = TSNExtractPublicKey;
  using M = TLWMageAction;
  using Un = TGACUninstallAction;
  // The extract row has two gaps and must report both, source first. The manifest row fills
  // everything else, so only the certificate is missing. The precompiler row reports nothing
  // although GetCommandLine refuses the same empty virtual path.
  const Row rows[] = {
      {"extract: source and destination",
       With<Ext>([](Ext& a) { a.ExtractToType = TSNExtractToType::extractToCSV; }),
       {"Key File: Key file has not been set", "CSV File: Extract to CSV filename has not been set"}},
      {"manifest: a password without a certificate",
       With<M>([](M& a) {
         a.ProjectPath = "p";
         a.ProjectName = "App";
         a.ApplicationFilesPath = "bin";
         a.CertPassword = "pw";
       }),
       {"Certificate Password: A Certificate has not been set"}},
      {"uninstall by name", With<Un>([](Un&) {}), {"Assembly Name: Assembly name has not been set"}},
      {"resgen: a class needs one input",
       With<TLWResGenAction>([](TLWResGenAction& a) {
         a.CreateClassFile = true;
         a.InputFiles = {"a.resx", "b.resx"};
       }),
       {"Input Files: Creating Strongly-Typed Class Files is only allowed with a single input file"}},
      {"regsvcs",
       With<TRegsvcsAction>([](TRegsvcsAction&) {}),
       {"Assembly File Name: No Assembly specified to register."}},
      {"precompiler: nothing to report",
       With<TASPNetCompilerAction>([](TASPNetCompilerAction& a) { a.VirtualDirPath.clear(); }),
       {}},
  };
  for (const Row& row : rows) {
    TValidationErrors errors;
    // The return value and the list have to agree: true exactly when no entry is expected.
    EXPECT_EQ(row.make()->Validate(errors), row.entries.empty()) << row.name;
    std::vector<std::string> entries;
    // Joins name and message, so a single comparison covers both along with their number and
    // order.
    for (const auto& e : errors.entries) entries.push_back(e.name + ": " + e.message);
    EXPECT_EQ(entries, row.entries) << row.name;
  }
}

// The version check sits in BeforeGetCommandLine, so an unsuitable framework is refused before any
// command line is built.
TEST_F(SdkToolCommandLineTest, PrecompilerAndNativeImagesRefuseVersionsBeforeTwo) {
  std::vector<std::shared_ptr<TLWDotNetAction>> actions = {std::make_shared<TASPNetCompilerAction>(),
                                                           std::make_shared<TLWNGen20InstallAction>()};
  for (auto& action : actions) {
    host_.MemoryLog().Clear();
    action->SetOverrideSDKDefault(true);
    // v1.1 is one of the frameworks the fixture provides, so the refusal is about the minimum and
    // not about an unknown version.
    action->SetSDKVersion("v1.1");
    EXPECT_FALSE(action->BeforeGetCommandLine()) << action->GetActionName();
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{"The current SDK version (v1.1) is less than the minimum version required (v2.0)"}));
  }
}

// The constructor picks the starting version: native image and precompiler actions override a
// default that is too old, while the strong name, cache and linker actions keep following it.
TEST_F(SdkToolCommandLineTest, NewActionsBelowTheirMinimumStartOnTheMinimumExceptTheDefaultFamilies) {
  // Replaces the fixture's frameworks for this test with v1.1 alone. It must come before the
  // actions, which choose their version when they are constructed.
  lwtest::ScopedDotNetFrameworks old({lwtest::DotNetFramework("v1.1", "/fw11", "", "/sdk11")}, "v1.1");
  TLWNGen20InstallAction ngen;
  EXPECT_TRUE(ngen.GetOverrideSDKDefault());
  // v2.0 is chosen although it is not among the frameworks listed here.
  EXPECT_EQ(ngen.GetSDKVersion(), "v2.0");
  TASPNetCompilerAction precompiler;
  EXPECT_TRUE(precompiler.GetOverrideSDKDefault());
  TSNGenerateKeyPair keyPair;
  TGACInstallAction gac;
  TALGenericAL al;
  // Plain pointers to the local objects above, which own nothing and let one loop check three
  // different classes.
  for (TLWDotNetAction* action : std::initializer_list<TLWDotNetAction*>{&keyPair, &gac, &al}) {
    EXPECT_FALSE(action->GetOverrideSDKDefault()) << action->GetActionName();
    EXPECT_EQ(action->GetSDKVersion(), "v1.1") << action->GetActionName();
  }
}

}  // namespace
