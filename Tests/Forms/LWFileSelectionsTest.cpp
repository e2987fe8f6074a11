/*
 * Checks how a selection line is parsed and written, how a list of them is searched, copied and
 * stored in a file, and how a selection expands into file names. A line carries seven
 * comma-separated values; reading normalises some of them, so a line written back may differ from
 * the one read. Expansion appends to a string list and is tried on real folders, with hidden
 * files, symbolic links and a read-only folder. Those tests share a fixture that builds the tree
 * anew and strips its root from the results.
 */
#include "Forms/LWFileSelections.h"
#include "Platform/TextFile.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lw {
namespace {

struct LineCase {
  std::string line;
  bool isFolder;
  std::string size, path, pattern;
  bool recurse;
  std::string destination;
  bool isRegExpr;
};

// GoogleTest finds this by argument-dependent lookup and prints the line when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }

class SelectionLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SelectionLineTest, ReadsTheSevenValues) {
  const LineCase& c = GetParam();
  TFileSelection selection(c.line);
  EXPECT_EQ(selection.IsFolder(), c.isFolder);
  EXPECT_EQ(selection.Size(), c.size);
  EXPECT_EQ(selection.Path(), c.path);
  EXPECT_EQ(selection.GetRegExprPattern(), c.pattern);
  EXPECT_EQ(selection.Recurse(), c.recurse);
  EXPECT_EQ(selection.Destination(), c.destination);
  EXPECT_EQ(selection.IsRegExpr(), c.isRegExpr);
}

