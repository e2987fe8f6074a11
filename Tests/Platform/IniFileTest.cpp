#include "Platform/IniFile.h"

#include <gtest/gtest.h>

#include "Support/Growth.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

std::string Fixture() { return lwtest::ReadFile(std::string(LW_TEST_DATA_DIR) + "/Sample.ini"); }

TEST(IniFile, ReadsWithProfileRules) {
  lwtest::TempDir dir;
  TIniFile ini(dir.Write("Sample.ini", Fixture()));
  EXPECT_EQ(ini.ReadString("general", "NAME", "x"), "Quoted Value");  // first section wins
  EXPECT_EQ(ini.ReadString("General", "Path", "x"), "C:\\Tools");
  EXPECT_EQ(ini.ReadString("General", "Single", "x"), "one");
  EXPECT_EQ(ini.ReadString("General", "Half", "x"), "\"open");
  EXPECT_EQ(ini.ReadString("General", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadString("Nowhere", "Name", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadInteger("General", "Mask", 0), 31);
  EXPECT_EQ(ini.ReadInteger("General", "Name", -5), -5);
  EXPECT_TRUE(ini.ReadBool("General", "Flag", false));
  EXPECT_FALSE(ini.ReadBool("General", "Off", true));
  EXPECT_TRUE(ini.ReadBool("General", "Missing", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("General", "Ratio", 0), 2.5);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"General", "drives"}));
  EXPECT_EQ(ini.ReadSection("GENERAL"),
            (std::vector<std::string>{"Name", "Path", "Single", "Half", "Mask", "Flag", "Off", "Ratio"}));
  EXPECT_EQ(ini.ReadSectionValues("Drives"), (std::vector<std::string>{"D=/mnt/d"}));
  EXPECT_TRUE(ini.SectionExists("DRIVES"));
  EXPECT_TRUE(ini.ValueExists("drives", "d"));
  EXPECT_FALSE(ini.ValueExists("drives", "not a key line"));
}

TEST(IniFile, HexadecimalUpToADwordWraps) {
  lwtest::TempDir dir;
  TIniFile ini(dir.Write("a.ini", "[s]\nall=0xFFFFFFFF\nbig=0x100000000\nneg=-12\n"));
  EXPECT_EQ(ini.ReadInteger("s", "all", 0), -1);
  EXPECT_EQ(ini.ReadInteger("s", "big", 7), 7);
  EXPECT_EQ(ini.ReadInteger("s", "neg", 0), -12);
}

TEST(IniFile, WritesKeepTheRestOfTheFile) {
  lwtest::TempDir dir;
  std::string path = dir.Write("Sample.ini", Fixture());
  TIniFile ini(path);
  ini.WriteString("GENERAL", "path", "/opt/tools");  // existing key keeps its spelling
  ini.WriteInteger("Drives", "E", 5);                // new key after the last one, before the blank line
  ini.WriteBool("New Section", "On", true);
  ini.DeleteKey("General", "Single");
  std::string expected = Fixture();
  expected.replace(expected.find("Path=  C:\\Tools  "), 17, "Path=/opt/tools");
  expected.replace(expected.find("Single='one'\r\n"), 14, "");
  expected.replace(expected.find("D=/mnt/d\r\n"), 10, "D=/mnt/d\r\nE=5\r\n");
  expected += "[New Section]\r\nOn=1\r\n";
  EXPECT_EQ(lwtest::ReadFile(path), expected);

  // A fresh reader sees the changes.
  TIniFile again(path);
  EXPECT_EQ(again.ReadInteger("drives", "e", 0), 5);
  EXPECT_TRUE(again.ReadBool("new section", "on", false));

  ini.EraseSection("General");  // both occurrences
  EXPECT_FALSE(again.SectionExists("General"));
  EXPECT_EQ(
      lwtest::ReadFile(path),
      "; Loomwright options\r\n[drives]\r\nD=/mnt/d\r\nE=5\r\n\r\n; trailing comment\r\n[New Section]\r\nOn=1\r\n");
}

TEST(IniFile, LineBreaksInNamesOrValuesAreRefused) {
  lwtest::TempDir dir;
  std::string path = dir.Write("a.ini", "[s]\nk=v\n");
  TIniFile ini(path);
  EXPECT_THROW(ini.WriteString("s", "k", "one\r\n[evil]\r\nx=y"), EIniFileException);
  EXPECT_THROW(ini.WriteString("s", "k\n", "v"), EIniFileException);
  EXPECT_THROW(ini.WriteString("s\r", "k", "v"), EIniFileException);
  EXPECT_THROW(ini.WriteString("s", "a=b", "v"), EIniFileException);
  EXPECT_EQ(lwtest::ReadFile(path), "[s]\nk=v\n");
}

