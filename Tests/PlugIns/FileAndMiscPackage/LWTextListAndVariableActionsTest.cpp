// lwrun end to end: the deprecated replace, the text list actions and the
// variable actions.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include <gtest/gtest.h>

namespace {

using lwtest::ReadFile;

// Logged looks for a fragment anywhere in a log line.
class LWFileRunTest : public lwfiletest::LWFileRunTest {
 protected:
  // Lines is called with one fragment, so any count above zero passes. Use Tagged, as the
  // separator test does, where the exact number of entries matters.
  bool Logged(const std::string& text) { return Lines({text}) > 0; }
  std::string File(const std::string& name) { return ReadFile(dir_ / name); }
};

// Builds one replace action. The file name, props and scripts are pasted into the XML as they are,
// so callers must pass well-formed property and script elements and write control characters as
// character references.
std::string Replace(const std::string& file, const std::string& props, const std::string& scripts = "") {
  return "<Action Id=\"action.textfile.replace\"><Property Name=\"Filename\">" + file +
         "</Property><Property Name=\"DoReplaceText\">True</Property>" + props + scripts + "</Action>";
}

TEST_F(LWFileRunTest, LineRoadHonoursRepeatWholeWordsCaseAndTheFindEvent) {
  // The limit of 2 counts replacements over the whole file, not per line. Both are used up on the
  // first line, so the later lines keep their cat.
  dir_.Write("a.txt", "cat cat\r\ncat\r\ncat cat\r\n");
  auto r = Run(Replace(dir_ / "a.txt",
                       "<Property Name=\"SearchText\">cat</Property>"
                       "<Property Name=\"ReplaceText\">dog</Property>"
                       "<Property Name=\"DoRepeat\">2</Property>"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(File("a.txt"), "dog dog\r\ncat\r\ncat cat\r\n");
  EXPECT_TRUE(Logged("2 matches found, 2 replaced in file : ")) << Log();

  // The script clears DoReplace when Count is 1, and it is the second whole word, CAT, that stays.
  // Count is therefore 0 at the first match on this road.
  dir_.Write("b.txt", "concat cat cat-x CAT\r\n");
  r = Run(Replace(dir_ / "b.txt",
                  "<Property Name=\"SearchText\">cat</Property><Property Name=\"ReplaceText\">dog</Property>"
                  "<Property Name=\"WholeWordsOnly\">True</Property>"
                  "<Property Name=\"CaseSensitive\">False</Property>",
                  "<Script Event=\"OnFindText\">Log('found ' + FoundText + ' ' + Count);"
                  "if (Count == 1) DoReplace = false;</Script>"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // concat and cat-x are no whole words; the second match is kept by the script.
  EXPECT_EQ(File("b.txt"), "concat dog cat-x CAT\r\n");
  EXPECT_TRUE(Logged("found cat 1"));
}

TEST_F(LWFileRunTest, LineScriptReplacesTheLineAndUntouchedFilesAreNotWritten) {
  // The file has one line with a match and one without. Assigning LineText replaces the whole
  // matching line, not just the word, while "two" stays although the script would have changed it
  // as well. With a line script present the find event does not run, which the absent "never"
  // proves.
  dir_.Write("a.txt", "one cat\r\ntwo\r\n");
  auto r = Run(Replace(dir_ / "a.txt", "<Property Name=\"SearchText\">cat</Property>",
                       "<Script Event=\"OnProcessLine\">LineText = 'changed';</Script>"
                       "<Script Event=\"OnFindText\">Log('never');</Script>"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(File("a.txt"), "changed\r\ntwo\r\n");
  EXPECT_FALSE(Logged("never"));

  // No minimum is given here, so the message shows the limit that applies by default: 0
  // replacements is less than 1, and the run fails.
  dir_.Write("same.txt", "nothing here\r\n");
  r = Run(Replace(dir_ / "same.txt",
                  "<Property Name=\"SearchText\">zzz</Property>"
                  "<Property Name=\"FailOnFewReplacements\">True</Property>"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(Logged("Failing because less than 1 replacements were made.")) << Log();

  // The property itself holds just %S%, so the check for line breaks has to look at the expanded
  // value. The break is written as character references because an XML parser would turn a literal
  // CR LF into a single LF.
  r = Run(Replace(dir_ / "same.txt", "<Property Name=\"SearchText\">%S%</Property>"),
          "<Variable Name=\"S\">a&#13;&#10;b</Variable>");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(Logged("Error: Cannot search for text containing CR/LF characters")) << Log();
}

TEST_F(LWFileRunTest, RegexRoadIgnoresCaseAndWritesUtf8WithMark) {
  // The two lines differ in the case of their first letter, and CaseSensitive is not set, so both
  // must match. The pattern takes the digits before the dot and leaves ".2" and ".4" behind.
  dir_.Write("a.txt", "Version 1.2\r\nversion 3.4\r\n");
  auto r = Run(Replace(dir_ / "a.txt",
                       "<Property Name=\"SearchText\">version \\d+</Property>"
                       "<Property Name=\"ReplaceText\">V</Property>"
                       "<Property Name=\"MatchRegularExpression\">True</Property>"
                       "<Property Name=\"NewFileName\">" +
                           dir_ / "out.txt" + "</Property>",
                       "<Script Event=\"OnFindText\">Log('match ' + FoundText + ' ' + Count);</Script>"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The escape \xBF ends before V because V is no hex digit. The source has no byte order mark,
  // yet the output starts with the UTF-8 one.
  EXPECT_EQ(File("out.txt"), "\xEF\xBB\xBFV.2\r\nV.4\r\n");
  // On this road the second match sees Count 2, whereas on the line road the second match sees 1.
  // Scripts that test Count depend on this difference.
  EXPECT_TRUE(Logged("match version 3 2"));
  // With NewFileName set the result goes to the other file, and the source must keep its old
  // bytes.
  EXPECT_EQ(File("a.txt"), "Version 1.2\r\nversion 3.4\r\n");
}

// Builds one write action whose content is always "new". The position decides where it goes, and
// extra carries further property elements.
std::string Write(const std::string& file, const std::string& position, const std::string& extra = "") {
  return "<Action Id=\"action.textfile.write\"><Property Name=\"FileName\">" + file +
         "</Property><Property Name=\"NewContent\">new</Property><Property Name=\"WriteToPosition\">" + position +
         "</Property>" + extra + "</Action>";
}

TEST_F(LWFileRunTest, WriteKeepsTheFilesEncodingForAppendAndPrepend) {
  struct Case {
    const char* name;
    // File bytes before the run, the value for WriteToPosition, and the exact bytes expected
    // afterwards.
    std::string before, position, after;
  };
  // Byte order marks for UTF-16 little endian, UTF-16 big endian and UTF-8. No Encoding is passed
  // in the loop below, so the mark is what tells the action how to encode the new text.
  const std::string le = "\xFF\xFE", be = "\xFE\xFF", u8 = "\xEF\xBB\xBF";
  // The UTF-16 strings are built with an explicit length because they contain zero bytes, at which
  // a plain literal would be cut off. "o", CR, LF, "n", "e", "w" are six code units, hence 12. A
  // line break joins old and new text, in the file's own encoding and after the mark when
  // prepending; the empty file gets neither break nor mark.
  const Case cases[] = {
      {"ansi.txt", "old", "toEnd", "old\r\nnew"},
      {"u8.txt", u8 + "old", "toEnd", u8 + "old\r\nnew"},
      {"le.txt", le + std::string("o\0", 2), "toEnd", le + std::string("o\0\r\0\n\0n\0e\0w\0", 12)},
      {"be.txt", be + std::string("\0o", 2), "toStart", be + std::string("\0n\0e\0w\0\r\0\n\0o", 12)},
      {"le2.txt", le + std::string("o\0", 2), "toStart", le + std::string("n\0e\0w\0\r\0\n\0o\0", 12)},
      {"empty.txt", "", "toEnd", "new"},
  };
  for (const Case& c : cases) {
    dir_.Write(c.name, c.before);
    auto r = Run(Write(dir_ / c.name, c.position));
    ASSERT_EQ(r.exitCode, 0) << c.name << r.out << r.err;
    EXPECT_EQ(File(c.name), c.after) << c.name;
  }
  // Overwriting drops the old text, and the given Encoding decides the bytes even though the file
  // had no mark: value 3 yields big endian UTF-16 with its mark, then three code units in 6 bytes.
  dir_.Write("over.txt", "old");
  ASSERT_EQ(Run(Write(dir_ / "over.txt", "toOverwrite", "<Property Name=\"Encoding\">3</Property>")).exitCode, 0);
  EXPECT_EQ(File("over.txt"), be + std::string("\0n\0e\0w", 6));

  // Without CreateIfNotExists a missing file is an error. The next run uses the same name and
  // expects "new" just once, so this one must not leave a file behind.
  auto r = Run(Write(dir_ / "missing.txt", "toEnd"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(Logged("ERROR - File doesn't exist: "));
  r = Run(Write(dir_ / "missing.txt", "toEnd",
                "<Property Name=\"CreateIfNotExists\">True</Property>"
                "<Property Name=\"Encoding\">1</Property>"));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(File("missing.txt"), u8 + "new");
  // A newly created file is logged as written at the beginning, although the position asked for
  // was toEnd.
  EXPECT_TRUE(Logged("Written new content to beginning of text file " + dir_ / "missing.txt"));
}

// The items are chosen to tell the orders apart: 10 and 9 separate numeric from character order,
// and b before B shows how case is treated.
std::string Sort(const std::string& type, bool ascending) {
  return "<Action Id=\"action.textlist.sort\"><Property "
         "Name=\"SourceText\">10&#13;&#10;9&#13;&#10;1&#13;&#10;b&#13;&#10;B"
         "</Property><Property Name=\"SortType\">" +
         type + "</Property><Property Name=\"Ascending\">" + (ascending ? "True" : "False") +
         "</Property><Property Name=\"OutVariable\">Out</Property></Action>";
}

TEST_F(LWFileRunTest, SortOrders) {
  struct Case {
    std::string type;
    bool ascending;
    std::string expected;
  };
  // Natural order compares 9 and 10 as numbers, while both ASCII orders put 10 first because '1'
  // is below '9'. Plain stASCII treats b and B as equal, so they keep their source order; the case
  // sensitive one puts B (0x42) before b (0x62). Descending natural order is the exact reverse of
  // ascending. The raw strings are needed because Vars() shows line breaks as the escapes \r\n.
  const Case cases[] = {
      {"stNatural", true, R"("Out": "1\r\n9\r\n10\r\nB\r\nb")"},
      {"stASCII", true, R"("Out": "1\r\n10\r\n9\r\nb\r\nB")"},
      {"stASCIICaseSensitive", true, R"("Out": "1\r\n10\r\n9\r\nB\r\nb")"},
      {"stNatural", false, R"("Out": "b\r\nB\r\n10\r\n9\r\n1")"},
  };
  for (const Case& c : cases) {
    auto r = Run(Sort(c.type, c.ascending), "<Variable Name=\"Out\"></Variable>");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(Vars().find(c.expected), std::string::npos) << c.type << " " << Vars();
  }
  // A random order has no result to compare, so just the exit code and the log line are checked.
  auto r = Run(Sort("stRandom", false), "<Variable Name=\"Out\"></Variable>");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(Logged("Text sorted randomly"));
}

// The ordinal orders compare UTF-16 code units: a character outside the BMP
// (its surrogates start at D800) comes before a fullwidth letter (FF21),
// although its UTF-8 bytes sort after it.
TEST_F(LWFileRunTest, OrdinalSortsCompareUtf16CodeUnits) {
  // The emoji is U+1F600, in UTF-16 the pair D83D DE00. D83D is below FF21, but its first UTF-8
  // byte F0 is above EF, so a byte-wise sort would swap the two. The source lists the items in the
  // reverse of the expected order, so leaving them unsorted fails too.
  const std::string emoji = "\xF0\x9F\x98\x80", fullwidthA = "\xEF\xBC\xA1";
  for (const char* type : {"stASCII", "stASCIICaseSensitive"}) {
    auto r = Run("<Action Id=\"action.textlist.sort\"><Property Name=\"SourceText\">" + fullwidthA + "&#13;&#10;" +
                     emoji + "&#13;&#10;z</Property><Property Name=\"SortType\">" + type +
                     "</Property><Property Name=\"OutVariable\">Out</Property></Action>",
                 "<Variable Name=\"Out\"></Variable>");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(VarIs("Out", "z\\r\\n" + emoji + "\\r\\n" + fullwidthA)) << type << " " << Vars();
  }
}

std::string GetLine(const std::string& props) {
  return "<Action Id=\"action.textlist.getline\"><Property Name=\"OutVariable\">Out</Property>" + props + "</Action>";
}

TEST_F(LWFileRunTest, GetTextAtIndexAndOutOfRangeIndexes) {
  // The index counts from 0, so 1 gives b. No separator character is passed, which shows that the
  // comma is the default for tlsCustom.
  auto r = Run(GetLine("<Property Name=\"SourceText\">a,b,c</Property><Property Name=\"LineToGet\">tlIndex</Property>"
                       "<Property Name=\"LineIndex\">1</Property><Property Name=\"LineSepType\">tlsCustom</Property>"),
               "<Variable Name=\"Out\"></Variable>");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(Vars().find(R"("Out": "b")"), std::string::npos);
  // The text ends with a line break, and that must not count as an extra empty last line.
  r = Run(GetLine("<Property Name=\"SourceText\">x&#13;&#10;last&#13;&#10;</Property>"
                  "<Property Name=\"LineToGet\">tlLast</Property>"),
          "<Variable Name=\"Out\"></Variable>");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NE(Vars().find(R"("Out": "last")"), std::string::npos);
  // A text of one line has just index 0. An index past the end and a negative one must both fail
  // with the index in the message, not be clamped to a valid line.
  for (const char* index : {"3", "-1"}) {
    r = Run(GetLine("<Property Name=\"SourceText\">a</Property><Property Name=\"LineToGet\">tlIndex</Property>"
                    "<Property Name=\"LineIndex\">" +
                    std::string(index) + "</Property>"),
            "<Variable Name=\"Out\"></Variable>");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(Logged("Not text was found at index [" + std::string(index) + "]")) << Log();
  }
}

// The custom separator is one whole character, also one of several bytes:
// the text splits at it and the log and variables stay valid UTF-8.
TEST_F(LWFileRunTest, GetTextAtIndexSplitsAtAMultiByteSeparatorCharacter) {
  const struct {
    const char* separator;  // as stored; its first character counts
    const char* text;
    // The item expected at index 1. In the second case just the euro sign splits, so the semicolon
    // after it stays in the text and the items are "x", ";y" and ";z". Some literals are split in
    // two because a hex escape takes in every hex digit that follows, such as the "c" after \xA7.
    const char* item;
  } cases[] = {{"\xC2\xA7",
                "a\xC2\xA7\xC3\xA9t\xC3\xA9\xC2\xA7"
                "c",
                "\xC3\xA9t\xC3\xA9"},
               {"\xE2\x82\xAC;", "x\xE2\x82\xAC;y\xE2\x82\xAC;z", ";y"},
               {"\xF0\x9D\x84\x9E",
                "1\xF0\x9D\x84\x9E"
                "2\xF0\x9D\x84\x9E"
                "3",
                "2"}};
  for (const auto& c : cases) {
    auto r = Run(GetLine("<Property Name=\"SourceText\">" + std::string(c.text) +
                         "</Property><Property Name=\"LineToGet\">tlIndex</Property>"
                         "<Property Name=\"LineIndex\">1</Property><Property Name=\"LineSepType\">tlsCustom</Property>"
                         "<Property Name=\"CustomLineSepChar\">" +
                         c.separator + "</Property>"),
                 "<Variable Name=\"Out\"></Variable>");
    ASSERT_EQ(r.exitCode, 0) << c.separator << r.out << Log();
    EXPECT_TRUE(VarIs("Out", c.item)) << c.separator << Vars();
    EXPECT_EQ(Tagged("success", "Text at [Index 1] position is [" + std::string(c.item) + "]"), 1u) << Log();
  }
}

// Saves Secret and Count, in that order, which is also the order of the keys in the file. The
// extra part carries the Cookie property when a cipher is wanted.
std::string SaveVars(const std::string& ini, const std::string& extra) {
  return "<Action Id=\"action.variables.savetoini\"><Property Name=\"INIFile\">" + ini +
         "</Property><Property Name=\"Variables\"><Item>Secret</Item><Item>Count</Item></Property>" + extra +
         "</Action>";
}
// VariableTypes lists its items in the same order as Variables, Secret as string and Count as
// Integer, so a change to one list needs the same change in the other.
std::string LoadVars(const std::string& ini, const std::string& extra) {
  return "<Action Id=\"action.variables.loadfromini\"><Property Name=\"INIFile\">" + ini +
         "</Property><Property Name=\"Variables\"><Item>Secret</Item><Item>Count</Item></Property>"
         "<Property Name=\"VariableTypes\"><Item>string</Item><Item>Integer</Item></Property>" +
         extra + "</Action>";
}

TEST_F(LWFileRunTest, SaveAndLoadVariablesWithAndWithoutTheCipher) {
  const std::string vars =
      "<Variable Name=\"Secret\">hunter2</Variable><Variable Name=\"Count\" Type=\"Integer\">7</Variable>";
  // Start values that differ from the saved ones, so the load checks can pass only if the values
  // really came from the file.
  const std::string cleared =
      "<Variable Name=\"Secret\">x</Variable><Variable Name=\"Count\" Type=\"Integer\">0</Variable>";
  auto r = Run(SaveVars(dir_ / "plain.ini", ""), vars);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(File("plain.ini"), "[LWVariables]\r\nSecret=hunter2\r\nCount=7\r\n");

  // The same Cookie has to be given for saving and loading, as it acts as the key.
  const std::string key = "<Property Name=\"Cookie\">open sesame</Property>";
  r = Run(SaveVars(dir_ / "ciphered.ini", key), vars);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string ciphered = File("ciphered.ini");
  EXPECT_EQ(ciphered.find("hunter2"), std::string::npos) << ciphered;
  // The integer stays readable in the ciphered file; of the two variables just the string is
  // enciphered.
  EXPECT_NE(ciphered.find("Count=7\r\n"), std::string::npos) << ciphered;

  r = Run(LoadVars(dir_ / "ciphered.ini", key), cleared);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(Vars().find(R"("Secret": "hunter2")"), std::string::npos) << Vars();
  EXPECT_NE(Vars().find(R"("Count": "7")"), std::string::npos) << Vars();
  // Loading must not put the deciphered value into the log.
  EXPECT_EQ(Log().find("hunter2"), std::string::npos);

  // A wrong key has to fail the run and name the variable, not set it to garbled text.
  r = Run(LoadVars(dir_ / "ciphered.ini", "<Property Name=\"Cookie\">wrong key</Property>"), cleared);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(Logged("Error setting variable Secret")) << Log();

  // The INI format keeps each value on one line, so a value with a line break could not be read
  // back whole and saving it is refused.
  r = Run(SaveVars(dir_ / "plain.ini", ""),
          "<Variable Name=\"Secret\">a&#13;&#10;b</Variable><Variable Name=\"Count\">1</Variable>");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(Logged(R"(Variable \"Secret\" holds a line break)")) << Log();
}

TEST_F(LWFileRunTest, LogAndReplaceVariables) {
  // The names to log are separated by line breaks within one property. The replace action works on
  // a variable whose text has no expressions in it, which must still count as success.
  auto r =
      Run("<Action Id=\"action.variables.logvalues\"><Property Name=\"VariableStorageString\">B&#13;&#10;A"
          "</Property></Action>"
          "<Action Id=\"action.variable.replace\"><Property Name=\"SourceType\">rfVariable</Property>"
          "<Property Name=\"SourceVariable\">B</Property></Action>",
          "<Variable Name=\"A\">1</Variable><Variable Name=\"B\">two</Variable>");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Logged("B = two"));
  EXPECT_TRUE(Logged("A = 1"));

  // With percent expressions ignored, %A% stays as text while $(A) becomes 1. The closing quote in
  // the check below also shows that the file's final line break does not reach the variable.
  dir_.Write("t.txt", "%A% and $(A)\r\n");
  r = Run("<Action Id=\"action.variable.replace\"><Property Name=\"SourceFile\">" + dir_ / "t.txt" +
              "</Property><Property Name=\"WriteBackToSource\">False</Property>"
              "<Property Name=\"DestType\">rfVariable</Property><Property Name=\"DestVariable\">Out</Property>"
              "<Property Name=\"IgnorePercentExpressions\">True</Property></Action>"
              "<Action Id=\"action.variables.logvalues\"><Property Name=\"VariableStorageString\">Missing</Property>"
              "</Action>",
          "<Variable Name=\"A\">1</Variable><Variable Name=\"Out\"></Variable>");
  // The failure comes from logging a variable that does not exist. The replace action ran before
  // it, so Out must already hold its new value.
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(Vars().find(R"("Out": "%A% and 1")"), std::string::npos) << Vars();
  EXPECT_TRUE(Logged("Variable Missing not defined."));
}

}  // namespace
