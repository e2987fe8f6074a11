// The version-information filers: the version information of .dof,
// .bdsproj and .dproj files read into a version container and written
// back, compared byte for byte with golden files.

#include "Host/VersionInformation.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionInfo.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;

// Runs each version-information filer over copies of fixture files. A test copies a fixture to App
// with the right extension, reads it into a container, changes some values, writes them back and
// compares the whole file, so an unintended change anywhere in it shows. The compiler version
// selects the filer, and for XE2 and later the platform and configuration select the group within
// the file. Reads leave variables as they are while writes expand the year, and the compile date
// is fixed, which keeps the results the same from run to run.
const std::string kData = LW_TEST_DATA_DIR;

// A container whose compile date is fixed.
class TFixedDateVersionInfo : public TVersionInfoContainer {
 public:
  // The real text would change with the clock and could not be compared with a stored file.
  std::string GetCompileDateText() const override { return "26/12/2026 10:00:00"; }
};

// The expander for reads: variables such as $(MSBuildProjectName) stay in the text and can be
// checked as the file holds them.
std::string Identity(const std::string& value) { return value; }
// The expander for writes, with a fixed year so that the expected text does not age.
std::string ExpandYear(const std::string& value) { return ReplaceAll(value, "$(Year)", "2026"); }

class DelphiVersionInfoTest : public ::testing::Test {
 protected:
  // Copies a fixture into the test's folder as App<extension>; the
  // project file beside it.
  std::string Fixture(const std::string& name, const std::string& extension) {
    // A second call overwrites App with the fresh fixture, which is how a test starts over after a
    // write. The returned project path is a name only; App.dpr is never created here.
    dir_.Write("App" + extension, lwtest::ReadFile(kData + "/" + name));
    return dir_ / "App.dpr";
  }
  std::string Written(const std::string& extension) const { return lwtest::ReadFile(dir_ / ("App" + extension)); }
  // Reads from the data folder, so it also serves to fetch an unmodified fixture as the base of an
  // expected text.
  static std::string Golden(const std::string& name) { return lwtest::ReadFile(kData + "/" + name); }

  // The message is cleared first so that what error_ holds afterwards belongs to this call.
  // Platform and configuration may stay empty for the formats before XE2.
  bool Read(V version, const std::string& project, TVersionInfoContainer& info, bool numbersOnly = false,
            const std::string& platform = "", const std::string& config = "") {
    error_.clear();
    return ReadProjectVersionInfo(version, platform, config, Identity, project, info, numbersOnly, error_);
  }
  // Takes numbersOnly without a default, so each call states whether the flags and keys are to be
  // written too.
  bool Write(V version, const std::string& project, const TVersionInfoContainer& info, bool numbersOnly,
             const std::string& platform = "", const std::string& config = "") {
    error_.clear();
    return WriteProjectVersionInfo(version, platform, config, ExpandYear, project, info, numbersOnly, error_);
  }

  lwtest::TempDir dir_;
  std::string error_;
};

TEST_F(DelphiVersionInfoTest, TheFactoryPicksTheFilerOfEachFormat) {
  // The same platform and configuration are passed throughout, so the version alone decides the
  // outcome.
  auto filer = [](V version) { return CreateVersionInfoFiler(version, "Win32", "Debug", Identity); };
  EXPECT_TRUE(dynamic_cast<TLWDOFVersionInfoFiler*>(filer(V::Delphi5).get()));
  EXPECT_TRUE(dynamic_cast<TLWBDSProjVersionInfoFiler*>(filer(V::Delphi2005).get()));
  EXPECT_TRUE(dynamic_cast<TLWDProjVersionInfoFiler*>(filer(V::Delphi2007).get()));
  EXPECT_TRUE(dynamic_cast<TLWDProjVersionInfoFiler*>(filer(V::DelphiXE).get()));
  // XE and XE2 share the .dproj extension but not the layout, so the border between the two filers
  // lies exactly here.
  EXPECT_FALSE(dynamic_cast<TLWDProjVersionInfoFilerXE2*>(filer(V::DelphiXE).get()));
  EXPECT_TRUE(dynamic_cast<TLWDProjVersionInfoFilerXE2*>(filer(V::DelphiXE2).get()));
  EXPECT_TRUE(dynamic_cast<TLWDProjVersionInfoFilerXE2*>(filer(V::Delphi13).get()));
  // A version without a filer gives a null pointer, which the read and write functions below turn
  // into a message. A missing expander is treated as a programming error instead and throws.
  EXPECT_EQ(filer(V::BCB6), nullptr);
  EXPECT_THROW(CreateVersionInfoFiler(V::Delphi7, "", "", nullptr), std::invalid_argument);

  TVersionInfoContainer info;
  EXPECT_FALSE(Read(V::BCB6, dir_ / "App.dpr", info));
  EXPECT_EQ(error_, "No version information filer registered for Delphi version : C++ Builder 6");
  EXPECT_FALSE(Write(V::BCB3, dir_ / "App.dpr", info, true));
  EXPECT_EQ(error_, "No version information filer registered for Delphi version : C++ Builder 3");
}