// A value is written as given, so one with outer blanks or quotes around
// it reads back changed; in the form ExactIniValue gives it reads back
// exactly, NUL and control characters at its ends included.
TEST(IniFile, ExactValuesReadBackAsTheyWere) {
  const std::string values[] = {"plain",      "(c) \"Acme\"",       " padded ",
                                "\"quoted\"", "'single'",           "\"",
                                "",           std::string(3, '\0'), std::string("a\0b\0", 4),
                                "\t tab"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    IniDocument doc;
    doc.Set("Keys", "Key", ExactIniValue(value));
    std::string read;
    ASSERT_TRUE(IniDocument::Parse(doc.Serialize()).FindValue("Keys", "Key", read));
    EXPECT_EQ(read, value);
  }
  // Only values a read would change are quoted.
  EXPECT_EQ(ExactIniValue("(c) \"Acme\""), "(c) \"Acme\"");
  EXPECT_EQ(ExactIniValue(" padded "), "\" padded \"");
  EXPECT_EQ(ExactIniValue("'single'"), "\"'single'\"");
}

TEST(IniFile, NewFileButNoNewFolder) {
  lwtest::TempDir dir;
  TIniFile fresh(dir / "new.ini");
  EXPECT_EQ(fresh.ReadString("s", "k", "d"), "d");
  fresh.WriteString("s", "k", "\xC3\xA9");
  EXPECT_EQ(lwtest::ReadFile(dir / "new.ini"), "[s]\r\nk=\xC3\xA9\r\n");
  TIniFile nested(dir / "missing/folder/x.ini");
  EXPECT_THROW(nested.WriteString("s", "k", "v"), EIniFileException);
  EXPECT_FALSE(lwtest::PathExists(dir / "missing"));
}

TEST(IniFile, Utf16FileStaysUtf16) {
  lwtest::TempDir dir;
  // "[S]\r\nK=\u00e9\U0001F600\r\n" as UTF-16 LE with BOM.
  static const char kBytes[] = "\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\xE9\0\x3D\xD8\x00\xDE\r\0\n\0";
  const std::string utf16(kBytes, sizeof kBytes - 1);
  std::string path = dir.Write("w.ini", utf16);
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("s", "k", ""), "\xC3\xA9\xF0\x9F\x98\x80");
  ini.WriteString("s", "n", "1");
  static const char kAdded[] =
      "n\0=\0"
      "1\0\r\0\n\0";
  EXPECT_EQ(lwtest::ReadFile(path), utf16 + std::string(kAdded, sizeof kAdded - 1));

  std::string bom = dir.Write("b.ini", "\xEF\xBB\xBF[s]\nk=v\n");
  TIniFile withBom(bom);
  EXPECT_EQ(withBom.ReadString("S", "K", ""), "v");
  withBom.WriteString("s", "k", "w");
  EXPECT_EQ(lwtest::ReadFile(bom), "\xEF\xBB\xBF[s]\nk=w\n");
}

// Without a byte-order mark, a file that is not valid UTF-8 was written in
// the ANSI code page (1252 here): it is read in that page and written back
// in it, new lines included.
TEST(IniFile, AnsiFileIsReadAndWrittenInTheAnsiCodePage) {
  lwtest::TempDir dir;
  std::string path = dir.Write("ansi.ini", "[Caf\xE9]\r\nName=Jos\xE9 \x80\r\n");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"Caf\xC3\xA9"});
  EXPECT_EQ(ini.ReadString("Caf\xC3\xA9", "Name", ""), "Jos\xC3\xA9 \xE2\x82\xAC");
  ini.WriteString("Caf\xC3\xA9", "City", "M\xC3\xBCnchen");
  EXPECT_EQ(lwtest::ReadFile(path), "[Caf\xE9]\r\nName=Jos\xE9 \x80\r\nCity=M\xFCnchen\r\n");

  // Valid UTF-8 without a mark stays UTF-8.
  std::string utf8 = dir.Write("utf8.ini", "[s]\r\nk=\xC3\xA9\r\n");
  TIniFile plain(utf8);
  EXPECT_EQ(plain.ReadString("s", "k", ""), "\xC3\xA9");
  plain.WriteString("s", "n", "\xE2\x82\xAC");
  EXPECT_EQ(lwtest::ReadFile(utf8), "[s]\r\nk=\xC3\xA9\r\nn=\xE2\x82\xAC\r\n");
}

