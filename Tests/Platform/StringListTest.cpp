/*
 * Checks TStringList through its public calls: how a list turns into text and back, how names,
 * order and duplicates are handled, and what a save to disk keeps. Two helpers convert between a
 * list and a plain vector, so a test can state contents and order as one value. The parsing and
 * writing tests run tables of cases, with a fresh list for each row. The later tests work on one
 * list step by step, so their expected indexes and counts depend on the calls before them.
 */
#include "Platform/StringList.h"
#include "Platform/TextFile.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Goes through Count and operator[] alone, so a comparison catches a wrong length as well as a
// wrong item.
std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// Uses Add for each string, so commas, quotes and line breaks in them are stored as they are and
// not parsed.
TStringList ListOf(const std::vector<std::string>& lines) {
  TStringList list;
  for (const auto& l : lines) list.Add(l);
  return list;
}

// Writing and reading are not exact inverses: "a" and "a\r\n" both read as one line, so a last
// line without a break gains one when written.
TEST(StringList, TextEndsEveryLineWithCrLfAndSplitsAtAnyLineBreak) {
  EXPECT_EQ(ListOf({"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
  EXPECT_EQ(ListOf({}).Text(), "");

  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // CR followed by LF is one break, but LF followed by CR is two: in "a\n\rb" the LF ends "a" and
  // the CR ends an empty line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\n", {""}},
      {"a\n\rb", {"a", "", "b"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(Lines(list), c.lines) << c.text;
  }
}

// A blank, a tab, a comma or a quote makes an item quoted, and quotes inside it are doubled. A
// single empty item is written as two quotes, because empty text already stands for an empty list;
// beside another item the comma is enough, as in "a,".
TEST(StringList, CommaTextWriting) {
  struct Case {
    std::vector<std::string> lines;
    const char* text;
  };
  const Case cases[] = {
      {{"a", "b"}, "a,b"},
      {{"a b", "c"}, "\"a b\",c"},
      {{"x,y"}, "\"x,y\""},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{""}, "\"\""},
      {{"a", ""}, "a,"},
      {{"", "b"}, ",b"},
      {{}, ""},
      {{"tab\tin"}, "\"tab\tin\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListOf(c.lines).CommaText(), c.text) << c.text;
  }
}

// Blanks around an item are dropped, yet a comma with nothing after it still makes an empty item.
// An unclosed quote runs to the end of the text, and text straight after a closing quote starts
// the next item.
TEST(StringList, CommaTextReading) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a,b", {"a", "b"}},
      {"a b,c", {"a", "b", "c"}},  // blanks separate too
      {"  a ,  b  ", {"a", "b"}},
      {"\"a b\",c", {"a b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"a,", {"a", ""}},
      {",b", {"", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"\"\"", {""}},
      {"\"open", {"open"}},
      {"\"a\"b", {"a", "b"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(Lines(list), c.lines) << c.text;
  }
}

TEST(StringList, DelimitedTextWithStrictDelimiterKeepsBlanks) {
  TStringList list;
  list.SetDelimiter(';');
  list.SetStrictDelimiter(true);
  list.SetDelimitedText(" a b ;c;\"d;e\"");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{" a b ", "c", "d;e"}));
  EXPECT_EQ(list.DelimitedText(), " a b ;c;\"d;e\"");

  // The setting changes how the stored items are written, not the items. " a b " now needs quotes
  // for its blanks, while "d;e" had them before because it contains the delimiter.
  list.SetStrictDelimiter(false);
  EXPECT_EQ(list.DelimitedText(), "\" a b \";c;\"d;e\"");
  // CommaText uses its own delimiter and quote whatever the list's are.
  EXPECT_EQ(list.CommaText(), "\" a b \",c,d;e");

  list.SetQuoteChar('\'');
  list.SetDelimitedText("'it''s';x");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"it's", "x"}));
}

// The first equals sign splits a line, so "Mode=fast=yes" has the value "fast=yes". Values gives
// an empty string both for "Empty=" and for a missing name; IndexOfName tells them apart with 3
// and -1.
TEST(StringList, NamesAndValuesIgnoreCase) {
  TStringList list;
  list.SetText("Path=C:\\Tools\nMode=fast=yes\nnovalue\nEmpty=");
  EXPECT_EQ(list.Values("PATH"), "C:\\Tools");
  EXPECT_EQ(list.Values("mode"), "fast=yes");
  EXPECT_EQ(list.IndexOfName("EMPTY"), 3);
  EXPECT_EQ(list.Values("empty"), "");
  EXPECT_EQ(list.IndexOfName("novalue"), -1);
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.ValueFromIndex(2), "");
  EXPECT_EQ(list.Values("missing"), "");

  list.SetValue("MODE", "slow");  // replaces the line, with the name as given
  EXPECT_EQ(list[1], "MODE=slow");
  list.SetValue("New", "1");
  EXPECT_EQ(list[list.Count() - 1], "New=1");
  list.SetValue("path", "");  // an empty value deletes
  EXPECT_EQ(list.IndexOfName("Path"), -1);
  // Four lines were loaded, "New" made five, and deleting "Path" leaves four.
  EXPECT_EQ(list.Count(), 4);
}

TEST(StringList, IndexOfIgnoresCaseUnlessCaseSensitive) {
  TStringList list = ListOf({"Alpha", "beta"});
  EXPECT_EQ(list.IndexOf("ALPHA"), 0);
  EXPECT_EQ(list.IndexOf("gamma"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ALPHA"), -1);
  EXPECT_EQ(list.IndexOf("beta"), 1);
}

// Add returns the index the string ends up at, which in a sorted list need not be the last:
// "Apple" goes in front of "pear" and gets 0.
TEST(StringList, SortedListsAndDuplicates) {
  TStringList list;
  list.SetSorted(true);
  EXPECT_EQ(list.Add("pear"), 0);
  EXPECT_EQ(list.Add("Apple"), 0);
  EXPECT_EQ(list.Add("banana"), 1);
  EXPECT_EQ(list.Add("APPLE"), 0);  // dupIgnore: the existing index, nothing added
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Apple", "banana", "pear"}));
  EXPECT_EQ(list.IndexOf("PEAR"), 2);

  // Duplicates are found without regard to case, so "Pear" collides with "pear". The refused Add
  // leaves three items, and the accepted one becomes the fourth.
  list.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(list.Add("Pear"), EStringListError);
  list.SetDuplicates(TDuplicates::dupAccept);
  EXPECT_EQ(list.Add("Pear"), 3);
  EXPECT_EQ(list.Count(), 4);

  // The order decides the place in a sorted list, so calls that name an index are refused.
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);
}

TEST(StringList, SortAndCustomSort) {
  TStringList list = ListOf({"b", "C", "a", "10", "9"});
  // The order is by text and ignores case: "10" comes before "9" because '1' is less than '9', and
  // "C" follows "b".
  list.Sort();
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"10", "9", "a", "b", "C"}));
  // The comparison gets two indexes and returns a negative number when the first goes in front:
  // for "10" and "9" that is 1 - 2 = -1. The sizes are cast before the subtraction to keep it
  // signed.
  list.CustomSort([](const TStringList& l, int i, int j) {
    return static_cast<int>(l[j].size()) - static_cast<int>(l[i].size());  // longest first, stable
  });
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"10", "9", "a", "b", "C"}));
  // Swapping the operands gives descending order, here by byte value, so lower case letters come
  // before "C" and the digits come last.
  list.CustomSort([](const TStringList& l, int i, int j) { return l[j].compare(l[i]); });
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"b", "a", "C", "9", "10"}));
}