TEST_F(DelphiVersionInfoTest, MissingSettingsFilesNameTheFile) {
  TVersionInfoContainer info;
  const std::string project = dir_ / "App.dpr";
  EXPECT_FALSE(Read(V::Delphi7, project, info));
  // Each format words its message differently, and the texts are compared whole. Reads put a
  // general line in front, separated by CR LF, while writes give the plain reason.
  EXPECT_EQ(error_,
            "Error loading version numbers from dof file\r\nSettings file does not exist : " + (dir_ / "App.dof"));
  EXPECT_FALSE(Read(V::Delphi2006, project, info));
  EXPECT_EQ(error_, "Error loading Version numbers from settings file.\r\nSettings File does not exist : " +
                        (dir_ / "App.bdsproj"));
  EXPECT_FALSE(Read(V::Delphi12, project, info, false, "Win32", "Debug"));
  EXPECT_EQ(error_, "Error loading Version numbers from settings file.\r\nSettings File does not exist : " +
                        (dir_ / "App.dproj"));
  EXPECT_FALSE(Write(V::Delphi2010, project, info, true));
  EXPECT_EQ(error_, "File does not exist : " + (dir_ / "App.dproj"));
  EXPECT_FALSE(Write(V::Delphi2005, project, info, true));
  EXPECT_EQ(error_, "File does not exist : " + (dir_ / "App.bdsproj"));
  // The failed write must not leave a new settings file behind.
  EXPECT_FALSE(lwtest::PathExists(dir_ / "App.bdsproj"));

  // The VersionInfo element is never closed, so the file exists but does not parse.
  dir_.Write("App.dproj", "<Project><VersionInfo></Project>");
  EXPECT_FALSE(Read(V::Delphi2010, project, info));
  // Only the start is compared, by way of rfind at position 0, because the rest describes the
  // parse error.
  EXPECT_EQ(error_.rfind("Error loading dproj file : ", 0), 0u) << error_;
}

// ---------------------------------------------------------------- .dof

TEST_F(DelphiVersionInfoTest, DofReadsNumbersFlagsAndKeys) {
  const std::string project = Fixture("Version.dof", ".dof");
  TVersionInfoContainer numbers;
  // A marker that differs from the 1033 in the file. It has to survive the numbers-only read and
  // would be overwritten by a full one.
  numbers.SetLocale(1);
  ASSERT_TRUE(Read(V::Delphi7, project, numbers, true)) << error_;
  EXPECT_EQ(numbers.GetVersionNumberText(), "2.1.0.56");
  EXPECT_EQ(numbers.GetLocale(), 1);  // numbers only

  TVersionInfoContainer info;
  ASSERT_TRUE(Read(V::Delphi7, project, info)) << error_;
  EXPECT_TRUE(info.GetIncludeVerInfo());
  EXPECT_TRUE(info.GetIsPreReleaseFlag());
  EXPECT_FALSE(info.GetIsDLLFileType());
  EXPECT_EQ(info.GetLocale(), 1033);
  EXPECT_EQ(info.GetVersionInfoKeyLines(),
            (TStringVector{"CompanyName=Acme", "FileDescription=The app", "FileVersion=2.1.0.56", "InternalName=",
                           "LegalCopyright=(c) \"Acme\"", "ProductName=App", "ProductVersion=2.1", "Comments="}));

  dir_.Write("App.dof", "[Version Info]\r\nMinorVer=3\r\n");
  ASSERT_TRUE(Read(V::Delphi7, project, info));
  EXPECT_EQ(info.GetVersionNumberText(), "1.3.0.0");
  EXPECT_EQ(info.GetCodePage(), 1252);
  EXPECT_EQ(info.GetLocale(), 3081);
}

