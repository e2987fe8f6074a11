// Text Find / Replace end to end through lwrun, and its script events with
// a script runner of our own.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWTextFind.h"

#include "Host/Host.h"
#include "Platform/Encoding.h"
#include "Platform/FileAttributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include <filesystem>

namespace {

using lwfiletest::Action;
using lwfiletest::XmlEscape;
using lwtest::ReadFile;
using Settings = std::vector<std::pair<std::string, std::string>>;

// Searches and replaces text in files, variables and file sets, and checks what is written,
// counted and logged. TextFindTest runs whole projects through lwrun and reads back the files,
// variables and output. TextFindScriptTest calls Execute in this process, with a host and a script
// double that records what the events receive. The order that the tests hold the action to is the
// same in both: find the matches, run the script for them, check the count, then write. A failure
// at any of the earlier steps must therefore leave the target as it was.
class TextFindTest : public lwfiletest::LWFileRunTest {
 protected:
  // The extra settings go to the end and nothing is removed, so a name can occur twice; the later
  // value is the one that counts. The base is a copy, which lets callers reuse theirs.
  static Settings With(Settings base, const Settings& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  }
  // Writing a new file and moving it into place gives the path another inode, so an unchanged
  // number shows that no such replacement took place. Zero means that stat failed, so use this on
  // files that exist.
  static ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

// The count is the number of matches found, which is not always the number replaced: the last-only
// case finds four and replaces one.
struct SearchCase {
  const char* name;
  std::string input;
  Settings settings;
  std::string output;
  int count;
};

// Each case searches the variable In<n> and writes the result to Out<n>;
// the count goes to Count<n>. All cases run as one project.
TEST_F(TextFindTest, SearchModesOptionsAndMatchTypes) {
  // clang-format off
  const SearchCase cases[] = {
      {"plain text is literal", "a.b aXb", {{"SearchString", "a.b"}, {"ReplacementText", "Z"}}, "Z aXb", 1},
      {"wildcards are groups", "<aXYZb>",
       {{"SearchString", "a*b"}, {"MatchWildcards", "True"}, {"Substitute", "True"}, {"ReplacementText", "$1"}},
       "<XYZ>", 1},
      {"regular expression groups", "joe@host",
       {{"SearchString", "(\\w+)@(\\w+)"}, {"MatchRegExpr", "True"}, {"Substitute", "True"},
        {"ReplacementText", "$2 at $1"}},
       "host at joe", 1},
      {"whole words", "cat concat cat.", {{"SearchString", "cat"}, {"WholeWords", "True"}, {"ReplacementText", "dog"}},
       "dog concat dog.", 2},
      {"whole lines", "foo\r\nfoo bar\r\nfoo",
       {{"SearchString", "foo"}, {"WholeLinesOnly", "True"}, {"ReplacementText", "X"}}, "X\r\nfoo bar\r\nX", 2},
      {"whole words win over whole lines", "foo bar",
       {{"SearchString", "foo"}, {"WholeWords", "True"}, {"WholeLinesOnly", "True"}, {"ReplacementText", "X"}},
       "X bar", 1},
      {"ignore case", "abc Abc", {{"SearchString", "ABC"}, {"CaseSensitive", "False"}, {"ReplacementText", "X"}},
       "X X", 2},
      {"first only", "foo boo", {{"SearchString", "o"}, {"MatchType", "mtFirstOnly"}, {"ReplacementText", "X"}},
       "fXo boo", 1},
      {"last only counts all", "foo boo", {{"SearchString", "o"}, {"MatchType", "mtLastOnly"}, {"ReplacementText", "X"}},
       "foo boX", 4},
      {"plain $0 stays text", "ab",
       {{"SearchString", "a"}, {"Substitute", "True"}, {"ReplacementText", "[$0]"}}, "[$0]b", 1},
      {"plain $0 without substitution", "ab", {{"SearchString", "a"}, {"ReplacementText", "[$0]"}}, "[$0]b", 1},
      {"substitution uses the match's own context", "ab cb",
       {{"SearchString", "(?<=a)b"}, {"MatchRegExpr", "True"}, {"Substitute", "True"}, {"ReplacementText", "[$0]"}},
       "a[b] cb", 1},
      {"anchored and ignore-case substitution", "Xy xy",
       {{"SearchString", "^x"}, {"MatchRegExpr", "True"}, {"CaseSensitive", "False"}, {"Substitute", "True"},
        {"ReplacementText", "<$&>"}},
       "<X>y xy", 1},
      {"no match leaves the text", "nothing here", {{"SearchString", "zzz"}, {"ReplacementText", "X"}},
       "nothing here", 0},
      {"empty text and empty match", "", {{"SearchString", "x*"}, {"MatchRegExpr", "True"}, {"ReplacementText", "R"}},
       "R", 1},
  };
  // clang-format on
  std::string variables, actions;
  // The number ties a case to its three variables. The checking loop further down counts from zero
  // again and must visit the cases in the same order.
  int n = 0;
  for (const SearchCase& c : cases) {
    const std::string id = std::to_string(n++);
    // Out and Count start as "unset", so the case without a match also proves something: the
    // action has to store the unchanged text and a count of 0.
    variables += "<Variable Name=\"In" + id + "\">" + XmlEscape(c.input) + "</Variable><Variable Name=\"Out" + id +
                 "\">unset</Variable><Variable Name=\"Count" + id + "\">unset</Variable>";
    // The case's own settings come after the shared ones, so a case can override any of them.
    actions += Action("action.text.findreplace", With({{"UseVariable", "True"},
                                                       {"LWVariable", "In" + id},
                                                       {"ReplacementMode", "trDestinationVariable"},
                                                       {"DestinationVariable", "Out" + id},
                                                       {"TextFindBehaviour", "tfPutIntoVar"},
                                                       {"PutCountIntoVar", "Count" + id}},
                                                      c.settings));
  }
  auto r = Run(actions, variables);
  // All cases share this run, so one failing action would make the variables of the later cases
  // meaningless.
  ASSERT_EQ(r.exitCode, 0) << r.out;
  n = 0;
  // Some rows depend on how the replacement is expanded. With "a*b" the star is group 1, so
  // "aXYZb" becomes "XYZ". The lookbehind "(?<=a)b" matches just inside the full text, so
  // expanding "$0" by matching the found "b" on its own would fail. In a plain search "$0" is
  // ordinary text even with Substitute on.
  for (const SearchCase& c : cases) {
    const std::string id = std::to_string(n++);
    EXPECT_EQ(Variable("Out" + id), c.output) << c.name;
    // "foo boo" has four matches for "o". First-only stops after one and reports 1, while
    // last-only has to go through them all and reports 4.
    EXPECT_EQ(Variable("Count" + id), std::to_string(c.count)) << c.name;
  }
  // The options are turned into parts of the expression: ignoring case puts (?i) in front, and
  // whole words puts \b on both sides.
  EXPECT_TRUE(Printed(r, "info", "Expression to Match is : (?i)ABC")) << r.out;
  // This case sets both whole words and whole lines, and the logged expression shows which one was
  // used.
  EXPECT_TRUE(Printed(r, "info", "Expression to Match is : \\bfoo\\b")) << r.out;
}

TEST_F(TextFindTest, ReplacesInAUtf16FileWithCrlfAndKeepsItsByteOrderMark) {
  // The mark is added by hand because EncodeText is given just the text here.
  const std::string utf16 = lw::TEncoding::UTF16LE().Preamble() +
                            lw::EncodeText("version=1.0\r\nname=tool\r\nversion=1.0\r\n", lw::TEncoding::UTF16LE());
  const std::string file = dir_.Write("app.ini", utf16);
  // With whole lines, a match must end before the CR; otherwise CRLF lines would not match or
  // would lose part of their break.
  auto r = Run(Action("action.text.findreplace", {{"SourcePath", file},
                                                  {"SearchString", "version=1.0"},
                                                  {"WholeLinesOnly", "True"},
                                                  {"ReplacementText", "version=2.0"},
                                                  {"ReplacementMode", "trOriginalFile"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The mark is expected once, at the start, and the line breaks and the line in between stay as
  // they were.
  EXPECT_EQ(ReadFile(file),
            lw::TEncoding::UTF16LE().Preamble() +
                lw::EncodeText("version=2.0\r\nname=tool\r\nversion=2.0\r\n", lw::TEncoding::UTF16LE()));
  EXPECT_TRUE(Printed(r, "info", "Found 2 matches.")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Writing replaced data to file " + file)) << r.out;
  // The success entry has no full stop and comes from another message than the info entry above.
  // For one match it still says "matches", as a later test shows.
  EXPECT_TRUE(Printed(r, "success", "Found 2 matches")) << r.out;
}

TEST_F(TextFindTest, LargeFileIsReplacedWholeInItsEncoding) {
  // Several megabytes, so the new copy is written in many pieces.
  std::string text, expected;
  // A line with a five-digit number has 28 characters, or 56 bytes in UTF-16, which makes a file
  // of over 3 MB. The replacement is one character longer than "alpha", so later text keeps
  // shifting and a mistake where two pieces meet would show up in the comparison.
  for (int i = 0; i < 60000; ++i) {
    const std::string n = std::to_string(i);
    text += "line " + n + " alpha caf\xC3\xA9 v1.2\r\n";
    expected += "line " + n + " omega! caf\xC3\xA9 v1.2\r\n";
  }
  const lw::TEncoding utf16 = lw::TEncoding::UTF16LE();
  const std::string file = dir_.Write("big/large.txt", utf16.Preamble() + lw::EncodeText(text, utf16));
  auto r = Run(Action("action.text.findreplace", {{"SourcePath", file},
                                                  {"SearchString", "alpha"},
                                                  {"ReplacementText", "omega!"},
                                                  {"ReplacementMode", "trOriginalFile"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, each several megabytes
  // long.
  EXPECT_TRUE(ReadFile(file) == utf16.Preamble() + lw::EncodeText(expected, utf16));
  EXPECT_TRUE(Printed(r, "info", "Found 60000 matches.")) << r.out;
  size_t entries = 0;
  // The folder was made for this file alone, so a second entry would be a temporary file left
  // behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir_ / "big")) entries += entry.exists() ? 1 : 0;
  EXPECT_EQ(entries, 1u);
}

TEST_F(TextFindTest, ReplacementIsExpandedOnlyWhenSomethingMatches) {
  const std::string source = dir_.Write("in.txt", "one two");
  const Settings replace = {
      {"SourcePath", source}, {"ReplacementText", "%Undefined%"}, {"ReplacementMode", "trOriginalFile"}};
  // Nothing matches "three", so the undefined variable in the replacement is not looked up and the
  // run succeeds.
  auto none = Run(Action("action.text.findreplace", With(replace, {{"SearchString", "three"}})));
  EXPECT_EQ(none.exitCode, 0) << none.out;
  // One match is enough to make the expansion necessary, and it fails before the file is written.
  auto some = Run(Action("action.text.findreplace", With(replace, {{"SearchString", "two"}})));
  EXPECT_EQ(some.exitCode, 1) << some.out;
  EXPECT_NE(some.out.find("Could not expand replacement string: Variable Undefined is not defined"), std::string::npos)
      << some.out;
  EXPECT_EQ(ReadFile(source), "one two");
}

TEST_F(TextFindTest, DestinationsAndWhenTheyAreWritten) {
  const std::string source = dir_.Write("in.txt", "one two");
  const ino_t before = Inode(source);
  // No file or variable in this test contains "three", so the first two runs differ just in where
  // their result should go.
  const Settings find = {{"SourcePath", source}, {"SearchString", "three"}, {"ReplacementText", "3"}};

  auto untouched = Run(Action("action.text.findreplace", With(find, {{"ReplacementMode", "trOriginalFile"}})));
  ASSERT_EQ(untouched.exitCode, 0) << untouched.out;
  EXPECT_TRUE(Printed(untouched, "info", "No matches were found.")) << untouched.out;
  EXPECT_EQ(Inode(source), before);  // not rewritten

  // A separate destination is written even without a match and gets the unchanged text, so a later
  // step can count on the file being there.
  auto copied =
      Run(Action("action.text.findreplace",
                 With(find, {{"ReplacementMode", "trDestinationFile"}, {"DestinationFile", dir_ / "out.txt"}})));
  ASSERT_EQ(copied.exitCode, 0) << copied.out;
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), "one two");

  // Neither a replacement text nor a mode is given, which makes this a plain search that leaves
  // the source alone.
  auto searched = Run(Action("action.text.findreplace", {{"SourcePath", source}, {"SearchString", "two"}}));
  ASSERT_EQ(searched.exitCode, 0) << searched.out;
  // The info message adapts to a single match, whereas the success message does not.
  EXPECT_TRUE(Printed(searched, "info", "Found 1 match.")) << searched.out;
  EXPECT_TRUE(Printed(searched, "success", "Found 1 matches")) << searched.out;
  EXPECT_EQ(ReadFile(source), "one two");
}

TEST_F(TextFindTest, CountChecksFailBeforeAnythingIsWritten) {
  const std::string source = dir_.Write("in.txt", "a a");
  const Settings replace = {
      {"SourcePath", source}, {"SearchString", "a"}, {"ReplacementText", "b"}, {"ReplacementMode", "trOriginalFile"}};
  // The text has two matches. Two is less than 3, so this run fails, and it must do so before the
  // replaced text reaches the file.
  auto less = Run(Action("action.text.findreplace",
                         With(replace, {{"TextFindBehaviour", "tfFailOnLess"}, {"FailMatchCount", "3"}})));
  EXPECT_EQ(less.exitCode, 1);
  EXPECT_TRUE(Printed(less, "error", "Failing due to insufficient matches.")) << less.out;
  // Two is more than 1, so the upper limit fails in the same way.
  auto more = Run(Action("action.text.findreplace",
                         With(replace, {{"TextFindBehaviour", "tfFailOnMore"}, {"FailOnMoreMatchCount", "1"}})));
  EXPECT_EQ(more.exitCode, 1);
  EXPECT_TRUE(Printed(more, "error", "Failing due to too many matches.")) << more.out;
  EXPECT_EQ(ReadFile(source), "a a");
  // The limit itself is allowed: two matches against a limit of 2 pass and the file is written.
  // This run comes last because it changes the text that the other two need.
  auto enough = Run(Action("action.text.findreplace",
                           With(replace, {{"TextFindBehaviour", "tfFailOnMore"}, {"FailOnMoreMatchCount", "2"}})));
  EXPECT_EQ(enough.exitCode, 0) << enough.out;
  EXPECT_EQ(ReadFile(source), "b b");
}

TEST_F(TextFindTest, ReadOnlyTargetIsRefusedAndKept) {
  const std::string source = dir_.Write("in.txt", "a");
  // The attribute is set through the platform layer, the same one whose read-only flag the action
  // has to respect.
  ASSERT_TRUE(lw::SetFileAttributes(source, lw::faReadOnly));
  auto r = Run(Action("action.text.findreplace", {{"SourcePath", source},
                                                  {"SearchString", "a"},
                                                  {"ReplacementText", "b"},
                                                  {"ReplacementMode", "trOriginalFile"}}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Printed(r, "error", "An error occurred:")) << r.out;
  // The refusal gives two error entries, a general one and this one with the reason.
  EXPECT_TRUE(Printed(r, "error", "Unable to delete destination file.")) << r.out;
  EXPECT_EQ(ReadFile(source), "a");
}

TEST_F(TextFindTest, FileSetReplacesPerFileOrCountsOverAllFiles) {
  dir_.Write("set/a.txt", "x1 x2");
  dir_.Write("set/b.txt", "x3");
  dir_.Write("set/c.txt", "none");
  // The set is defined next to the actions and found by its name, so FileSetName below has to be
  // the same "Texts".
  const std::string fileSet =
      "<FileSet Name=\"Texts\" BaseFolder=\"" + dir_ / "set" + "\"><Include>*.txt</Include></FileSet>";
  // "x" occurs twice in a.txt, once in b.txt and not at all in c.txt.
  const Settings overSet = {
      {"UseFileSet", "True"}, {"FileSetName", "Texts"}, {"SearchString", "x"}, {"ReplacementText", "y"}};
  // Without FileSetCountAllMatches each file is searched, counted and written separately, so the
  // log has a count of 2 and a count of 1.
  auto perFile =
      Run(Action("action.text.findreplace", With(overSet, {{"ReplacementMode", "trOriginalFile"}})), "", fileSet);
  ASSERT_EQ(perFile.exitCode, 0) << perFile.out;
  EXPECT_EQ(ReadFile(dir_ / "set/a.txt"), "y1 y2");
  EXPECT_EQ(ReadFile(dir_ / "set/b.txt"), "y3");
  EXPECT_EQ(ReadFile(dir_ / "set/c.txt"), "none");
  EXPECT_TRUE(Printed(perFile, "info", "Replacing inside file " + dir_ / "set/a.txt" + "...")) << perFile.out;
  EXPECT_TRUE(Printed(perFile, "info", "Found 2 matches.")) << perFile.out;
  EXPECT_TRUE(Printed(perFile, "info", "Found 1 match.")) << perFile.out;

  // The earlier run turned each x into y, so this one has to look for y. Its SearchString comes
  // after the one in overSet and replaces it. With no replacement mode the files are just
  // searched.
  auto total = Run(Action("action.text.findreplace", With(overSet, {{"SearchString", "y"},
                                                                    {"FileSetCountAllMatches", "True"},
                                                                    {"TextFindBehaviour", "tfPutIntoVar"},
                                                                    {"PutCountIntoVar", "Total"}})),
                   "<Variable Name=\"Total\">0</Variable>", fileSet);
  ASSERT_EQ(total.exitCode, 0) << total.out;
  EXPECT_TRUE(Printed(total, "info", "Searching inside file " + dir_ / "set/b.txt" + "...")) << total.out;
  // The total is 2 + 1 + 0 over the three files. Without the combined count the variable could
  // hold the result of a single file.
  EXPECT_EQ(Variable("Total"), "3");

  // Several results cannot share one destination file, so the combination is refused as a
  // configuration error.
  auto single = Run(Action("action.text.findreplace",
                           With(overSet, {{"ReplacementMode", "trDestinationFile"}, {"DestinationFile", "x"}})),
                    "", fileSet);
  EXPECT_EQ(single.exitCode, 1);
  EXPECT_TRUE(Printed(single, "error",
                      "Error: Action is configured to search across a FileSet but output to a single destination "
                      "file. Invalid combination."))
      << single.out;
}

TEST_F(TextFindTest, ConfigurationAndInputErrors) {
  auto both = Run(Action("action.text.findreplace", {{"UseVariable", "True"}, {"UseFileSet", "True"}}));
  EXPECT_TRUE(Printed(both, "error", "Error: Both \"Use Variable\" and \"Use FileSet\" are enabled.")) << both.out;
  // The file written here is used again by the regular expression case below.
  auto blank = Run(Action("action.text.findreplace", {{"SourcePath", dir_.Write("f.txt", "t")}}));
  EXPECT_EQ(blank.exitCode, 1);
  EXPECT_TRUE(Printed(blank, "error", "Search string is blank")) << blank.out;
  // The open bracket is not closed, so the expression cannot be compiled, and the error has to end
  // as a failed action.
  auto badRegex = Run(Action("action.text.findreplace",
                             {{"SourcePath", dir_ / "f.txt"}, {"SearchString", "(a"}, {"MatchRegExpr", "True"}}));
  EXPECT_EQ(badRegex.exitCode, 1);
  EXPECT_TRUE(Printed(badRegex, "error", "An error occurred:")) << badRegex.out;
  // The project defines no file set, so the name cannot be found.
  auto noSet = Run(
      Action("action.text.findreplace", {{"UseFileSet", "True"}, {"FileSetName", "Missing"}, {"SearchString", "a"}}));
  EXPECT_TRUE(Printed(noSet, "error", "FileSet Missing not found.")) << noSet.out;
}

// "OnFindText" with the script engine lwrun installs: the parameters it
// sees, the replacement it sets for its own match only, the last-only road
// and a search without replacement, where ReplaceText carries over.
TEST_F(TextFindTest, OnFindTextScriptRunsPerMatchThroughLwrun) {
  // The script first notes the ReplaceText it was given and then sets its own. The variable name
  // is built from the action's destination, giving SeenAll and SeenLast, so two actions can share
  // one script. It contains "<", which is why it has to be escaped for the XML.
  const std::string wrap =
      "<Script Event=\"OnFindText\">" +
      XmlEscape(
          "SetVariable('Seen' + Action.DestinationVariable, GetVariable('Seen' + Action.DestinationVariable) + "
          "'[' + ReplaceText + ']');"
          "ReplaceText = '<' + FoundText + ':' + Count + ':' + Offset + ':' + Action.SearchString + '>';") +
      "</Script>";
  const Settings common = {{"UseVariable", "True"},
                           {"LWVariable", "In"},
                           {"SearchString", "ab"},
                           {"ReplacementText", "R"},
                           {"ReplacementMode", "trDestinationVariable"}};
  // The three actions search the same text: the first replaces all matches, the second the last
  // one, and the third replaces nothing. The variable None is not declared because the third
  // action has no mode that would write to it.
  const std::string actions =
      Action("action.text.findreplace", With(common, {{"DestinationVariable", "All"}}), wrap) +
      Action("action.text.findreplace", With(common, {{"DestinationVariable", "Last"}, {"MatchType", "mtLastOnly"}}),
             wrap) +
      Action("action.text.findreplace",
             {{"UseVariable", "True"}, {"LWVariable", "In"}, {"SearchString", "ab"}, {"DestinationVariable", "None"}},
             "<Script Event=\"OnFindText\">" +
                 XmlEscape("SetVariable('SeenNone', GetVariable('SeenNone') + '[' + ReplaceText + ']');"
                           "ReplaceText = FoundText + Count;") +
                 "</Script>");
  const std::string variables =
      "<Variable Name=\"In\">ab ab ab</Variable><Variable Name=\"All\"></Variable><Variable Name=\"Last\"></Variable>"
      "<Variable Name=\"SeenAll\"></Variable><Variable Name=\"SeenLast\"></Variable>"
      "<Variable Name=\"SeenNone\"></Variable>";
  auto r = Run(actions, variables);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Count starts at 1 and Offset at 0, so the three matches in "ab ab ab" are at 0, 3 and 6.
  EXPECT_EQ(Variable("All"), "<ab:1:0:ab> <ab:2:3:ab> <ab:3:6:ab>");
  // Each call sees the action's own "R" and not the text that the call before it set.
  EXPECT_EQ(Variable("SeenAll"), "[R][R][R]");
  // The script runs for the last match alone, yet Count is 3 because the earlier matches were
  // counted on the way.
  EXPECT_EQ(Variable("Last"), "ab ab <ab:3:6:ab>");
  EXPECT_EQ(Variable("SeenLast"), "[R]");
  // A plain search does not reset ReplaceText: it is empty at first, then holds "ab1" and "ab2"
  // from the calls before. The "ab3" set by the last call is seen by nobody.
  EXPECT_EQ(Variable("SeenNone"), "[][ab1][ab2]");
  EXPECT_EQ(Variable("In"), "ab ab ab");
}

// Offsets count characters as scripts do (UTF-16 code units): a character
// of two or three bytes counts one, one outside the BMP two, so the script
// finds the match at its offset in the text.
TEST_F(TextFindTest, OnFindTextOffsetCountsUtf16CodeUnits) {
  // Storing the character at the offset together with the number checks the value in the script's
  // own terms: a wrong unit would pick a character other than "x".
  const std::string script = "<Script Event=\"OnFindText\">" +
                             XmlEscape(
                                 "SetVariable('Offsets', GetVariable('Offsets') + Offset + "
                                 "GetVariable('In').charAt(Offset) + ';');") +
                             "</Script>";
  const Settings find = {{"UseVariable", "True"}, {"LWVariable", "In"}, {"SearchString", "x"}};
  // In the first text the accented letter and the euro sign count one each, so the matches are at
  // 5 and 9, where byte offsets would be 6 and 12. In the second text the clef takes two units,
  // which puts the matches at 3 and 6.
  const struct {
    const char* text;
    const char* offsets;
  } cases[] = {
      {"caf\xC3\xA9 x \xE2\x82\xAC x", "5x;9x;"}, {"\xF0\x9D\x84\x9E x\xF0\x9D\x84\x9Ex", "3x;6x;"}, {"x", "0x;"}};
  for (const auto& c : cases) {
    auto r = Run(Action("action.text.findreplace", find, script),
                 lwfiletest::Variable("In", "String", c.text) + "<Variable Name=\"Offsets\"></Variable>");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(Variable("Offsets"), c.offsets) << c.text;
  }
}

TEST_F(TextFindTest, FailingOnFindTextScriptFailsTheRunAndWritesNothing) {
  dir_.Write("in.txt", "ab ab");
  auto r = Run(Action("action.text.findreplace",
                      {{"SourcePath", dir_ / "in.txt"},
                       {"SearchString", "ab"},
                       {"ReplacementText", "R"},
                       {"ReplacementMode", "trOriginalFile"}},
                      "<Script Event=\"OnFindText\">throw new Error('no replacing today');</Script>"));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // The action adds a message of its own around the failure, and the script's error text has to
  // reach the output as well.
  EXPECT_TRUE(Printed(r, "error", "An internal error occurred parsing the input string : OnFindText failed.")) << r.out;
  EXPECT_NE(r.out.find("no replacing today"), std::string::npos) << r.out;
  // The script fails at the first match, so no part of the replacement may have been written.
  EXPECT_EQ(ReadFile(dir_ / "in.txt"), "ab ab");
}

// A stop (SIGTERM, as Ctrl-C) while an "OnFindText" script runs: the script
// ends at its next host call and the action ends as any stop does, writing
// nothing.
TEST_F(TextFindTest, StopWhileOnFindTextRunsEndsWithTerminated) {
  dir_.Write("in.txt", "ab ab");
  // The variable X gives the loop a host call that succeeds, and a stop takes effect at such a
  // call. The loop ends by itself after 120000 ms, so a stop that is ignored cannot hang the test
  // for good.
  const std::string project = "<Project><Variables><Variable Name=\"X\">x</Variable></Variables><Actions>" +
                              Action("action.text.findreplace",
                                     {{"SourcePath", dir_ / "in.txt"},
                                      {"SearchString", "ab"},
                                      {"ReplacementText", "R"},
                                      {"ReplacementMode", "trOriginalFile"}},
                                     "<Script Event=\"OnFindText\">" +
                                         XmlEscape("Log('script is running'); var t = Date.now();"
                                                   "while (Date.now() - t < 120000) GetVariable('X');") +
                                         "</Script>") +
                              "</Actions></Project>";
  dir_.Write("build.lwproj", project);
  // lwrun runs in the background; once the script has logged its line the
  // shell sends the interrupt (waiting at most a minute for the line).
  const std::string lwrun = "env LOOMWRIGHT_HOME=" + lwtest::ShellQuote(dir_ / "home") + " " +
                            lwtest::ShellQuote(std::string(LW_BIN_DIR) + "/lwrun") +
                            " --log-json log.json build.lwproj";
  // The shell polls the log every 0.1 seconds, at most 600 times, since a signal sent earlier
  // could arrive before the script runs. The final wait makes lwrun's exit status the status of
  // the shell, and so of std::system.
  const std::string script = "cd " + lwtest::ShellQuote(dir_.Path()) + " && { " + lwrun +
                             " </dev/null >out.txt 2>&1 & pid=$!; i=0; "
                             "until grep -q 'script is running' log.json 2>/dev/null || [ $i -ge 600 ]; do "
                             "sleep 0.1; i=$((i+1)); done; kill -TERM $pid; wait $pid; }";
  const int status = std::system(script.c_str());
  // std::system returns a wait status, so it has to be unpacked before the exit code can be
  // compared.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0) << ReadFile(dir_ / "out.txt");
  // The exit code alone would not tell a handled stop from a process killed by the signal, as the
  // shell reports both as nonzero. This entry shows that lwrun ended the action itself.
  EXPECT_TRUE(Logged("Terminated.", "error")) << Log();
  // A stop must not be reported in the words used for a failing script, so neither part of that
  // message may appear.
  EXPECT_EQ(Lines({"parsing"}), 0u) << Log();
  EXPECT_EQ(Lines({"OnFindText failed"}), 0u) << Log();
  EXPECT_EQ(ReadFile(dir_ / "in.txt"), "ab ab");
}

// A script runner of our own: "wrap" sets ReplaceText to <FoundText:Count:Offset>,
// "groups" records each group, "fail" fails.
class TScriptDouble : public lw::IScriptRunner {
 public:
  // The script text is just a key that selects a behaviour; no script language is involved.
  // Results go back through params, failure through the return value and error. A combination of
  // event and text that is not handled here counts as a success and changes nothing.
  bool Run(lw::TLWAction&, const std::string& event, const std::string& script, lw::TScriptParams& params,
           std::string& error) override {
    if (script == "fail") {
      error = "script failed on purpose";
      return false;
    }
    if (event == "OnFindText" && script == "wrap") {
      // The old ReplaceText is recorded before it is overwritten, so calls shows what the action
      // handed in.
      calls.push_back(lw::ValueToText(params.Get("ReplaceText")));
      params.Set("ReplaceText", "<" + lw::ValueToText(params.Get("FoundText")) + ":" +
                                    lw::ValueToText(params.Get("Count")) + ":" + lw::ValueToText(params.Get("Offset")) +
                                    ">");
    }
    // This branch looks at the event alone, so any script text other than "fail" records the
    // groups.
    if (event == "OnMatchGroup")
      calls.push_back(lw::ValueToText(params.Get("MatchIndex")) + "/" + lw::ValueToText(params.Get("GroupIndex")) +
                      "=" + lw::ValueToText(params.Get("Text")));
    return true;
  }
  // Both events add to the same list in the order of their calls. It starts empty for each test,
  // because the fixture is built anew.
  std::vector<std::string> calls;
};

class TextFindScriptTest : public ::testing::Test {
 protected:
  // This does by hand what lwrun does from a project: it provides a host, variables and a
  // configured action. Tests change single properties afterwards, so what is set here is the
  // common case, a replacement from In to Out with "R".
  void SetUp() override {
    lw::SetCurrentHost(&host_);
    host_.SetScriptRunner(&scripts_);
    host_.Variables().Define("In", lw::TVariableType::String, "ab ab ab");
    host_.Variables().Define("Out", lw::TVariableType::String, "");
    action_.SetHost(&host_);
    action_.UseVariable = true;
    action_.LWVariable = "In";
    action_.SearchString = "ab";
    action_.ReplacementMode = lw::trDestinationVariable;
    action_.DestinationVariable = "Out";
    action_.ReplacementText = "R";
  }
  // The current host is a global pointer to a member of this fixture, so it has to be cleared
  // before the fixture is destroyed.
  void TearDown() override { lw::SetCurrentHost(nullptr); }
  // The result of Find is used without a check, which is fine as long as SetUp defines Out.
  std::string Out() { return host_.Variables().Find("Out")->value; }

  lw::THost host_;
  TScriptDouble scripts_;
  lw::TLWTextFindAction action_;
};

TEST_F(TextFindScriptTest, OnFindTextChangesOnlyItsOwnMatch) {
  action_.SetScript("OnFindText", "wrap");
  ASSERT_TRUE(action_.Execute()) << testing::PrintToString(host_.MemoryLog().Messages());
  EXPECT_EQ(Out(), "<ab:1:0> <ab:2:3> <ab:3:6>");
  // Every match starts again from the replacement text.
  EXPECT_EQ(scripts_.calls, (std::vector<std::string>{"R", "R", "R"}));
}

// This is the in-process counterpart of the last-only run through lwrun, and the double shows
// directly that there was a single call.
TEST_F(TextFindScriptTest, LastOnlyRunsTheScriptOnceWithTheFullCount) {
  action_.SetScript("OnFindText", "wrap");
  action_.MatchType = lw::mtLastOnly;
  ASSERT_TRUE(action_.Execute());
  EXPECT_EQ(Out(), "ab ab <ab:3:6>");
  EXPECT_EQ(scripts_.calls.size(), 1u);
}

// The expression has two groups, and the event is called for the whole match as well as for both
// of them.
TEST_F(TextFindScriptTest, OnMatchGroupSeesEveryGroupOfARegularExpression) {
  action_.SearchString = "(a)(b)";
  action_.MatchRegExpr = true;
  // "ab ab ab" has three matches, so stopping at the first keeps the list to three calls instead
  // of nine.
  action_.MatchType = lw::mtFirstOnly;
  action_.SetScript("OnMatchGroup", "groups");
  ASSERT_TRUE(action_.Execute());
  // An entry reads match/group=text. Matches count from 1, while group 0 is the whole match, so
  // "ab" comes before its parts "a" and "b".
  EXPECT_EQ(scripts_.calls, (std::vector<std::string>{"1/0=ab", "1/1=a", "1/2=b"}));
}

TEST_F(TextFindScriptTest, FailingScriptFailsTheActionWithTheWrappedMessage) {
  action_.SetScript("OnFindText", "fail");
  EXPECT_FALSE(action_.Execute());
  EXPECT_TRUE(host_.MemoryLog().Contains("An internal error occurred parsing the input string : OnFindText failed."))
      << testing::PrintToString(host_.MemoryLog().Messages());
  // Out was defined as empty and must still be, since the failure comes before the result is
  // stored.
  EXPECT_EQ(Out(), "");
}

}  // namespace
