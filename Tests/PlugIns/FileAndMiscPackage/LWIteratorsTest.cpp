// The iterators and Extract Version Info, end to end through lwrun, plus
// the loop's exit and the PE reader in-process.

#include "PlugIns/FileAndMiscPackage/LWIterators.h"

#include "Host/Host.h"
#include "Platform/PeVersionInfo.h"
#include "Support/Lwrun.h"
#include "Support/PeFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::TempDir;

// Runs small projects through lwrun and reads back what their loops did, with two suites below
// that work in-process. In the fixture, Loop builds an iterator whose child action logs "visit"
// plus the expanded loop variable, Run writes the project and starts the tool, and Visits and
// Logged then read the JSON log in the same folder. Run therefore has to come before either
// reader, and a later Run in the same test replaces what they see. MakePe feeds both the PE reader
// test and the version extraction test, so a change to its strings touches both.
class LWIteratorRunTest : public ::testing::Test {
 protected:
  // The three variables Item, N and V are declared up front because the loops and the version
  // extraction assign to them. The body follows the variables, so a test can put file sets ahead
  // of its actions.
  lwtest::LwrunResult Run(const std::string& body) {
    std::string path = dir_.Write("build.lwproj",
                                  "<Project><Variables><Variable Name=\"Item\"></Variable>"
                                  "<Variable Name=\"N\"></Variable><Variable Name=\"V\"></Variable>"
                                  "</Variables>" +
                                      body + "</Project>");
    return lwtest::RunLwrun({"--log-json", dir_ / "log.json", "--variables-json", dir_ / "vars.json", path},
                            dir_.Path(), dir_ / "home");
  }
  // The texts the child recorder logged, in order.
  std::vector<std::string> Visits() {
    // The marker "text":"visit with its quotes and closing blank is 14 characters long, hence the
    // offset. The value ends at the next quote, so a visited text holding an escaped quote would
    // be cut short, and JSON escapes are not undone. A blank item yields an empty string, not a
    // missing entry.
    std::vector<std::string> out;
    for (const std::string& line : JsonLinesWith(ReadFile(dir_ / "log.json"), {R"("text":"visit )"})) {
      size_t at = line.find("\"text\":\"visit ") + 14;
      out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
  }
  // Searches the JSON as written, so a text with quotes or backslashes would have to be passed in
  // its escaped form.
  bool Logged(const std::string& text) { return !JsonLinesWith(ReadFile(dir_ / "log.json"), {text}).empty(); }

  // The recorder is the first child, so each iteration is logged before moreChildren run. The
  // visit text is expanded anew in each iteration, which is why "%Item%" shows the current item.
  static std::string Loop(const std::string& id, const std::string& props, const std::string& visit = "%Item%",
                          const std::string& moreChildren = "") {
    return "<Actions><Action Id=\"" + id + "\">" + props +
           "<Actions><Action Id=\"test.record\"><Property Name=\"Message\">visit " + visit + "</Property></Action>" +
           moreChildren + "</Actions></Action></Actions>";
  }

  TempDir dir_;
};

// Blank items are dropped unless SkipBlankLines is False: "a;b;;c" gives three visits by default
// and four with the blank one kept. Without a separator each Item element is one entry, and an
// empty list means no visit but still a successful run.
TEST_F(LWIteratorRunTest, ListIteratorSeparatorsAndBlankItems) {
  struct Case {
    std::string props;
    std::vector<std::string> visits;
  };
  // clang-format off
  const Case cases[] = {
      {"<Property Name=\"ListSeparator\">lsCharacter</Property><Property Name=\"SeparatorChar\">;</Property>"
       "<Property Name=\"ListOfItems\"><Item>a;b;;c</Item></Property>",
       {"a", "b", "c"}},
      {"<Property Name=\"ListSeparator\">lsCharacter</Property><Property Name=\"SeparatorChar\">;</Property>"
       "<Property Name=\"SkipBlankLines\">False</Property><Property Name=\"ListOfItems\"><Item>a;b;;c</Item></Property>",
       {"a", "b", "", "c"}},
      {"<Property Name=\"ListOfItems\"><Item>x</Item><Item></Item><Item>y</Item></Property>", {"x", "y"}},
      {"<Property Name=\"ListOfItems\"></Property>", {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The variable named here must be the one the recorder prints, Item by default. The folder,
    // text file and INI iterators below name theirs through other properties.
    auto r = Run(Loop("action.list.iterator", "<Property Name=\"LWVariable\">Item</Property>" + c.props));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(Visits(), c.visits) << c.props;
  }
}

// With StrictExtensionMatch the pattern *.htm must leave out b.html, and Recurse must reach
// src/sub/c.htm.
TEST_F(LWIteratorRunTest, FileIteratorFindsBySpecRecursesAndMatchesExtensionsStrictly) {
  dir_.Write("src/a.htm", "");
  dir_.Write("src/b.html", "");
  dir_.Write("src/sub/c.htm", "");
  // The link leads from src/sub back to src. A search that followed it would find a.htm again
  // through the link, so the count of exactly 2 files also proves that links to folders are not
  // entered.
  std::filesystem::create_symlink(dir_ / "src", dir_ / "src/sub/loop");
  auto r = Run(Loop("action.file.iterator",
                    "<Property Name=\"LWVariable\">Item</Property><Property Name=\"FileSpec\">" + dir_ / "src/*.htm" +
                        "</Property><Property Name=\"Recurse\">True</Property>"
                        "<Property Name=\"StrictExtensionMatch\">True</Property>"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(Visits(), (std::vector<std::string>{dir_ / "src/a.htm", dir_ / "src/sub/c.htm"}));
  EXPECT_TRUE(Logged("Found 2 Files."));

  // Without Recurse the pattern * also returns the subfolder itself, as "sub", but nothing inside
  // it. IncludeFilePath set to False reduces each visit to the bare name.
  r = Run(Loop("action.file.iterator", "<Property Name=\"LWVariable\">Item</Property><Property Name=\"FileSpec\">" +
                                           dir_ / "src/*" +
                                           "</Property><Property Name=\"IncludeFilePath\">False</Property>"));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(Visits(), (std::vector<std::string>{"a.htm", "b.html", "sub"}));
}

TEST_F(LWIteratorRunTest, FileSetRefreshedAfterEachIterationGainsNewFiles) {
  dir_.Write("set/a.txt", "");
  dir_.Write("set/b.txt", "");
  // This child creates new.txt during the first iteration, after a.txt is recorded. Later
  // iterations write the same file again, so the set grows once, from 2 to 3 files, and the loop
  // comes to an end.
  const std::string write = "<Action Id=\"action.textfile.write\"><Property Name=\"FileName\">" + dir_ / "set/new.txt" +
                            "</Property><Property Name=\"NewContent\">x</Property>"
                            "<Property Name=\"CreateIfNotExists\">True</Property></Action>";
  auto r = Run("<FileSets><FileSet Name=\"Docs\" BaseFolder=\"" + dir_ / "set" +
               "\"><Include>*.txt</Include></FileSet>"
               "</FileSets>" +
               Loop("action.file.iterator",
                    "<Property Name=\"LWVariable\">Item</Property>"
                    "<Property Name=\"UseFileSet\">True</Property><Property Name=\"FileSetName\">Docs"
                    "</Property><Property Name=\"IncludeFilePath\">False</Property>"
                    "<Property Name=\"FileSetRefreshAfterEach\">True</Property>",
                    "%Item%", write));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The new file is visited after the two known at the start, and neither of those is visited a
  // second time by the refresh.
  EXPECT_EQ(Visits(), (std::vector<std::string>{"a.txt", "b.txt", "new.txt"}));
  EXPECT_TRUE(Logged("1 new file(s) found in the fileset."));
  EXPECT_TRUE(Logged("(3 files.)"));
}

TEST_F(LWIteratorRunTest, FolderContentsAndIniIterators) {
  dir_.Write("tree/x/deep/f", "");
  dir_.Write("tree/y/f", "");
  // A folder comes before its own subfolders and siblings go by name, so x/deep stands between x
  // and y. The files named f only make the folders exist and are not visited.
  auto r = Run(Loop("action.folder.iterator",
                    "<Property Name=\"VariableName\">Item</Property>"
                    "<Property Name=\"StartingFolder\">" +
                        dir_ / "tree" + "</Property><Property Name=\"Recurse\">True</Property>"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(Visits(), (std::vector<std::string>{dir_ / "tree/x", dir_ / "tree/x/deep", dir_ / "tree/y"}));

  // Without Recurse only the folder's own subfolders, by name.
  r = Run(Loop("action.folder.iterator",
               "<Property Name=\"VariableName\">Item</Property>"
               "<Property Name=\"StartingFolder\">" +
                   dir_ / "tree" + "</Property><Property Name=\"IncludeFolderPath\">False</Property>"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(Visits(), (std::vector<std::string>{"x", "y"}));

  // The folder y holds a file but no subfolder. Finding nothing is a success with a count of 0 in
  // the log, not an error.
  r = Run(Loop("action.folder.iterator",
               "<Property Name=\"VariableName\">Item</Property>"
               "<Property Name=\"StartingFolder\">" +
                   dir_ / "tree/y" + "</Property>"));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(Visits().empty());
  EXPECT_TRUE(Logged("Found 0 Folders"));

  // The byte order mark must not end up in the first item, and the closing line break must not add
  // a third one. A hex escape takes in all hex digits that follow, so the first word has to begin
  // with a letter beyond f, as "one" does.
  dir_.Write("lines.txt", "\xEF\xBB\xBFone\r\ntwo\r\n");
  r = Run(Loop("action.textfile.iterator",
               "<Property Name=\"VariableName\">Item</Property>"
               "<Property Name=\"TextFileName\">" +
                   dir_ / "lines.txt" + "</Property>"));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(Visits(), (std::vector<std::string>{"one", "two"}));

  // The section Second has no values and is still visited. No IteratorMode is given here, so this
  // also shows that going through sections is the default.
  dir_.Write("c.ini", "[First]\r\nk1=v1\r\nk2=v2\r\n[Second]\r\n");
  r = Run(Loop("action.inifile.iterator", "<Property Name=\"IniFilename\">" + dir_ / "c.ini" +
                                              "</Property><Property Name=\"SectionsVar\">Item</Property>"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Visits(), (std::vector<std::string>{"First", "Second"}));
  // In iiValues mode one iteration fills two variables, so the recorder prints both and k1=v1
  // comes out as "k1:v1".
  r = Run(
      Loop("action.inifile.iterator",
           "<Property Name=\"IniFilename\">" + dir_ / "c.ini" +
               "</Property><Property Name=\"IteratorMode\">iiValues"
               "</Property><Property Name=\"SectionName\">First</Property><Property Name=\"NameVariable\">N</Property>"
               "<Property Name=\"ValueVariable\">V</Property>",
           "%N%:%V%"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Visits(), (std::vector<std::string>{"k1:v1", "k2:v2"}));

  // A missing INI file is an empty list in either mode: no iteration, success.
  for (const char* mode : {"iiSections", "iiValues"}) {
    r = Run(Loop("action.inifile.iterator",
                 "<Property Name=\"IniFilename\">" + dir_ / "none.ini" + "</Property><Property Name=\"IteratorMode\">" +
                     mode +
                     "</Property><Property Name=\"SectionName\">First</Property>"
                     "<Property Name=\"SectionsVar\">Item</Property><Property Name=\"NameVariable\">N</Property>",
                 "%N%"));
    EXPECT_EQ(r.exitCode, 0) << mode << r.out;
    EXPECT_TRUE(Visits().empty()) << mode;
    EXPECT_TRUE(Logged("Found 0 Items")) << mode;
    // Reading must not create the missing file as a side effect.
    EXPECT_FALSE(lwtest::PathExists(dir_ / "none.ini")) << mode;
  }

  // Unlike the INI iterator, the text file iterator treats a missing file as an error, and the log
  // text shows that this is why the run failed.
  r = Run(Loop("action.textfile.iterator", "<Property Name=\"TextFileName\">" + dir_ / "none.txt" + "</Property>"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(Logged("File doesn't exist"));
}

TEST(LWIteratorLoopTest, ExitLoopEndsTheIterationsAndTheItemCountsTheTypedList) {
  lw::THost host;
  // The variable has to exist before the loop, since the loop body dereferences the result of Find
  // without a check.
  host.Variables().Define("Item", lw::TVariableType::String, "");
  lw::TLWListIterator iterator;
  iterator.SetHost(&host);
  iterator.SetLWVariable("Item");
  iterator.ListOfItems = {"a", "b", "c"};
  std::vector<std::string> seen;
  EXPECT_TRUE(iterator.RunLoop([&] {
    seen.push_back(host.Variables().Find("Item")->value);
    // ExitLoop is called after the item is recorded and the body still returns true. So "b" counts
    // as visited, "c" is never reached, and RunLoop reports success because leaving early is not a
    // failure.
    if (seen.size() == 2) iterator.ExitLoop();
    return true;
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  // The count covers the whole typed list of 3, not the 2 iterations that ran.
  EXPECT_EQ(iterator.GetItemCount(), 3);
}

// ---- Extract Version Info on small PE files made here

// A PE32+ file with one .rsrc section holding a version resource (or none).
std::string MakePe(bool withVersion) {
  using lwtest::VersionBlock;
  using lwtest::VersionTextEntry;
  // "Build Flavour" is not one of the standard version strings, so finding it proves that custom
  // names are read as well.
  const std::string strings = VersionTextEntry("CompanyName", "Acme Works") +
                              VersionTextEntry("FileVersion", "1.2.3.4") + VersionTextEntry("Build Flavour", "nightly");
  const std::string fixed = lwtest::FixedFileInfo((1u << 16) | 2, (3u << 16) | 4, (5u << 16) | 6, (7u << 16) | 8);
  // The blocks nest as Windows expects: root, StringFileInfo, then a table named by language and
  // code page. The root's value is the fixed part, 13 fields of 4 bytes, hence 52. It is marked 0
  // for binary data, while the blocks inside are marked 1 for text.
  const std::string version =
      VersionBlock("VS_VERSION_INFO", 0, fixed, 52,
                   VersionBlock("StringFileInfo", 1, "", 0, VersionBlock("040904B0", 1, "", 0, strings)));
  // 16 is the Windows resource type for version data. With type 3 the file is still well formed
  // and holds the same bytes, but has no version resource to find.
  return lwtest::PeWithResource(version, withVersion ? 16 : 3);
}

TEST(PeVersionInfoTest, ReadsTheFixedPartAndTheStringTable) {
  TempDir dir;
  lw::TPeVersionInfo info;
  ASSERT_TRUE(lw::ReadPeVersionInfo(dir.Write("a.dll", MakePe(true)), info));
  EXPECT_EQ(info.FixedFileVersion(), "1.2.3.4");
  EXPECT_EQ(info.FixedProductVersion(), "5.6.7.8");
  EXPECT_EQ(info.StringTableKey, "040904B0");
  std::string value;
  // The lookup ignores case: the entry was stored as "Build Flavour".
  ASSERT_TRUE(info.FindString("build flavour", value));
  EXPECT_EQ(value, "nightly");
  // The reader has three outcomes: true with the data, false for a sound file without version
  // data, and EPeFormatError for a file it cannot parse.
  EXPECT_FALSE(lw::ReadPeVersionInfo(dir.Write("b.dll", MakePe(false)), info));
  EXPECT_THROW(lw::ReadPeVersionInfo(dir.Write("c.dll", "MZ not really"), info), lw::EPeFormatError);
  // Dropping the last 40 bytes leaves the headers at the front intact but ends the file too early.
  // That has to count as a broken file, not as one without a version.
  std::string cut = MakePe(true);
  EXPECT_THROW(lw::ReadPeVersionInfo(dir.Write("d.dll", cut.substr(0, cut.size() - 40)), info), lw::EPeFormatError);
}

TEST_F(LWIteratorRunTest, ExtractVersionInfoSetsTheListedVariables) {
  dir_.Write("app.exe", MakePe(true));
  dir_.Write("bare.exe", MakePe(false));
  // Each list entry reads "version field=variable", so File Version goes to Item, CompanyName to N
  // and Build Flavour to V. The extra text lets a case add further properties.
  auto action = [&](const std::string& file, const std::string& extra) {
    return "<Actions><Action Id=\"action.file.versioninfo.extract\"><Property Name=\"FileName\">" + dir_ / file +
           "</Property><Property Name=\"VerInfoList\"><Item>File Version=Item</Item><Item>CompanyName=N</Item>"
           "<Item>Build Flavour=V</Item></Property>" +
           extra + "</Action></Actions>";
  };
  auto r = Run(action("app.exe", ""));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string vars = ReadFile(dir_ / "vars.json");
  EXPECT_NE(vars.find(R"("Item": "1.2.3.4")"), std::string::npos) << vars;
  EXPECT_NE(vars.find(R"("N": "Acme Works")"), std::string::npos);
  EXPECT_NE(vars.find(R"("V": "nightly")"), std::string::npos);

  r = Run(action("bare.exe", ""));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(Logged("Getting file version information failed"));
  // The same file that just failed now succeeds, so IgnoreVerBlockMissing turns only the outcome
  // around and needs no other setting.
  r = Run(action("bare.exe", "<Property Name=\"IgnoreVerBlockMissing\">True</Property>"));
  EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