TEST_F(DelphiVersionInfoTest, DofWriteMatchesTheGoldenFile) {
  const std::string project = Fixture("Version.dof", ".dof");
  TFixedDateVersionInfo info;
  ASSERT_TRUE(Read(V::Delphi7, project, info));
  info.SetBuildVersion(57);
  info.SetIsDebugFlag(true);
  info.SetAutoUpdateFileVersionString(true);
  info.SetIncludeCompileDate(true);
  info.SetVersionInfoKey("LegalTrademarks", "Acme $(Year)");
  ASSERT_TRUE(Write(V::Delphi7, project, info, false)) << error_;
  EXPECT_EQ(Written(".dof"), Golden("Version.dof.golden"));

  // Numbers only: the version section and the file version key.
  const std::string numbersProject = Fixture("Version.dof", ".dof");
  // The container still carries the debug flag, the compile date and the trademark text from
  // above. None of them may reach the file, so the expected text differs from the fixture in two
  // places.
  ASSERT_TRUE(Write(V::Delphi7, numbersProject, info, true)) << error_;
  std::string expected = Golden("Version.dof");
  expected = ReplaceAll(expected, "Build=56", "Build=57");
  expected = ReplaceAll(expected, "FileVersion=2.1.0.56", "FileVersion=2.1.0.57");
  EXPECT_EQ(Written(".dof"), expected);

  // A value that cannot be written fails the write and leaves the file.
  const std::string before = Written(".dof");
  std::string error;
  // This expander adds a line break to each value. Written out, it would start a new line and so a
  // new entry in the file, which is why the filer has to refuse the value.
  auto filer = CreateVersionInfoFiler(V::Delphi7, "", "", [](const std::string& v) { return v + "\r\nInjected=1"; });
  EXPECT_FALSE(filer->WriteVersionInfo(numbersProject, info, false, error));
  EXPECT_EQ(error.rfind("Error saving changes to settings file : ", 0), 0u) << error;
  // The file is compared in full, since a write that failed halfway could have changed entries
  // before the bad one.
  EXPECT_EQ(Written(".dof"), before);
}

// A key's value is written so that it reads back as it was, outer blanks,
// quotes around it and NUL bytes included, and a second write of what was
// read leaves the file as the first left it.
TEST_F(DelphiVersionInfoTest, DofKeyValuesReadBackAsWritten) {
  const std::string values[] = {
      " padded ", "\"quoted\"", "'single'", std::string("nul\0", 4), std::string("\0\0", 2), "(c) \"Acme\""};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    const std::string project = Fixture("Version.dof", ".dof");
    TVersionInfoContainer info;
    ASSERT_TRUE(Read(V::Delphi7, project, info)) << error_;
    info.SetVersionInfoKey("Comments", value);
    ASSERT_TRUE(Write(V::Delphi7, project, info, false)) << error_;
    // Kept to compare with the second write below. A quoting rule that added a layer on each round
    // would pass the value check once and still let the file grow.
    const std::string first = Written(".dof");
    // A new container, so the value can only have come from the file.
    TVersionInfoContainer again;
    ASSERT_TRUE(Read(V::Delphi7, project, again)) << error_;
    EXPECT_EQ(again.GetVersionInfoKey("Comments"), value);
    ASSERT_TRUE(Write(V::Delphi7, project, again, false)) << error_;
    EXPECT_EQ(Written(".dof"), first);
  }
  // A key line holding a lone carriage return is read as two lines, and
  // written so from the first write on.
  const std::string project = Fixture("Version.dof", ".dof");
  // The length covers the whole literal, including the NUL within it, at which the string would
  // otherwise end.
  dir_.Write("App.dof", std::string("[Version Info Keys]\nComments= \"\0 \"\r\rLater\n", 42));
  TVersionInfoContainer info;
  ASSERT_TRUE(Read(V::Delphi7, project, info)) << error_;
  ASSERT_TRUE(Write(V::Delphi7, project, info, false)) << error_;
  const std::string first = Written(".dof");
  // Later had no equals sign in the input and gets one on the first write, so the form is settled
  // before the further rounds.
  EXPECT_NE(first.find(std::string("Comments=\"\"\0 \"\"\nLater=\n", 23)), std::string::npos) << first;
  // Two more rounds through the same container, each of which has to give the same bytes again.
  for (int cycle = 0; cycle < 2; ++cycle) {
    ASSERT_TRUE(Read(V::Delphi7, project, info)) << error_;
    ASSERT_TRUE(Write(V::Delphi7, project, info, false)) << error_;
    EXPECT_EQ(Written(".dof"), first);
  }
}

