// The lines the managed compilers write to their response file, setting by
// setting, and the output lines they count.

#include "PlugIns/DotNetFrameWork/LWCompilerResponseFile.h"

#include "Host/Host.h"
#include "PlugIns/DotNetFrameWork/LWCSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWJSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWVBDotNetCompilerAction.h"
#include "Support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace lw;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Checks the response file text that the C#, VB and J# compiler actions generate, then how they
// count output lines and validate their settings. Most tests set a few fields, call Lines, which
// runs GenerateResponseFile with /proj/ as the base folder, and compare the lines that come back.
// Variables are expanded and errors are logged through the fixture's host, so it must be the
// current host while an action runs. Tests using ElementsAre on the whole result fix its order and
// completeness; those using IsSupersetOf or Contains look at single lines only.
class ResponseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCurrentHost(&host_);
    // The value holds a blank on purpose: a path with %Dir% needs quotes only after expansion, so
    // the tests show that quoting looks at the expanded text.
    host_.Variables().Define("Dir", TVariableType::String, "/work/My Files");
  }
  void TearDown() override { SetCurrentHost(nullptr); }

  // The lines an action writes, with "a.cs" as its source unless it has one.
  TStringVector Lines(TLWManagedCompilerAction& action, bool expectOk = true) {
    // Generation fails without any source, so a test about another setting gets one here. The
    // caller's action is changed, and later calls on it see "a.cs" too.
    if (action.Files.empty() && action.RecurseFiles.empty()) action.Files = "a.cs";
    TResponseFileArguments arguments;
    // EXPECT rather than ASSERT, so the lines gathered so far are returned even when generation
    // fails as expected.
    EXPECT_EQ(action.GenerateResponseFile("/proj/", arguments), expectOk);
    return arguments.Lines();
  }
  std::vector<std::string> Errors() { return host_.MemoryLog().Messages(stError); }

  THost host_;
};

TEST_F(ResponseFileTest, SingleValuesAreQuotedOnlyWhenTheyHoldABlankAndNoQuote) {
  struct Case {
    const char* value;
    const char* second;
    bool bare;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"out.dll", "", false, {"/out:out.dll"}},
      {"%Dir%/out.dll", "", false, {"/out:\"/work/My Files/out.dll\""}},
      {"\"/a b/out.dll\"", "", false, {"/out:\"/a b/out.dll\""}},
      {"say \"x y\"", "", false, {"/out:say \"x y\""}},
      // The closing quote must survive the compiler's reading of backslashes.
      {"C:\\My Dir\\", "", false, {"/out:\"C:\\My Dir\\\\\""}},
      {"C:\\NoBlank\\", "", false, {"/out:C:\\NoBlank\\"}},
      {"  trimmed  ", "", false, {"/out:trimmed"}},
      {"", "", false, {}},
      {"", "", true, {"/out"}},
      {"dir", "*.cs", false, {"/out:dir,*.cs"}},
  };
  for (const Case& c : cases) {
    TLWCSharpCompilerAction action;
    TResponseFileArguments arguments;
    const TResponseOption option{{"/out", "Output File", TArgumentUse::Optional, kArgBlankQuoted}, ",", c.bare};
    // Writing no line for an empty value also counts as success.
    EXPECT_TRUE(AddResponseOption(action, arguments, option, c.value, c.second)) << c.value;
    EXPECT_EQ(arguments.Lines(), c.lines) << c.value;
  }
}