TEST(StringList, EditsAndBounds) {
  TStringList list = ListOf({"a", "c"});
  int marker = 0;
  list.Insert(1, "b", &marker);
  EXPECT_EQ(list.Objects(1), &marker);
  list.Delete(0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"b", "c"}));
  EXPECT_THROW(list.Delete(2), EStringListError);
  EXPECT_THROW(list[-1], EStringListError);
  EXPECT_THROW(list.Insert(3, "x"), EStringListError);

  TStringList copy;
  copy.Assign(list);
  // The source is the list that grows, so only the two items present at the start may be copied; a
  // loop up to the live count would not end.
  copy.AddStrings(copy);
  EXPECT_EQ(Lines(copy), (std::vector<std::string>{"b", "c", "b", "c"}));
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0);
}

TEST(StringList, SaveKeepsTheEncodingAndBomItWasLoadedWith) {
  lwtest::TempDir dir;
  const std::string file = dir / "list.txt";
  TFileWriter::SaveToFile(file, "x=\xE2\x82\xAC\r\n", true, TEncoding::UTF16BE());
  TStringList list;
  list.LoadFromFile(file);
  EXPECT_EQ(list.Values("X"), "\xE2\x82\xAC");
  list.Add("y=2");
  list.SaveToFile(file);
  // The mark FE FF is followed by 00 78, the letter x in big-endian order. The explicit length 4
  // is needed because the literal contains a zero byte.
  EXPECT_EQ(lwtest::ReadFile(file).substr(0, 4), std::string("\xFE\xFF\0x", 4));

  TStringList again;
  again.LoadFromFile(file);
  EXPECT_TRUE(again.Encoding() == TEncoding::UTF16BE());
  EXPECT_TRUE(again.WriteBOM());
  EXPECT_EQ(again.Text(), "x=\xE2\x82\xAC\r\ny=2\r\n");

  // A file without a mark stays without one.
  const std::string ansi = dir.Write("ansi.txt", "caf\xE9\n");
  // Only the line break changes here: the byte E9 comes back as it was, while LF turns into CRLF.
  TStringList plain;
  plain.LoadFromFile(ansi);
  plain.SaveToFile(ansi);
  EXPECT_EQ(lwtest::ReadFile(ansi), "caf\xE9\r\n");
}

}  // namespace
}  // namespace lw
