// The XenoCode action end to end through lwrun, with the recording stand-in
// as xc.exe, xcc.exe and xbuild.exe: the command line per version, the
// presets the 2004 version refuses, the output folder beside the program,
// the pass phrase kept out of every log, the half path map; the default
// version detected from a seeded registry; the pages through the UI kit.

#include "PlugIns/DotNetFrameWork/LWXenoCodeAction.h"
#include "PlugIns/DotNetFrameWork/LWXenoCodeOptions.h"
#include "PlugIns/DotNetFrameWork/LWXenoCodePages.h"
#include "Platform/Registry.h"
#include "Platform/UI/Dialogs.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using lwtest::Action;
using lwtest::Items;
using lwtest::Prop;
using lwtest::TempDir;
using lwtest::ToolStandIn;
using lwtest::XmlEscape;

class XenoCodeLwrunTest : public ::testing::Test {
 protected:
  // XenoCode2007 is the stored version, so a test that names none expects its call at xbuild_. The
  // configuration file is really written, because the action refuses to run without one.
  void SetUp() override {
    WriteOptions("XenoCode2007");
    config_ = dir_.Write("proj/App.postbuild", "<xc/>");
  }
  // Writes the whole options file anew, so calling it again replaces the version from SetUp. With
  // an empty version the key is left out rather than stored blank.
  void WriteOptions(const std::string& version) {
    std::string ini = "[XenoCode]\r\nXenoCodeLocation=" + xc_.Path() + "\r\nXenoCode2005Location=" + xcc_.Path() +
                      "\r\nXenoCode2007Location=" + xbuild_.Path() + "\r\n";
    if (!version.empty()) ini += "XenoCodeVersion=" + version + "\r\n";
    dir_.Write("home/Options.ini", ini);
  }
  // Puts ConfigFile ahead of the test's own properties, taking config_ as it is at the time of the
  // call. Tests change that member to try a bad configuration file. Each run also writes a JSON
  // log, which the pass phrase test reads back.
  lwtest::LwrunResult Run(const lwtest::Properties& properties, const std::string& inner = "") {
    lwtest::Properties all = {{"ConfigFile", config_}};
    all.insert(all.end(), properties.begin(), properties.end());
    return lwtest::RunProject(
        dir_, "<Project><Actions>" + Action("action.xenocode.execute", all, inner) + "</Actions></Project>",
        dir_ / "home", {"--log-json", dir_ / "log.json"});
  }

  TempDir dir_;
  ToolStandIn xc_{dir_ / "XC2004", "xc.exe"};
  ToolStandIn xcc_{dir_ / "XC2005", "xcc.exe"};
  ToolStandIn xbuild_{dir_ / "XC2007", "xbuild.exe"};
  std::string config_;
};