// An empty pattern reads as "*.*" for a folder but stays empty for a file. The quotes are
// optional, as the line starting with FILE,,/a shows.
INSTANTIATE_TEST_SUITE_P(
    Lines, SelectionLineTest,
    ::testing::Values(LineCase{R"("FOLDER","","C:\src","*.pas","YES","\code","NO")", true, "", "C:\\src", "*.pas", true,
                               "\\code", false},
                      // Kind in small letters is a file (whose pattern reading clears);
                      // "yes" in any case counts; an empty destination stays empty.
                      LineCase{R"("folder","3KB","/a","x*","yes","","Yes")", false, "3KB", "/a", "", true, "", true},
                      LineCase{R"("FOLDER","","/a","","NO","\","NO")", true, "", "/a", "*.*", false, "\\", false},
                      // Doubled quotes stand for one; blanks around values are skipped.
                      LineCase{R"(  "FILE" , "" ,"/a ""q"", b.txt","","NO","\","NO")", false, "", "/a \"q\", b.txt", "",
                               false, "\\", false},
                      LineCase{R"(FILE,,/a,,NO,\,NO)", false, "", "/a", "", false, "\\", false},
                      // A comma at the very end adds an empty last value.
                      LineCase{R"("FILE","","/a","","NO","\",)", false, "", "/a", "", false, "\\", false},
                      // An unterminated quote takes the rest of the line.
                      LineCase{R"("FILE","","/a","","NO","\","YES)", false, "", "/a", "", false, "\\", true}));

// The lines have six values, nothing but blanks, an unquoted value with a blank inside, and too
// many values. A line of blanks is an error although an empty one gives the defaults. The message
// quotes the line unchanged, blanks included.
TEST(SelectionLine, MalformedLinesNameTheLine) {
  for (const std::string& line :
       {std::string(R"("FILE","","/a","","NO","\")"), std::string("   "),
        std::string(R"("FILE","",/a b,"","NO","\","NO")"), std::string(R"("FILE","","/a","","NO","\","NO", )") + ","}) {
    try {
      TFileSelection selection(line);
      ADD_FAILURE() << "accepted: " << line;
    } catch (const EFileSelectionError& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid data, expecting 7 strings: \"" + line + "\"");
    }
  }
}

TEST(SelectionLine, DefaultsAndWriting) {
  TFileSelection defaults("");
  EXPECT_EQ(defaults.AsString(), R"("FILE","","","","NO","\","NO")");
  EXPECT_EQ(TFileSelection().AsString(), defaults.AsString());

  // A folder without a pattern is written with "*.*". GetSelection() shows the pattern in angle
  // brackets after a folder's path, but a file's path stands alone.
  TFileSelection folder;
  folder.SetPath("C:\\src");
  folder.SetIsFolder(true);
  EXPECT_EQ(folder.AsString(), R"("FOLDER","","C:\src","*.*","NO","\","NO")");
  EXPECT_EQ(folder.GetSelection(), "C:\\src <*.*>");
  folder.SetRegExprPattern("*.pas");
  folder.SetRecurse(true);
  folder.SetDestination("\\code");
  EXPECT_EQ(folder.AsString(), R"("FOLDER","","C:\src","*.pas","YES","\code","NO")");

  TFileSelection file(R"("FILE","","/a.txt","*.pas","NO","\","NO")");
  EXPECT_EQ(file.AsString(), R"("FILE","","/a.txt","","NO","\","NO")");
  EXPECT_EQ(file.GetSelection(), "/a.txt");
}

TEST(SelectionLine, QuotesInValuesReadBackAsWritten) {
  TFileSelection selection;
  selection.SetIsFolder(true);
  selection.SetPath("/home/u/say \"hi\", then go");
  // A quote inside a value is doubled and the value is then quoted as a whole, so "x"* is written
  // as """x""*". The comma in the path needs no escape because it stands between quotes.
  selection.SetRegExprPattern("\"x\"*");
  selection.SetDestination("\\d");
  std::string line = selection.AsString();
  EXPECT_EQ(line, R"("FOLDER","","/home/u/say ""hi"", then go","""x""*","NO","\d","NO")");
  TFileSelection back(line);
  EXPECT_EQ(back.Path(), selection.Path());
  EXPECT_EQ(back.GetRegExprPattern(), "\"x\"*");
  EXPECT_EQ(back.AsString(), line);
}

TEST(SelectionList, FilesAreUtf16LeWithBomAndCrLfOnEveryLine) {
  lwtest::TempDir dir;
  TFileSelectionList list;
  list.AddSelection(R"("FOLDER","","/src/ü","*.pas","YES","\code","NO")");
  list.AddSelection("");
  std::string file = dir / "sel.txt";
  list.SaveSelectionsToFile(file);

  // The raw bytes show the byte order mark FF FE. The text is then read through TFileReader, whose
  // result has no mark, and the ü has to come through intact.
  std::string bytes = lwtest::ReadFile(file);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  std::string text = TFileReader::LoadFromFile(file);
  EXPECT_EQ(text, std::string(R"("FOLDER","","/src/ü","*.pas","YES","\code","NO")") + "\r\n" +
                      R"("FILE","","","","NO","\","NO")" + "\r\n");

  TFileSelectionList back(file);
  ASSERT_EQ(back.GetSelectionCount(), 2);
  EXPECT_EQ(back.Selection(0).Path(), "/src/ü");
  EXPECT_TRUE(back.Selection(0).Recurse());
}

TEST(SelectionList, FileWithEmptyLineOrMalformedLine) {
  lwtest::TempDir dir;
  // Starts with a UTF-8 byte order mark and ends its lines with LF alone. The empty second line
  // counts as a selection with default values, while the final line break does not start a third.
  std::string good = dir.Write("good.txt", "\xEF\xBB\xBF\"FILE\",\"\",\"/a\",\"\",\"NO\",\"\\\",\"NO\"\n\n");
  TFileSelectionList list(good);
  ASSERT_EQ(list.GetSelectionCount(), 2);
  EXPECT_EQ(list.Selection(1).AsString(), TFileSelection().AsString());

  std::string bad = dir.Write("bad.txt", "\"FILE\",\"\",\"/a\",\"\",\"NO\",\"\\\",\"NO\"\r\n\"FILE\",\"x\"\r\n");
  // The inner catch checks the message and rethrows, so that EXPECT_THROW still sees the exception
  // and fails if none came.
  EXPECT_THROW(
      {
        try {
          TFileSelectionList failed(bad);
        } catch (const EFileSelectionError& e) {
          EXPECT_EQ(std::string(e.what()), "Invalid data, expecting 7 strings: \"\"FILE\",\"x\"\"");
          throw;
        }
      },
      EFileSelectionError);
}

TEST(SelectionList, FindDeleteIndexAndClone) {
  TStringList lines;
  lines.Add(R"("FOLDER","","/src","","YES","\src","NO")");
  lines.Add(R"("FILE","1KB","/a.txt","*.x","NO","\","NO")");
  TFileSelectionList list(lines);
  // A selection is looked up by its GetSelection() text together with its destination. The folder
  // line has no pattern, so its text ends in <*.*>.
  EXPECT_TRUE(list.DoesSelectionExist("/src <*.*>", "\\src"));
  EXPECT_FALSE(list.DoesSelectionExist("/SRC <*.*>", "\\src")) << "case-sensitive";
  EXPECT_FALSE(list.DoesSelectionExist("", "\\"));
  EXPECT_EQ(list.FindSelection("/a.txt", "\\"), &list.Selection(1));

  // The list holds two selections, so these are the nearest indexes outside 0 to 1.
  for (int bad : {-1, 2}) {
    try {
      list.GetSelectionAtIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Index out of bounds");
    }
  }

  auto clone = list.Clone();
  std::vector<std::string> saved;
  clone->SaveSelections(saved);
  EXPECT_EQ(saved, (std::vector<std::string>{R"("FOLDER","","/src","*.*","YES","\src","NO")",
                                             R"("FILE","1KB","/a.txt","","NO","\","NO")"}));
  EXPECT_NE(&clone->Selection(0), &list.Selection(0));

  // The path matches but the destination does not, so nothing is deleted: both parts of the key
  // count.
  list.DeleteSelection("/a.txt", "\\other");
  EXPECT_EQ(list.GetSelectionCount(), 2);
  list.DeleteSelection("/src <*.*>", "\\src");
  ASSERT_EQ(list.GetSelectionCount(), 1);
  EXPECT_EQ(list.Selection(0).Path(), "/a.txt");
  TStringList out;
  // Saving replaces what the target held, so this entry must not be in the result.
  out.Add("stale");
  list.SaveSelections(out);
  ASSERT_EQ(out.Count(), 1);
  EXPECT_EQ(out[0], R"("FILE","1KB","/a.txt","","NO","\","NO")");
}

class ProcessFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A leading dot marks a file or folder as hidden, so a pattern can be tried with and without
    // such names at both levels.
    for (const char* name : {"b.txt", "c.pas", ".hidden.pas", "sub/d.pas", "sub/deep/e.pas", ".hsub/f.pas"}) {
      dir_.Write(std::string("src/") + name, "x");
    }
    root_ = dir_ / "src";
  }
  std::vector<std::string> Expand(const std::string& pattern, bool recurse, bool isRegExpr, bool hidden) {
    TStringList list;
    TFileSelection::ProcessFolder(list, root_, pattern, recurse, isRegExpr, hidden);
    std::vector<std::string> names;
    // Cutting the root leaves names such as "/sub/d.pas", which do not depend on where the
    // temporary folder lies.
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i].substr(root_.size()));
    return names;
  }
  lwtest::TempDir dir_;
  std::string root_;
};