// ---------------------------------------------------------------- .bdsproj and .dproj to XE

TEST_F(DelphiVersionInfoTest, BdsProjReadAndWriteBack) {
  const std::string project = Fixture("Version.bdsproj", ".bdsproj");
  TFixedDateVersionInfo info;
  ASSERT_TRUE(Read(V::Delphi2006, project, info)) << error_;
  EXPECT_EQ(info.GetVersionNumberText(), "3.2.1.9");
  EXPECT_TRUE(info.GetIsDLLFileType());
  EXPECT_EQ(info.GetLocale(), 1031);
  EXPECT_EQ(info.GetVersionInfoKeyLines(),
            (TStringVector{"CompanyName=Acme & Sons", "FileVersion=3.2.1.9", "LegalCopyright=(c) \"Acme\"",
                           "ProductVersion=3.2", "CompileDate="}));

  info.SetBuildVersion(10);
  info.SetIsDLLFileType(false);
  info.SetIncludeCompileDate(true);
  info.SetAutoUpdateFileVersionString(true);
  info.SetVersionInfoKey("LegalCopyright", "(c) \"Acme\" $(Year)");
  // The keys read above do not include this one; the comparison with the golden file covers how
  // the filer treats it.
  info.SetVersionInfoKey("ProductName", "Not in the file");
  ASSERT_TRUE(Write(V::Delphi2006, project, info, false)) << error_;
  EXPECT_EQ(Written(".bdsproj"), Golden("Version.bdsproj.golden"));
}

TEST_F(DelphiVersionInfoTest, Delphi2007ReadsBothFormsOfTheInnerProject) {
  // The two files hold the same version information in different layouts, so the same expectations
  // apply to both.
  for (const char* name : {"Inner2007.dproj", "Alt2007.dproj"}) {
    const std::string project = Fixture(name, ".dproj");
    TVersionInfoContainer info;
    ASSERT_TRUE(Read(V::Delphi2007, project, info)) << name << ": " << error_;
    EXPECT_EQ(info.GetVersionNumberText(), "4.5.6.7") << name;
    EXPECT_EQ(info.GetLocale(), 2057) << name;
    EXPECT_TRUE(info.GetIncludeVerInfo()) << name;
    EXPECT_EQ(info.GetVersionInfoKeyLines(), (TStringVector{"CompanyName=Acme", "FileVersion=4.5.6.7"})) << name;
  }
  // Read as a later release, the inner project is not where it looks.
  const std::string project = Fixture("Inner2007.dproj", ".dproj");
  TVersionInfoContainer info;
  ASSERT_TRUE(Read(V::Delphi2010, project, info));
  EXPECT_EQ(info.GetVersionNumberText(), "1.0.0.0");
}

TEST_F(DelphiVersionInfoTest, NumbersOnlyWriteOfDelphi2010ChangesTheNumbersAndTheFileVersion) {
  const std::string original = Golden("Version2010.dproj");
  const std::string project = Fixture("Version2010.dproj", ".dproj");
  TFixedDateVersionInfo info;
  // The container is filled by hand and never read from the file. It has no company name or other
  // keys, so a write that went beyond the numbers would show as lost text.
  info.SetIncludeVerInfo(true);
  info.SetMajorVersion(2);
  info.SetMinorVersion(4);
  info.SetReleaseVersion(6);
  info.SetBuildVersion(8);
  info.SetAutoUpdateFileVersionString(true);
  ASSERT_TRUE(Write(V::Delphi2010, project, info, true)) << error_;
  std::string expected = original;
  for (auto [from, to] : {std::pair{"\"MajorVer\">1", "\"MajorVer\">2"},
                          {"\"MinorVer\">0", "\"MinorVer\">4"},
                          {"\"Release\">0", "\"Release\">6"},
                          {"\"Build\">0", "\"Build\">8"},
                          {"\"FileVersion\">1.0.0.0", "\"FileVersion\">2.4.6.8"}})
    expected = ReplaceAll(expected, from, to);
  EXPECT_EQ(Written(".dproj"), expected);

  // Without a FileVersion key in the file, none is added.
  const std::string withoutKey = ReplaceAll(
      original, "                    <VersionInfoKeys Name=\"FileVersion\">1.0.0.0</VersionInfoKeys>\r\n", "");
  // Confirms that the line was found and removed. If the fixture's indentation changed, nothing
  // would be replaced and the checks below would test the wrong case.
  ASSERT_NE(withoutKey, original);
  dir_.Write("App.dproj", withoutKey);
  ASSERT_TRUE(Write(V::Delphi2010, project, info, true)) << error_;
  const std::string written = Written(".dproj");
  EXPECT_EQ(written.find("Name=\"FileVersion\""), std::string::npos);
  // The missing key does not stop the write: the build number is updated all the same.
  EXPECT_NE(written.find("\"Build\">8"), std::string::npos);
}

