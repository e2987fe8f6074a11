/*
 * Checks how text, held in memory as UTF-8, is converted to and from the bytes of a file. Some
 * tests go through TFileWriter and TFileReader in a temporary folder and look at the raw bytes;
 * others call the conversion functions directly. The ANSI expectations rest on a process-wide code
 * page of 1252, so a test that changes it has to put it back.
 */
#include "Platform/Encoding.h"
#include "Platform/TextFile.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Has characters of one, two, three and four bytes; the last one needs a surrogate pair in UTF-16.
// There is no line break at the end, so an added one would show.
const std::string kSample = "Caf\xC3\xA9 \xE2\x82\xAC 5\r\nline 2 \xF0\x9F\x98\x80";  // "Café € 5", an emoji

TEST(TextFile, BomRoundTripsForEachUnicodeEncoding) {
  lwtest::TempDir dir;
  struct Case {
    TEncoding encoding;
    std::string bom;
  };
  const Case cases[] = {
      {TEncoding::UTF8(), "\xEF\xBB\xBF"},
      {TEncoding::UTF16LE(), "\xFF\xFE"},
      {TEncoding::UTF16BE(), "\xFE\xFF"},
  };
  for (const auto& c : cases) {
    const std::string file = dir / "file.txt";
    TFileWriter::SaveToFile(file, kSample, true, c.encoding);
    const std::string bytes = lwtest::ReadFile(file);
    // An assertion that ends the test, since reading back says little once the mark is wrong.
    ASSERT_TRUE(bytes.starts_with(c.bom)) << c.encoding.Name();

    std::string text;
    // Both results start with values the reader has to overwrite: no case uses ANSI, and each file
    // has a mark.
    TEncoding found = TEncoding::Ansi();
    bool hasBOM = false;
    TFileReader::LoadFromFile(file, text, found, hasBOM);
    EXPECT_EQ(text, kSample) << c.encoding.Name();
    EXPECT_TRUE(found == c.encoding) << c.encoding.Name();
    EXPECT_TRUE(hasBOM);
  }
}

// The expected bytes come from encoding the whole text in one go. A group is 1 + 2 + 3 + 4 + 2 =
// 12 bytes, so a piece of 1048576 bytes, for example, would end 4 bytes into a group, within the
// euro sign.
TEST(TextFile, LargeTextIsWrittenInPiecesAsItWouldBeWhole) {
  // Three megabytes of characters of one to four bytes, so the pieces end
  // inside a character.
  std::string text;
  while (text.size() < (3u << 20)) text += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n";
  // No later piece can complete this byte, so the writer must still put out at the end what
  // EncodeText gives for it.
  text += "\xC3";  // a broken character at the very end
  lwtest::TempDir dir;
  for (const TEncoding& encoding : {TEncoding::UTF8(), TEncoding::UTF16LE(), TEncoding::FromCodePage(1252)}) {
    const std::string file = dir / "large.txt";
    TFileWriter::SaveToFile(file, text, false, encoding);
    // Compares with == inside EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE(lwtest::ReadFile(file) == EncodeText(text, encoding)) << encoding.Name();
  }
}

// Malformed UTF-8 must give the same result on both ways. In page 1252 a byte such as E9 becomes
// two bytes of UTF-8, so the text can also grow while it is decoded in its own buffer.
TEST(TextFile, DecodingInPlaceAgreesWithDecoding) {
  const std::string cases[] = {"plain ascii",
                               "Caf\xC3\xA9 \xF0\x9F\x98\x80",
                               "overlong \xC0\xAF",
                               "surrogate \xED\xA0\x80",
                               "too high \xF4\x90\x80\x80",
                               "cut \xE2\x82",
                               "lone \x80 continuation",
                               "\xEF\xBB\xBFafter a mark"};
  for (const std::string& bytes : cases) {
    for (const TEncoding& encoding : {TEncoding::UTF8(), TEncoding::FromCodePage(1252)}) {
      std::string inPlace = bytes;
      DecodeTextInPlace(inPlace, 0, encoding);
      EXPECT_EQ(inPlace, DecodeText(bytes, encoding)) << bytes << " as " << encoding.Name();
    }
  }
  std::string withMark = "\xEF\xBB\xBFtext";
  // The second argument is the number of leading bytes to leave out, here the three of the mark.
  DecodeTextInPlace(withMark, 3, TEncoding::UTF8());
  EXPECT_EQ(withMark, "text");
}