TEST_F(ResponseFileTest, AFailedExpansionStopsTheFileUnderTheSettingsCaption) {
  TLWCSharpCompilerAction action;
  // The variable is not defined, so its expansion fails and generation stops with one error.
  action.OutputFile = "%Missing%";
  Lines(action, false);
  ASSERT_EQ(Errors().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the message and leaves the rest open.
  EXPECT_EQ(Errors()[0].rfind("Error expanding Output File", 0), 0u) << Errors()[0];
}

TEST_F(ResponseFileTest, ReferencesSplitAtSemicolonsAndCommasGiveOneTrimmedQuotedLineEach) {
  TLWCSharpCompilerAction action;
  // The blanks around the second name are trimmed but the one inside it stays, and the closing
  // semicolon adds no empty reference. Unlike the output file, a reference is quoted even without
  // a blank.
  action.References = "System.dll; /lib/My Lib.dll ,Other.dll;";
  EXPECT_THAT(Lines(action), IsSupersetOf({"/reference:\"System.dll\"", "/reference:\"/lib/My Lib.dll\"",
                                           "/reference:\"Other.dll\""}));
}

TEST_F(ResponseFileTest, TheBaseAddressIsWrittenOnlyForLibrariesAndModules) {
  for (TDotNetTarget target :
       {TDotNetTarget::Exe, TDotNetTarget::WindowsExe, TDotNetTarget::Lib, TDotNetTarget::Module}) {
    TLWCSharpCompilerAction action;
    action.Target = target;
    action.BaseAddress = "0x11000000";
    bool expected = target == TDotNetTarget::Lib || target == TDotNetTarget::Module;
    TStringVector lines = Lines(action);
    // Counting instead of searching also catches an address written twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "/baseaddress:0x11000000"), expected ? 1 : 0)
        << static_cast<int>(target);
  }
}

TEST_F(ResponseFileTest, TheRecursiveSearchJoinsFolderAndMaskWithOneDelimiter) {
  struct Case {
    const char* dir;
    const char* mask;
    const char* line;
  };
  // A delimiter is added only if neither side has one, and a backslash at the end of the folder
  // counts and is kept. An empty folder adds none, so the mask stands alone. Only the folder is
  // quoted when it holds a blank; delimiter and mask follow outside the quotes.
  const Case cases[] = {
      {"src", "*.cs", "/recurse:src/*.cs"},           {"src/", "*.cs", "/recurse:src/*.cs"},
      {"src\\", "*.cs", "/recurse:src\\*.cs"},        {"src", "/*.cs", "/recurse:src/*.cs"},
      {"my src", "*.cs", "/recurse:\"my src\"/*.cs"}, {"", "*.cs", "/recurse:*.cs"},
  };
  for (const Case& c : cases) {
    TLWCSharpCompilerAction action;
    action.RecurseDir = c.dir;
    action.RecurseFiles = c.mask;
    EXPECT_THAT(Lines(action), Contains(c.line)) << c.dir << " " << c.mask;
  }
}

TEST_F(ResponseFileTest, ARecursiveMaskAloneNeedsNoSourceListButNothingAtAllFails) {
  TLWCSharpCompilerAction action;
  action.RecurseFiles = "*.cs";
  TStringVector lines = Lines(action);
  // The search is the last line, where the sources would otherwise stand, so no empty source entry
  // follows it.
  EXPECT_EQ(lines.back(), "/recurse:*.cs");
  EXPECT_TRUE(Errors().empty());

  TLWCSharpCompilerAction none;
  TResponseFileArguments noArguments;
  // Called directly because Lines would supply a source and hide the failure.
  EXPECT_FALSE(none.GenerateResponseFile("/proj/", noArguments));
  EXPECT_THAT(Errors(), ElementsAre("No Files to Compile!"));
}

TEST_F(ResponseFileTest, SourcesAreQuotedOneALineInTheirOrder) {
  TLWCSharpCompilerAction action;
  // The empty entry between the two semicolons is dropped, and b.cs stays ahead of a.cs because
  // the list is not sorted.
  action.Files = "b.cs;%Dir%/a.cs;;c.cs";
  TStringVector lines = Lines(action);
  ASSERT_GE(lines.size(), 3u);
  // The sources close the file, so its last three lines are compared.
  EXPECT_THAT(TStringVector(lines.end() - 3, lines.end()),
              ElementsAre("\"b.cs\"", "\"/work/My Files/a.cs\"", "\"c.cs\""));
}

TEST_F(ResponseFileTest, ResourcesGetLogicalNamesBelowTheRootNamespace) {
  TLWCSharpCompilerAction action;
  action.RootNameSpace = "App";
  // The logical name is the root namespace plus the path below the base folder with dots for
  // slashes: /proj/Images/logo.bmp gives App.Images.logo.bmp. The second file already has App. at
  // the start of its name and is written without a logical name; its own quotes are not doubled.
  action.Resources = "/proj/Images/logo.bmp, \"/proj/obj/App.Strings.resources\", /proj/x.ico=Icon1";
  action.ExtraResources = "/proj/Pre.resources";
  action.LinkResources = "/proj/a b.res=Linked,/proj/c.res";
  EXPECT_THAT(Lines(action), IsSupersetOf({
                                 "/linkresource:\"/proj/a b.res,Linked\"",
                                 "/linkresource:\"/proj/c.res\"",
                                 "/resource:\"/proj/Images/logo.bmp\",\"App.Images.logo.bmp\"",
                                 "/resource:\"/proj/obj/App.Strings.resources\"",
                                 // An identifier of its own needs no logical name.
                                 "/resource:\"/proj/x.ico,Icon1\"",
                                 "/resource:\"/proj/Pre.resources\",\"App.Pre.resources\"",
                             }));
}

TEST_F(ResponseFileTest, CSharpLinesComeFirstInTheirOrder) {
  TLWCSharpCompilerAction action;
  // The fields are set in the order of the expected lines only for reading; the two lines not set
  // here, /checked- and /warn:4, come from defaults.
  action.FileAlign = TCSharpFileAlign::fa4096;
  action.DocFile = "doc.xml";
  action.FullPaths = true;
  action.CompileUnsafe = true;
  // The C# library option is quoted as a whole, with the switch inside the quotes, unlike the
  // options that quote only their value.
  action.LibLocations = "%Dir%/lib";
  action.Icon = "a.ico";
  action.Target = TDotNetTarget::Exe;
  action.NoLogo = true;
  action.Debug = TDotNetDebugOptions::DebugPDBOnly;
  action.OutputFile = "out.exe";
  EXPECT_THAT(Lines(action), ElementsAre("/filealign:4096", "/doc:doc.xml", "/checked-", "/fullpaths", "/unsafe",
                                         "/warn:4", "\"/lib:/work/My Files/lib\"", "/win32icon:\"a.ico\"",
                                         "/target:exe", "/nologo", "/debug:pdbonly", "/out:out.exe", "\"a.cs\""));
}

TEST_F(ResponseFileTest, CSharpIncrementalBuildsWriteNoDocumentationAndTheWarningLevelIsAlwaysThere) {
  TLWCSharpCompilerAction fresh;
  EXPECT_THAT(Lines(fresh), IsSupersetOf({"/checked-", "/warn:4", "/target:library", "/debug:full"}));

  TLWCSharpCompilerAction action;
  // An incremental build suppresses the /doc line although DocFile is set.
  action.Incremental = true;
  action.DocFile = "doc.xml";
  // Turning warnings off writes level 0 instead of leaving the line out.
  action.WarningLevel = TDotNetWarningLevels::WarnOff;
  action.Checked = true;
  TStringVector lines = Lines(action);
  EXPECT_THAT(lines, IsSupersetOf({"/incremental+", "/warn:0", "/checked+"}));
  EXPECT_THAT(lines, Not(Contains("/doc:doc.xml")));
}

TEST_F(ResponseFileTest, VBLinesComeFirstInTheirOrder) {
  TLWVBDotNetCompilerAction action;
  action.TargetCF = true;
  action.Imports = "System,System.Data";
  action.KeyFile = "%Dir%/key.snk";
  action.OptionStrict = true;
  action.SDKPath = "/sdk";
  action.RootNameSpace = "App";
  // VB gets one /libpath line for each folder between semicolons.
  action.LibLocations = "/lib1;/lib2";
  action.Win32Resources = "a.res";
  action.Target = TDotNetTarget::WindowsExe;
  // DebugOff adds no line at all, which the full comparison below proves.
  action.Debug = TDotNetDebugOptions::DebugOff;
  EXPECT_THAT(Lines(action),
              ElementsAre("/netcf", "/imports:System,System.Data", "/keyfile:\"/work/My Files/key.snk\"",
                          "/optionstrict", "/sdkpath:/sdk", "/rootnamespace:App", "/libpath:\"/lib1\"",
                          "/libpath:\"/lib2\"", "/win32resource:\"a.res\"", "/target:winexe", "\"a.cs\""));

  TLWVBDotNetCompilerAction binary;
  // The default comparison writes no option; only the text setting does.
  EXPECT_THAT(Lines(binary), Not(Contains(::testing::StartsWith("/optioncompare"))));
  binary.OptionCompare = TVBDotNetOptionCompare::OptCompareText;
  EXPECT_THAT(Lines(binary), Contains("/optioncompare:text"));
}

TEST_F(ResponseFileTest, JSharpSwitchesFollowTheWarningLevelAndThePackageMapsGoToASecondFile) {
  lwtest::TempDir dir;
  TLWJSharpCompilerAction action;
  // The package map file is written to the project folder, so the test points it at a temporary
  // one.
  action.ProjectDir = dir.Path();
  action.SecureScoping = true;
  action.DisableLangExt = true;
  TStringVector lines = Lines(action);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_THAT(TStringVector(lines.begin(), lines.begin() + 3), ElementsAre("/warn:4", "/securescoping", "/x"));
  // Without package maps no second file is created.
  EXPECT_FALSE(lwtest::PathExists(dir / kJcpaFileName));

  action.JCPA = {"com.ms.wfc=System.Windows.Forms", "java.util=System.Collections"};
  lines = Lines(action);
  EXPECT_THAT(lines, Contains("/jcpa:@\"" + (dir / kJcpaFileName) + "\""));
  // The file starts with the UTF-8 byte order mark, and each map ends in CR LF, the last one
  // included. The literal is split after the mark because a hex escape takes every hex digit that
  // follows, and the c of "com" would become part of it.
  EXPECT_EQ(lwtest::ReadFile(dir / kJcpaFileName),
            "\xEF\xBB\xBF"
            "com.ms.wfc=System.Windows.Forms\r\njava.util=System.Collections\r\n");
}

TEST_F(ResponseFileTest, AJcpaFileThatCannotBeReplacedFailsTheFile) {
  lwtest::TempDir dir;
  std::string jcpa = dir.Write(kJcpaFileName, "old");
  ASSERT_EQ(chmod(jcpa.c_str(), 0444), 0);  // read-only files are not deleted
  TLWJSharpCompilerAction action;
  action.ProjectDir = dir.Path();
  action.JCPA = {"a=b"};
  Lines(action, false);
  EXPECT_THAT(Errors(), ElementsAre("Could not create the jcpa file: " + jcpa));
  // The old file must be intact after the failure, not emptied or half written.
  EXPECT_EQ(lwtest::ReadFile(jcpa), "old");
}

TEST_F(ResponseFileTest, ErrorAndWarningLinesAreCountedInEachCompilersForm) {
  struct Case {
    const char* line;
    int csErrors, csWarnings, vbErrors, vbWarnings;
  };
  // C# errors carry line and column with the colon right after the bracket; VB has the line alone
  // and a blank before the colon. Each action ignores the other's form. A warning without a
  // position and the closing summary are not counted by either.
  const Case cases[] = {
      {"a.cs(1,19): error CS0029: Cannot implicitly convert", 1, 0, 0, 0},
      {"a.cs(3,9): warning CS0168: unused", 0, 1, 0, 0},
      {"warning CS2002: Source filenames", 0, 0, 0, 0},
      {"a.vb(3) : error BC30451: Name 'x' is not declared.", 0, 0, 1, 0},
      {"a.vb(4) : warning BC42024: Unused local", 0, 0, 0, 1},
      {"Compilation failed: 1 error(s), 0 warnings", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // New actions for each line, since the counters add up over the lines an action is given.
    TLWCSharpCompilerAction cs;
    TLWVBDotNetCompilerAction vb;
    cs.OnStdOutLine(c.line);
    vb.OnStdOutLine(c.line);
    EXPECT_EQ(cs.ErrorCount(), c.csErrors) << c.line;
    EXPECT_EQ(cs.WarningCount(), c.csWarnings) << c.line;
    EXPECT_EQ(vb.ErrorCount(), c.vbErrors) << c.line;
    EXPECT_EQ(vb.WarningCount(), c.vbWarnings) << c.line;
  }
}

TEST_F(ResponseFileTest, ValidationNamesTheMissingFolderAndSources) {
  struct Case {
    bool vb;
    const char* dir;
    const char* files;
    const char* recurse;
    std::vector<std::string> names;
  };
  // A recursive mask stands in for the source list in C# but not in VB, which still reports Files
  // in the third case.
  const Case cases[] = {
      {false, "", "", "", {"Project Directory", "Files"}},
      {false, "/p", "", "*.cs", {}},
      {true, "/p", "", "*.vb", {"Files"}},
      {true, "/p", "a.vb", "", {}},
  };
  for (const Case& c : cases) {
    TLWCSharpCompilerAction cs;
    TLWVBDotNetCompilerAction vb;
    // The cast gives both branches the common base type; the two actions are different classes,
    // and the conditional would not compile without it.
    TLWManagedCompilerAction& action = c.vb ? static_cast<TLWManagedCompilerAction&>(vb) : cs;
    action.ProjectDir = c.dir;
    action.Files = c.files;
    action.RecurseFiles = c.recurse;
    TValidationErrors errors;
    action.Validate(errors);
    std::vector<std::string> names;
    for (const auto& e : errors.entries) {
      // The SDK entry is left out so that the comparison covers only the fields set in the table.
      if (e.name != ".NET SDK") names.push_back(e.name);
    }
    EXPECT_EQ(names, c.names) << c.dir << c.files << c.recurse;
  }
}

}  // namespace