TEST_F(ProcessFolderTest, WildcardHiddenAndRecursionOrder) {
  EXPECT_EQ(Expand("*.pas", false, false, false), (std::vector<std::string>{"/c.pas"}));
  EXPECT_EQ(Expand("*.pas", false, false, true), (std::vector<std::string>{"/.hidden.pas", "/c.pas"}));
  // A folder's files come before its subfolders', depth first.
  EXPECT_EQ(Expand("*.pas", true, false, false), (std::vector<std::string>{"/c.pas", "/sub/d.pas", "/sub/deep/e.pas"}));
  EXPECT_EQ(Expand("*.pas", true, false, true),
            (std::vector<std::string>{"/.hidden.pas", "/c.pas", "/.hsub/f.pas", "/sub/d.pas", "/sub/deep/e.pas"}));
}

TEST_F(ProcessFolderTest, RegularExpressionIsASearchIgnoringCase) {
  // "P" appears inside the names, in small letters.
  EXPECT_EQ(Expand("P", true, true, false), (std::vector<std::string>{"/c.pas", "/sub/d.pas", "/sub/deep/e.pas"}));
  // The anchors match the file name by itself; tested against the whole path, ^b would fail.
  EXPECT_EQ(Expand("^b\\.TXT$", true, true, false), (std::vector<std::string>{"/b.txt"}));
}