// The euro sign is U+20AC, so its bytes are AC 20 or 20 AC. EncodeText adds no mark, and the
// lengths are given because of the zero bytes.
TEST(TextFile, Utf16BytesAreInTheirByteOrder) {
  EXPECT_EQ(EncodeText("A\xE2\x82\xAC", TEncoding::UTF16LE()), std::string("A\0\xAC\x20", 4));
  EXPECT_EQ(EncodeText("A\xE2\x82\xAC", TEncoding::UTF16BE()), std::string("\0A\x20\xAC", 4));
}

TEST(TextFile, FileWithoutBomIsReadInTheAnsiPage) {
  lwtest::TempDir dir;
  // "é" and "€" in windows-1252.
  const std::string file = dir.Write("ansi.txt", "caf\xE9 \x80");
  std::string text;
  // Both start as the opposite of what is expected, so a reader that left them alone would fail
  // the test.
  TEncoding found = TEncoding::UTF8();
  bool hasBOM = true;
  TFileReader::LoadFromFile(file, text, found, hasBOM);
  EXPECT_EQ(text, "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(found.GetKind(), TEncoding::Kind::Ansi);
  EXPECT_FALSE(hasBOM);

  // Written back in ANSI it gives the same bytes, without a mark.
  TFileWriter::SaveToFile(file, text, true, found);
  EXPECT_EQ(lwtest::ReadFile(file), "caf\xE9 \x80");
}

TEST(TextFile, AnsiPageIsAProcessSetting) {
  // The page is restored below. The checks are EXPECT and not ASSERT, so a failed one does not
  // skip that step.
  const int saved = TEncoding::AnsiCodePage();
  TEncoding::SetAnsiCodePage(1251);
  EXPECT_EQ(DecodeText("\xC6", TEncoding::Ansi()), "\xD0\x96");  // Cyrillic Zhe
  TEncoding::SetAnsiCodePage(saved);
  EXPECT_EQ(DecodeText("\xC6", TEncoding::Ansi()), "\xC3\x86");  // Æ in 1252
}

// One character gives one question mark, however many bytes it has in UTF-8: the two bytes D0 96
// become a single "?".
TEST(TextFile, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(EncodeText("a\xE2\x82\xAC\xD0\x96z", TEncoding::Ansi()), "a\x80?z");
  EXPECT_EQ(EncodeText("\xC3\xA9\xE2\x82\xAC", TEncoding::Oem()), "\x82?");  // é in 850; € is not there
  EXPECT_EQ(EncodeText("\xC3\xA9", TEncoding::FromCodePage(437)), "\x82");
}

// Plain ASCII is enough to raise, so the page is checked even when the text has nothing to map.
TEST(TextFile, UnknownCodePageRaises) { EXPECT_THROW(EncodeText("x", TEncoding::FromCodePage(4242)), EEncodingError); }

TEST(TextFile, MissingFileRaisesWithItsName) {
  lwtest::TempDir dir;
  // Catches the exception by hand to look at its message; FAIL ends the test if nothing is thrown.
  try {
    TFileReader::LoadFromFile(dir / "missing.txt");
    FAIL() << "no exception";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos) << e.what();
  }
}

TEST(TextFile, FailedWriteLeavesTheOldFile) {
  lwtest::TempDir dir;
  const std::string file = dir.Write("keep.txt", "old");
  // A missing folder is not created; the write raises.
  EXPECT_THROW(TFileWriter::SaveToFile(dir / "no-such-folder/x.txt", "new", false, TEncoding::UTF8()), EFileError);
  EXPECT_EQ(lwtest::ReadFile(file), "old");
}

TEST(TextFile, WindowsStylePathsAreMapped) {
  lwtest::TempDir dir;
  std::string windowsPath = dir.Path();
  for (char& c : windowsPath)
    if (c == '/') c = '\\';
  TFileWriter::SaveToFile(windowsPath + "\\w.txt", "hi", false, TEncoding::UTF8());
  // Reads through the path with slashes, so the file is found only if the writer turned the
  // backslashes into folders.
  EXPECT_EQ(lwtest::ReadFile(dir / "w.txt"), "hi");
}

}  // namespace
}  // namespace lw