TEST_F(DelphiVersionInfoTest, AUtf16SettingsFileStaysUtf16) {
  // ASCII text as UTF-16 LE after its byte-order mark.
  auto utf16 = [](const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    // Each ASCII character becomes its own byte followed by a zero byte, low byte first. The
    // braces matter, as they build a two-character string.
    for (char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
  };
  // Drops the three-byte UTF-8 mark at the start and changes the encoding named in the text, so
  // that it agrees with the bytes produced by the lambda.
  const std::string text = ReplaceAll(Golden("Version2010.dproj").substr(3), "utf-8", "utf-16");
  dir_.Write("App.dproj", utf16(text));
  TFixedDateVersionInfo info;
  ASSERT_TRUE(Read(V::Delphi2010, dir_ / "App.dpr", info)) << error_;
  EXPECT_EQ(info.GetVersionInfoKeyLines(),
            (TStringVector{"CompanyName=Acme", "FileVersion=1.0.0.0", "ProductVersion=1.0"}));
  info.SetBuildVersion(5);
  ASSERT_TRUE(Write(V::Delphi2010, dir_ / "App.dpr", info, true)) << error_;
  EXPECT_EQ(Written(".dproj"), utf16(ReplaceAll(text, "\"Build\">0", "\"Build\">5")));
}

// ---------------------------------------------------------------- .dproj XE2 on

TEST_F(DelphiVersionInfoTest, XE2ReadsInheritedValuesOfTheConfigurationAndPlatform) {
  const std::string project = Fixture("VersionXE2.dproj", ".dproj");
  TVersionInfoContainer info;
  ASSERT_TRUE(Read(V::Delphi12, project, info, false, "Win32", "Release")) << error_;
  // Build 7 comes from the Win32 values, while the FileVersion key below still says 1.2.0.0.
  // Reading takes the key as it stands and does not bring it in line with the numbers.
  EXPECT_EQ(info.GetVersionNumberText(), "1.2.0.7");
  EXPECT_TRUE(info.GetIncludeVerInfo());
  EXPECT_EQ(info.GetLocale(), 1033);
  EXPECT_EQ(info.GetCodePage(), 1252);
  EXPECT_EQ(info.GetVersionInfoKeyLines(),
            (TStringVector{"CompanyName=Acme", "FileDescription=$(MSBuildProjectName)", "FileVersion=1.2.0.0",
                           "ProductVersion=1.2", "Comments=release build"}));

  TVersionInfoContainer win64;
  // The same file without the Win32 additions: the build number falls back to 0, and the release
  // comment is gone, leaving four keys.
  ASSERT_TRUE(Read(V::Delphi12, project, win64, false, "Win64", "Release"));
  EXPECT_EQ(win64.GetVersionNumberText(), "1.2.0.0");
  EXPECT_EQ(win64.GetVersionInfoKeyLines().size(), 4u);
}

TEST_F(DelphiVersionInfoTest, XE2WithoutKeysGivesTheNineDefaultKeys) {
  // The root is empty but in the MSBuild namespace, so the file counts as a valid project that
  // simply has no settings.
  dir_.Write("App.dproj", "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\"/>");
  TVersionInfoContainer info;
  ASSERT_TRUE(Read(V::DelphiXE2, dir_ / "App.dpr", info, false, "Win32", "Debug")) << error_;
  // The two version keys are filled in and the other seven are empty, so a user sees the usual
  // names ready for editing.
  EXPECT_EQ(
      info.GetVersionInfoKeyLines(),
      (TStringVector{"CompanyName=", "FileDescription=", "FileVersion=1.0.0.0", "InternalName=", "LegalCopyright=",
                     "LegalTrademarks=", "OriginalFilename=", "ProductName=", "ProductVersion=1.0.0.0"}));
  EXPECT_EQ(info.GetVersionNumberText(), "1.0.0.0");
}

TEST_F(DelphiVersionInfoTest, XE2WriteAddsTheGroupOfTheConfigurationAndPlatformLast) {
  const std::string project = Fixture("VersionXE2.dproj", ".dproj");
  TFixedDateVersionInfo info;
  // Read for the same platform and configuration as the write below, so the inherited values are
  // in the container before a few of them are changed.
  ASSERT_TRUE(Read(V::Delphi12, project, info, false, "Win64", "Release"));
  info.SetBuildVersion(12);
  info.SetIsSpecialFlag(true);
  info.SetCodePage(65001);
  info.SetAutoUpdateFileVersionString(true);
  info.SetLinkFileAndProductVersion(true);
  info.SetAutoUpdateProductVersionString(true);
  info.SetVersionInfoKey("FileDescription", "Not expanded $(Year)");
  ASSERT_TRUE(Write(V::Delphi12, project, info, false, "Win64", "Release")) << error_;
  EXPECT_EQ(Written(".dproj"), Golden("VersionXE2.Release_Win64.golden"));

  // A numbers-only write changes the four numbers only.
  const std::string numbersProject = Fixture("VersionXE2.dproj", ".dproj");
  // The special flag and the new file description are still set in the container. The checks below
  // use them to show that a numbers-only write passes over both.
  info.SetBuildVersion(13);
  ASSERT_TRUE(Write(V::Delphi12, numbersProject, info, true, "Win64", "Release")) << error_;
  const std::string written = Written(".dproj");
  EXPECT_NE(written.find("<VerInfo_Build>13</VerInfo_Build>"), std::string::npos);
  EXPECT_EQ(written.find("VerInfo_Special"), std::string::npos);
  EXPECT_EQ(written.find("Not expanded"), std::string::npos);
}

TEST_F(DelphiVersionInfoTest, XE2KeysHoldingSemicolonsAndQuotesReadBackAsWritten) {
  const std::string project = Fixture("VersionXE2.dproj", ".dproj");
  TFixedDateVersionInfo info;
  // One key with a semicolon, one with quotes and one with neither, since the file keeps all keys
  // in a single list separated by semicolons.
  info.SetVersionInfoKeys("CompanyName=Acme; Sons\r\nProductName=The \"Best\" App\r\nComments=plain\r\n");
  ASSERT_TRUE(Write(V::Delphi11, project, info, false, "Win32", "Debug")) << error_;
  // An entry holding a semicolon or a quote is put in quotes as a whole, name included, with inner
  // quotes doubled. The plain entry stays bare.
  EXPECT_NE(Written(".dproj").find("<VerInfo_Keys>\"CompanyName=Acme; Sons\";\"ProductName=The \"\"Best\"\" App\";"
                                   "Comments=plain</VerInfo_Keys>"),
            std::string::npos)
      << Written(".dproj");
  TVersionInfoContainer reread;
  ASSERT_TRUE(Read(V::Delphi11, project, reread, false, "Win32", "Debug"));
  EXPECT_EQ(reread.GetVersionInfoKeyLines(),
            (TStringVector{"CompanyName=Acme; Sons", "ProductName=The \"Best\" App", "Comments=plain"}));
  // The empty entry between the two semicolons is dropped. Inside quotes the semicolon is ordinary
  // text, and the x after the closing quote joins the same entry, giving b=2;3x. The last entry is
  // kept although its value is empty.
  EXPECT_EQ(SplitVersionKeys("a=1;;\"b=2;3\"x;c="), (TStringVector{"a=1", "b=2;3x", "c="}));
}

TEST_F(DelphiVersionInfoTest, XE2RefusesToWriteIntoARootOutsideTheMSBuildNamespace) {
  // The readers find no settings under such a root: a write would add
  // values that never read back, another copy on every write.
  const std::string text =
      "<Project xmlns=\"urn:not-msbuild\">\n"
      "    <PropertyGroup>\n"
      "        <Config Condition=\"'$(Config)'==''\">Debug</Config>\n"
      "    </PropertyGroup>\n"
      "</Project>\n";
  dir_.Write("App.dproj", text);
  TVersionInfoContainer info;
  // Reading succeeds because finding no settings is not an error. The refusal applies to writing
  // alone.
  ASSERT_TRUE(Read(V::Delphi12, dir_ / "App.dpr", info, false, "Win32", "Debug"));
  EXPECT_FALSE(Write(V::Delphi12, dir_ / "App.dpr", info, false, "Win32", "Debug"));
  EXPECT_EQ(error_,
            "Error saving changes to settings file : The settings file's root element is not an MSBuild project: "
            "<Project>");
  // The refusal comes before anything is saved, so the file keeps its exact text.
  EXPECT_EQ(Written(".dproj"), text);
}
}  // namespace