TEST_F(ProcessFolderTest, ReadOnlyFoldersAreEnteredAndFileLinksFollowed) {
  namespace fs = std::filesystem;
  dir_.Write("src/ro/g.pas", "x");
  fs::permissions(root_ + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Expand("g.pas", true, false, true), (std::vector<std::string>{"/ro/g.pas"}));
  // Write permission is given back because entries can't be removed from a folder without it.
  fs::permissions(root_ + "/ro", fs::perms::owner_all);

  fs::create_symlink(root_ + "/b.txt", root_ + "/link.txt");
  // The target does not exist, so this link counts as a missing file and adds nothing, whereas
  // link.txt is listed under its own name.
  fs::create_symlink(root_ + "/gone.txt", root_ + "/dangling.txt");
  TStringList list;
  for (const char* name : {"/link.txt", "/dangling.txt"}) {
    TFileSelection file(R"("FILE","",")" + root_ + name + R"(","","NO","\","NO")");
    file.ProcessSelection(list);
  }
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], root_ + "/link.txt");
}

TEST_F(ProcessFolderTest, FolderLinksAreFollowedAndEachFolderWalkedOnce) {
  namespace fs = std::filesystem;
  dir_.Write("other/o.pas", "x");
  // The first link leads back to the root and would recurse without end. The second reaches "sub"
  // again, which was already walked under its own name, so no /zsub entries appear. The third
  // leads outside the tree to a new folder, whose file is listed under the link's path as
  // "/zz/o.pas".
  fs::create_directory_symlink(root_, root_ + "/sub/deep/loop");
  fs::create_directory_symlink(root_ + "/sub", root_ + "/zsub");
  fs::create_directory_symlink(dir_ / "other", root_ + "/zz");
  const std::vector<std::string> expected{"/c.pas", "/sub/d.pas", "/sub/deep/e.pas", "/zz/o.pas"};
  EXPECT_EQ(Expand("pas$", true, true, false), expected) << "regular expression";
  EXPECT_EQ(Expand("*.pas", true, false, false), expected) << "wildcard";
  // A wildcard mask is matched with the names in each folder: one with a
  // folder in it matches none of them.
  EXPECT_EQ(Expand("sub/*.pas", true, false, true), std::vector<std::string>{});
}

TEST_F(ProcessFolderTest, EmptyPathIsTheCurrentFolderWalkedOnce) {
  namespace fs = std::filesystem;
  fs::create_directory_symlink(root_, root_ + "/sub/deep/loop");
  // The current folder belongs to the whole process, so it is put back before the results are
  // checked. The names come out relative, with no "./" in front.
  const fs::path previous = fs::current_path();
  fs::current_path(root_);
  TStringList list;
  TFileSelection::ProcessFolder(list, "", "*.pas", true, false, false);
  fs::current_path(previous);
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list[i]);
  EXPECT_EQ(names, (std::vector<std::string>{"c.pas", "sub/d.pas", "sub/deep/e.pas"}));
}

TEST_F(ProcessFolderTest, SelectionsExpand) {
  TStringList list;
  TFileSelection folder(R"("FOLDER","",")" + root_ + R"(","","NO","\","NO")");
  // Without recursion this finds b.txt, c.pas and .hidden.pas, the files directly in the root.
  // Expansion appends, so the list is cleared before the next part.
  folder.ProcessSelection(list);
  EXPECT_EQ(list.Count(), 3) << "every file, hidden ones included, with *.*";
  TFileSelection file(R"("FILE","",")" + root_ + R"(/b.txt","","NO","\","NO")");
  TFileSelection missing(R"("FILE","",")" + root_ + R"(/none.txt","","NO","\","NO")");
  list.Clear();
  file.ProcessSelection(list);
  missing.ProcessSelection(list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], root_ + "/b.txt");

  list.Clear();
  // A folder that does not exist expands to nothing and raises no error.
  TFileSelection::ProcessFolder(list, root_ + "/nothing", "*.*", true, false, true);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace lw