TEST_F(XenoCodeLwrunTest, OutputFolderIsBareFor2004AndFollowsSlashOLater) {
  // The space in the name lets the test tell the quoted form in the log from the plain argument
  // the tool receives.
  const std::string out = dir_ / "obf out";
  const std::string inner = Prop("Watermarks", Items({"Mark one", "Two"}));
  const lwtest::Properties settings = {{"OutputFolder", out},       {"MapFile", dir_ / "proj/app.map"},
                                       {"Preset", "xcpAgressive"},  {"EncryptStrings", "True"},
                                       {"SuppressMarker", "True"},  {"MSIPath", dir_ / "setup.msi"},
                                       {"PathPrefix", "C:\\src\\"}, {"PathReplacement", "X:\\"}};
  // The arguments after the output folder, the same for both versions and in fixed order. Each
  // watermark gets a "/w" of its own, while one "/pathmap" takes both the prefix and the
  // replacement.
  const std::vector<std::string> tail = {
      "/m",          dir_ / "proj/app.map", "/w",   "Mark one",         "/w",       "Two",       "/p",  "aggr",
      "/allstrings", "/suppressmarker",     "/msi", dir_ / "setup.msi", "/pathmap", "C:\\src\\", "X:\\"};

  // A copy, so the version added here does not carry over into the settings for the second run.
  lwtest::Properties with2004 = settings;
  with2004.push_back({"XenoCodeVersion", "XenoCode2004"});
  auto r = Run(with2004, inner);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(xc_.Ran()) << r.out;
  // The 2004 program takes the output folder as its bare second argument, with no switch in front.
  std::vector<std::string> expected = {config_, out};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(xc_.LastCall().args, expected);
  EXPECT_EQ(xc_.LastCall().startDir, dir_ / "proj");
  EXPECT_TRUE(lwtest::PathExists(out));
  EXPECT_NE(r.out.find("[info] Using command-line: " + config_ + " \"" + out + "\" /m "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("/pathmap \"C:\\src\\\\\" \"X:\\\\\"\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[success] Done\n"), std::string::npos) << r.out;

  lwtest::Properties with2005 = settings;
  with2005.push_back({"XenoCodeVersion", "XenoCode2005"});
  // The output folder is left from the first run, so this also covers a folder that already
  // exists.
  r = Run(with2005, inner);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(xcc_.Ran()) << r.out;
  // From here on "/o" comes before the folder; everything after it is unchanged.
  expected = {config_, "/o", out};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(xcc_.LastCall().args, expected);
}

TEST_F(XenoCodeLwrunTest, EmptyOutputFolderIsMadeBesideTheProgram) {
  auto r = Run({{"XenoCodeVersion", "XenoCode2007"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(xbuild_.Ran()) << r.out;
  // With just a version given, three arguments are expected, so settings left alone add no
  // switches, not even "/p" for the preset. The folder is named XenoCode and lies next to
  // xbuild.exe, not next to the configuration file.
  EXPECT_EQ(xbuild_.LastCall().args, (std::vector<std::string>{config_, "/o", dir_ / "XC2007/XenoCode"}));
  EXPECT_TRUE(lwtest::PathExists(dir_ / "XC2007/XenoCode"));
}

TEST_F(XenoCodeLwrunTest, OutputFolderThatCannotBeMadeIsNamedAndNothingRuns) {
  // A file cannot hold a subfolder, so creating "blocked/out" fails.
  dir_.Write("blocked", "a file");
  auto r = Run({{"OutputFolder", dir_ / "blocked/out"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Could not create output folder " + dir_ / "blocked/out" + ". Unable to continue.\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(xbuild_.Ran());
}

TEST_F(XenoCodeLwrunTest, PassPhraseReachesTheToolAndNoLog) {
  // The phrase holds a space and quotes, so it also checks that the quoting brings it to the tool
  // as one unchanged argument.
  auto r = Run({{"OutputFolder", dir_ / "out"}, {"PassPhrase", "s3cret \"phrase\""}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(xbuild_.Ran()) << r.out;
  EXPECT_EQ(xbuild_.LastCall().args,
            (std::vector<std::string>{config_, "/o", dir_ / "out", "/passphrase", "s3cret \"phrase\""}));
  // With a pass phrase the command line is not logged at all, rather than being logged with the
  // phrase masked.
  EXPECT_EQ(r.out.find("Using command-line"), std::string::npos) << r.out;
  // Searches for the first word alone, because the quotes may be escaped in a log, as JSON does,
  // and a search for the full phrase would then miss it.
  for (const std::string& text : {r.out, r.err, lwtest::ReadFile(dir_ / "log.json")})
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

TEST_F(XenoCodeLwrunTest, SizeAndMetaPresetsAreRefusedFor2004Only) {
  // One row per run, with either error or value set. Null is a preset in its own right: it passes
  // "/p null", while leaving the preset out passes no "/p".
  struct Case {
    const char* version;
    const char* preset;
    const char* error;  // nullptr: runs with "/p" and the value
    const char* value;
  } cases[] = {
      {"XenoCode2004", "xpcSize", "Size preset not applicable for XenoCode 2004", nullptr},
      {"XenoCode2004", "xpcMeta", "Meta preset not applicable for XenoCode 2004", nullptr},
      {"XenoCode2005", "xpcSize", nullptr, "size"},
      {"XenoCode2005", "xpcMeta", nullptr, "meta"},
      {"XenoCode2004", "xcpNull", nullptr, "null"},
      {"XenoCode2004", "xcpConservative", nullptr, "cons"},
  };
  for (const Case& c : cases) {
    xc_.ClearCalls();
    xcc_.ClearCalls();
    auto r = Run({{"XenoCodeVersion", c.version}, {"Preset", c.preset}, {"OutputFolder", dir_ / "out"}});
    ToolStandIn& tool = std::string(c.version) == "XenoCode2004" ? xc_ : xcc_;
    if (c.error) {
      EXPECT_EQ(r.exitCode, 1) << c.preset;
      EXPECT_NE(r.out.find(std::string("[error] ") + c.error + "\n"), std::string::npos) << r.out;
      EXPECT_FALSE(tool.Ran()) << c.preset;
    } else {
      EXPECT_EQ(r.exitCode, 0) << c.version << " " << c.preset << r.out;
      ASSERT_TRUE(tool.Ran()) << c.preset;
      const auto args = tool.LastCall().args;
      // Guards the index below, which would wrap round for an empty list.
      ASSERT_GE(args.size(), 2u);
      // No later setting is given, so the preset pair ends the command line: XenoCode2005 with
      // xpcSize ends in "/p size".
      EXPECT_EQ(args[args.size() - 2], "/p") << c.preset;
      EXPECT_EQ(args.back(), c.value) << c.preset;
    }
  }
}

TEST_F(XenoCodeLwrunTest, HalfAPathMapStopsTheRunAndFailsValidation) {
  // Only the replacement is given. The run reports the rule for the pair as a whole, while
  // validation names the missing half, so the two texts differ.
  auto r = Run({{"PathReplacement", "X:\\"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] You must specify both a path prefix pattern and a path replacement pattern (or "
                       "neither)\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(xbuild_.Ran());
  // Bypasses Run, which has no way to pass --validate.
  r = lwtest::RunProject(dir_,
                         "<Project><Actions>" +
                             Action("action.xenocode.execute", {{"ConfigFile", config_}, {"PathReplacement", "X:\\"}}) +
                             "</Actions></Project>",
                         dir_ / "home", {"--validate"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE((r.out + r.err)
                .find("Path Prefix: You must specify a path prefix pattern if you specify a path "
                      "replacement pattern"),
            std::string::npos)
      << r.out << r.err;
}

TEST_F(XenoCodeLwrunTest, MissingConfigurationFileOrProgramStopsBeforeTheRun) {
  // A path without a variable, so it expands but leads to a file that was never written. This
  // reaches the check for the file itself, not the expansion error.
  config_ = dir_ / "proj/none.postbuild";
  auto r = Run({});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Project/Configuration File not specified or not found. Unable to continue\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(xbuild_.Ran());
}

TEST_F(XenoCodeLwrunTest, AConfigurationOrMapFileThatDoesNotExpandIsNamedByTheExpandersLine) {
  for (const char* setting : {"ConfigFile", "MapFile"}) {
    // Kept so that the second round starts with a valid configuration file and the map file is the
    // one thing that fails.
    const std::string config = config_;
    lwtest::Properties properties;
    // Changes the member because Run already adds a ConfigFile property; pushing another would
    // give the action two.
    if (std::string(setting) == "ConfigFile") config_ = "%NOPE%";
    else properties.push_back({setting, "%NOPE%"});
    auto r = Run(properties);
    config_ = config;
    EXPECT_EQ(r.exitCode, 1) << setting << r.out;
    // The variable is named without its percent signs. The same line is expected for both
    // settings.
    EXPECT_NE(r.out.find("[error] Variable NOPE is not defined\n"), std::string::npos) << setting << r.out;
    EXPECT_FALSE(xbuild_.Ran()) << setting;
  }
}

TEST_F(XenoCodeLwrunTest, StoreWithoutAVersionTakesTheNewestRegisteredProgramAndSavesIt) {
  // Neither a version nor a location is stored, so both have to come from the registry.
  dir_.Write("home/Options.ini", "[XenoCode]\r\n");
  // The installer's assembly list names the program in a key of its own.
  dir_.Write("home/registry/HKEY_CLASSES_ROOT.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\Installer\\Assemblies\\" +
                 xbuild_.Path() + "]\r\n");
  // No version is set in the action either, so which program runs depends on the detection.
  auto r = Run({{"OutputFolder", dir_ / "out"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(xbuild_.Ran()) << r.out;
  // Read after the run, since the detected version and its location are saved to the options file
  // by then.
  const std::string ini = lwtest::ReadFile(dir_ / "home/Options.ini");
  EXPECT_NE(ini.find("XenoCodeVersion=XenoCode2007"), std::string::npos) << ini;
  EXPECT_NE(ini.find("XenoCode2007Location=" + xbuild_.Path()), std::string::npos) << ini;
}

// A stored but unknown version becomes XenoCode2007 without a search. That differs from having no
// stored version, where detection decides and ends at XenoCode2008 if nothing is found.
TEST_F(XenoCodeLwrunTest, UnknownStoredVersionLoadsAsXenoCode2007) {
  WriteOptions("XenoCode2009");
  auto r = Run({{"OutputFolder", dir_ / "out"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(xbuild_.Ran()) << r.out;
}

// Options reader backed by a map. A name that is not in it gives the caller's default, so an empty
// map acts as a store in which nothing was saved. Booleans and integers give their defaults
// whatever the map holds.
class MapReader : public lw::ILWOptionsReader {
 public:
  std::map<std::string, std::string> values;
  bool ReadBool(const std::string&, bool def) override { return def; }
  int64_t ReadInteger(const std::string&, int64_t def) override { return def; }
  std::string ReadString(const std::string& name, const std::string& def) override {
    auto it = values.find(name);
    return it == values.end() ? def : it->second;
  }
};

TEST(XenoCodeOptionsTest, NothingRegisteredGivesXenoCode2008) {
  // An empty folder serves as a registry without keys, which keeps programs on the machine out of
  // the result.
  TempDir registry;
  // The registry folder is shared by the whole process, so the old one is kept and put back at the
  // end. Otherwise later tests would look in a temporary folder that is gone.
  const std::string previous = lw::RegistryStore::Folder();
  lw::RegistryStore::SetFolder(registry.Path());
  lw::TLWXenoCodeOptions options;
  MapReader reader;
  options.LoadOptions(reader);
  EXPECT_EQ(options.GetXenoCodeVersion(), lw::XenoCode2008);
  // Loading again into the same object shows that a stored version replaces the one chosen by
  // default.
  reader.values["XenoCodeVersion"] = "XenoCode2005";
  options.LoadOptions(reader);
  EXPECT_EQ(options.GetXenoCodeVersion(), lw::XenoCode2005);
  lw::RegistryStore::SetFolder(previous);
}

// The dialog answers are queued in a shared object. Clearing it before and after each test keeps
// an unused answer from reaching a dialog in another test.
class XenoCodePagesTest : public ::testing::Test {
 protected:
  void SetUp() override { lw::UIDialogs().Reset(); }
  void TearDown() override { lw::UIDialogs().Reset(); }
};

TEST_F(XenoCodePagesTest, PresetsMapToTheirValuesAndWatermarksStopAtThree) {
  lw::TLWXenoCodeAction action;
  lw::TXenoCodeOptFrame page;
  page.ReadActionData(&action);
  struct Case {
    const char* item;
    lw::TXenoCodePreset preset;
  } cases[] = {{"Null", lw::xcpNull},
               {"Size (only for XenoCode 2005)", lw::xpcSize},
               {"Metadata-only (only for XenoCode 2005)", lw::xpcMeta},
               {"Aggressive", lw::xcpAgressive}};
  for (const Case& c : cases) {
    // The item texts say XenoCode 2005 in full, and the match has to be exact for the preset to be
    // found.
    page.cbPresets->SetText(c.item);
    page.WriteActionData(&action);
    EXPECT_EQ(action.Preset, c.preset) << c.item;
  }
  for (const char* mark : {"one", "ONE", "two", "three"}) {
    // Stops before queuing an answer that no dialog would take once the button is off.
    if (!page.btnAdd->Enabled()) break;
    // The answer must be queued before the click, because the click opens the dialog that consumes
    // it.
    lw::UIDialogs().Push(lw::TDialogAnswer::Confirm(mark));
    page.btnAdd->UserClick();
  }
  // "ONE" is the same mark as "one"; after the third the button is off.
  EXPECT_EQ(page.lbWatermarks->Items(), (lw::TStringVector{"one", "two", "three"}));
  EXPECT_FALSE(page.btnAdd->Enabled());
  page.WriteActionData(&action);
  EXPECT_EQ(action.Watermarks, (lw::TStringVector{"one", "two", "three"}));
  EXPECT_EQ(page.PageName(), "");
}

TEST_F(XenoCodePagesTest, ConfigurationLabelFollowsTheTickedVersion) {
  lw::TLWXenoCodeAction action;
  // Set before the page reads the action, so the first caption comes from loading and the second
  // from the click.
  action.XenoCodeVersion = lw::XenoCode2006;
  lw::TXenoCodeFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.lblConfig->Caption(), "Project File:");
  // The version buttons are indexed by the enum value. The click changes the caption at once, but
  // the version reaches the action with WriteActionData.
  page.rbVersions[lw::XenoCode2008]->UserClick();
  EXPECT_EQ(page.lblConfig->Caption(), "Configuration File:");
  page.WriteActionData(&action);
  EXPECT_EQ(action.XenoCodeVersion, lw::XenoCode2008);
}

}  // namespace