// Names are trimmed alike on reads and writes, so a value written under
// padded names is found under the same names again.
TEST(IniFile, PaddedNamesAreTrimmedOnEveryRoad) {
  lwtest::TempDir dir;
  std::string path = dir / "t.ini";
  TIniFile ini(path);
  ini.WriteString(" Sec ", " Key ", "v");
  EXPECT_EQ(lwtest::ReadFile(path), "[Sec]\r\nKey=v\r\n");
  EXPECT_EQ(ini.ReadString(" Sec ", " Key ", "none"), "v");
  EXPECT_EQ(ini.ReadString("Sec", "Key", "none"), "v");
  EXPECT_TRUE(ini.ValueExists(" sec", "key "));
  EXPECT_TRUE(ini.SectionExists("\tSec"));
  EXPECT_EQ(ini.ReadSection(" Sec "), std::vector<std::string>{"Key"});
  ini.WriteString("Sec", " Key", "w");
  EXPECT_EQ(lwtest::ReadFile(path), "[Sec]\r\nKey=w\r\n");
  ini.DeleteKey(" Sec", "Key ");
  EXPECT_FALSE(ini.ValueExists("Sec", "Key"));
  ini.EraseSection(" Sec ");
  EXPECT_FALSE(ini.SectionExists("Sec"));
}

TEST(IniFile, MemIniFileWritesOnUpdate) {
  lwtest::TempDir dir;
  std::string path = dir.Write("m.ini", "; c\n[a]\nx=1\n");
  TMemIniFile ini(path);
  ini.WriteString("a", "y", "2");
  EXPECT_EQ(lwtest::ReadFile(path), "; c\n[a]\nx=1\n");
  EXPECT_EQ(ini.ReadString("a", "y", ""), "2");
  ini.UpdateFile();
  EXPECT_EQ(lwtest::ReadFile(path), "; c\n[a]\nx=1\ny=2\n");
}

// Listing sections, keys and a section's values takes one pass over the
// lines: four times the sections (or keys) take about four times as long.
TEST(IniFile, ListingSectionsKeysAndValuesGrowsInProportionToTheFile) {
  auto withSections = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "[Section" + std::to_string(i) + "]\r\nkey=value\r\n";
    text += "[section0]\r\n";  // a later spelling of the first section is no new one
    return IniDocument::Parse(text);
  };
  auto withKeys = [](int count) {
    std::string text = "[S]\r\n";
    for (int i = 0; i < count; ++i) text += "Key" + std::to_string(i) + "=value\r\n";
    text += "KEY0=again\r\n";
    return IniDocument::Parse(text);
  };
  const IniDocument fewSections = withSections(4000), manySections = withSections(16000);
  const IniDocument fewKeys = withKeys(4000), manyKeys = withKeys(16000);
  ASSERT_EQ(manySections.Sections().size(), 16000u);
  EXPECT_EQ(manySections.Sections().front(), "Section0");
  ASSERT_EQ(manyKeys.Keys("S").size(), 16000u);
  EXPECT_EQ(manyKeys.Keys("S").front(), "Key0");

  EXPECT_LT(lwtest::GrowthRatio([&] { fewSections.Sections(); }, [&] { manySections.Sections(); }),
            lwtest::kLinearBoundForFourTimes)
      << "16k sections against 4k";
  EXPECT_LT(lwtest::GrowthRatio([&] { fewKeys.Keys("S"); }, [&] { manyKeys.Keys("S"); }),
            lwtest::kLinearBoundForFourTimes)
      << "16k keys against 4k";

  const std::vector<std::string> values = manyKeys.KeyValueLines("S");
  ASSERT_EQ(values.size(), 16000u);
  EXPECT_EQ(values.front(), "Key0=value");  // the first line of a key counts
  EXPECT_LT(lwtest::GrowthRatio([&] { fewKeys.KeyValueLines("S"); }, [&] { manyKeys.KeyValueLines("S"); }),
            lwtest::kLinearBoundForFourTimes)
      << "16k values against 4k";
}

TEST(IniFile, CarriageReturnsBeforeALineFeedBelongToTheBreak) {
  IniDocument doc = IniDocument::Parse("[A]\r\nx=1\r\r\ny=2\r\r\r\n");
  std::string value;
  ASSERT_TRUE(doc.FindValue("A", "x", value));
  EXPECT_EQ(value, "1");
  EXPECT_EQ(doc.Serialize(), "[A]\r\nx=1\r\ny=2\r\n");
  EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Serialize(), doc.Serialize());
}

}  // namespace
}  // namespace lw
