// The .res reader and the .ico writer: files made by the fixture and by
// windres (the real resource compiler), damaged files, and icon files read
// back with icotool.
#include "Platform/ResourceFile.h"

#include "Platform/Utf16Text.h"
#include "Support/ResFixture.h"
#include "Support/Shell.h"
#include "Support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace lw;
using namespace lwtest;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Both conversions copy by range, so zero bytes inside the data survive.
std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<uint8_t> AsBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Overwrites four bytes in little-endian order, so 0x7FFFFFFF becomes FF FF FF 7F. The string must
// already reach to at + 4.
void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// The casts to unsigned char matter: where char is signed, a byte of 0xFF would widen to -1 and
// set the upper byte as well.
uint16_t Get16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint32_t Get32(const std::string& b, size_t at) {
  return Get16(b, at) | (static_cast<uint32_t>(Get16(b, at + 2)) << 16);
}

// The message of the std::runtime_error the call raises; empty when it raises none.
std::string ErrorOf(const std::function<void()>& call) {
  // An exception of another type is not caught here and fails the test that made the call.
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// A PNG that starts as icons of 256 pixels do: signature and header chunk.
std::string PngHeader(uint32_t side) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  // The explicit length is needed because the literal begins with zero bytes, which would
  // otherwise end it at once.
  b += std::string("\0\0\0\x0dIHDR", 8);
  // PNG numbers are big-endian, unlike those in .ico and .res files: 256 becomes 00 00 01 00.
  for (uint32_t v : {side, side})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  b += std::string("\x08\x06\0\0\0", 5);  // 8 bits, RGBA
  b += std::string(4, '\0');              // CRC, not checked by readers of the directory
  return b;
}

// An .ico file of the images, in order, with their directory.
std::string IcoOf(const std::vector<std::string>& images) {
  std::string out("\0\0\1\0", 4);
  // The count is written as one byte followed by a zero, which is enough for up to 255 images.
  out += static_cast<char>(images.size());
  out += '\0';
  // The first image follows the 6-byte header and one 16-byte entry per image, so two images start
  // at offset 38.
  size_t offset = 6 + 16 * images.size();
  for (const std::string& image : images) {
    std::string entry(16, '\0');
    // Width and height come from the bitmap header, so the images must be bitmaps and not PNGs. A
    // width of 256 is cut to 0, which is how an icon directory writes 256.
    entry[0] = static_cast<char>(Get32(image, 4));
    // The height in an icon's bitmap header counts the colour rows and the mask rows together, so
    // it is twice the visible height.
    entry[1] = static_cast<char>(Get32(image, 8) / 2);
    entry[4] = 1;
    entry[6] = 32;
    Put32(entry, 8, static_cast<uint32_t>(image.size()));
    Put32(entry, 12, static_cast<uint32_t>(offset));
    out += entry;
    offset += image.size();
  }
  for (const std::string& image : images) out += image;
  return out;
}

TEST(ResourceFileTest, ReadsRecordsInOrderWithTypesNamesLanguagesAndData) {
  TempDir dir;
  // AddIconGroup makes two records, the image and then the group that lists it, so the three calls
  // give four entries.
  std::string path = TResFixture()
                         .AddIconGroup("MAINICON", 1)
                         .AddManifest()
                         .Add(TResourceId::Text("CUSTOM"), TResourceId::Text("Übersicht"), "odd", 0x0407)
                         .Write(dir / "App.res");
  TResourceFile file = TResourceFile::Load(path);
  const auto& entries = file.Entries();
  ASSERT_EQ(entries.size(), 4u);  // the empty first record is not an entry
  EXPECT_TRUE(entries[0].type.isNumber);
  EXPECT_EQ(entries[0].type.number, RT_ICON);
  EXPECT_EQ(entries[0].name.number, 1);
  EXPECT_EQ(AsString(entries[0].data), IconImageBytes());
  EXPECT_EQ(entries[1].type.number, RT_GROUP_ICON);
  EXPECT_FALSE(entries[1].name.isNumber);
  EXPECT_EQ(entries[1].name.name, "MAINICON");
  EXPECT_EQ(AsString(entries[2].data), DefaultManifestText());
  EXPECT_EQ(entries[2].language, 0x0409);
  EXPECT_FALSE(entries[3].type.isNumber);
  EXPECT_EQ(entries[3].type.name, "CUSTOM");
  EXPECT_EQ(entries[3].name.name, "Übersicht");
  EXPECT_EQ(entries[3].language, 0x0407);
  EXPECT_EQ(AsString(entries[3].data), "odd");  // three bytes, padded in the file
  EXPECT_EQ(file.Path(), path);
}

TEST(ResourceFileTest, FindMatchesTextNamesIgnoringAsciiCaseAndDigitsAsNumbers) {
  TempDir dir;
  TResourceFile file = TResourceFile::Load(TResFixture()
                                               .AddIconGroup("MAINICON", 7)
                                               .AddManifest()
                                               .Add(TResourceId::Number(RT_MANIFEST), TResourceId::Text("Ärger"), "x")
                                               .Add(TResourceId::Number(RT_MANIFEST), TResourceId::Text("2"), "text 2")
                                               .Write(dir / "App.res"));
  // "01" is read as the number 1. 70000 does not fit a 16-bit id and must find nothing, not wrap
  // round to 4464.
  struct Case {
    uint16_t type;
    std::string name;
    std::string found;  // the data of the entry found, "-" for none
  } cases[] = {
      {RT_MANIFEST, "1", DefaultManifestText()},
      {RT_MANIFEST, "01", DefaultManifestText()},
      {RT_MANIFEST, "2", "text 2"},  // a text name of digits matches as text
      {RT_MANIFEST, "3", "-"},
      {RT_MANIFEST, "ärger", "-"},  // only ASCII letters fold
      {RT_MANIFEST, "Ärger", "x"},
      {RT_MANIFEST, "70000", "-"},
      {RT_MANIFEST, "", "-"},
      {RT_ICON, "7", IconImageBytes()},
      {RT_ICON, "1", "-"},
      {RT_GROUP_ICON, "mainicon", "group"},
      {RT_GROUP_ICON, "MAINICONS", "-"},
  };
  for (const Case& c : cases) {
    const TResourceEntry* e = file.Find(c.type, c.name);
    if (c.found == "-") {
      EXPECT_EQ(e, nullptr) << c.type << " " << c.name;
    } else if (c.found == "group") {
      ASSERT_NE(e, nullptr) << c.name;
      EXPECT_EQ(e->name.name, "MAINICON");
    } else {
      ASSERT_NE(e, nullptr) << c.type << " " << c.name;
      EXPECT_EQ(AsString(e->data), c.found) << c.type << " " << c.name;
    }
  }
}

TEST(ResourceFileTest, NameWithALoneSurrogateBecomesAReplacementCharacter) {
  TempDir dir;
  std::string bytes = TResFixture().Add(TResourceId::Number(10), TResourceId::Text("AB"), "data").Bytes();
  // The name's second unit (after 32 + 8 + 4 bytes) becomes a lone high surrogate.
  bytes[32 + 12 + 2] = '\x00';
  // With the low byte first, these two bytes make 0xD800. It has no valid UTF-8 form alone, so
  // U+FFFD, the bytes EF BF BD, takes its place after the A.
  bytes[32 + 12 + 3] = '\xD8';
  TResourceFile file = TResourceFile::Load(dir.Write("Odd.res", bytes));
  ASSERT_EQ(file.Entries().size(), 1u);
  EXPECT_EQ(file.Entries()[0].name.name, "A\xEF\xBF\xBD");
  EXPECT_TRUE(IsValidUtf8(file.Entries()[0].name.name));
}

TEST(ResourceFileTest, DamagedFilesNameTheFileAndTheOffset) {
  // An empty 32-byte record comes first, so the manifest's record starts at offset 32 with its
  // data size, followed at 36 by its header size. Its data, <assembly/>, is 11 bytes long.
  const std::string good = TResFixture().AddManifest("<assembly/>").Bytes();
  // The name starts 12 bytes into the record, after two sizes and a numeric type, and takes 26
  // bytes with its NUL, up to byte 38. A header size of 32 therefore cuts the name, while 40 holds
  // it but not the fields that follow.
  const std::string record = ResRecord(TResourceId::Number(10), TResourceId::Text("LONGERNAMES1"), "data");
  struct Case {
    const char* what;
    std::function<std::string()> bytes;
    std::vector<std::string> message;
  } cases[] = {
      {"empty file", [] { return std::string(); }, {"offset 0", "empty"}},
      {"16-bit or other file",
       [&] { return ResRecord(TResourceId::Number(24), TResourceId::Number(1), "<a/>"); },
       {"offset 0", "not a 32-bit resource file"}},
      {"cut inside the second header's sizes", [&] { return good.substr(0, 32 + 5); }, {"offset 32", "truncated"}},
      {"cut inside the second header",
       [&] { return good.substr(0, 32 + 20); },
       {"offset 32", "header size 32 runs past the end"}},
      {"data cut short",
       [&] { return good.substr(0, good.size() - 4); },
       {"offset 32", "data size 11 runs past the end"}},
      {"data size lies",
       [&] {
         std::string b = good;
         // A size this close to the 32-bit limit would wrap if it were added to an offset in 32
         // bits, and could then pass a check against the file's end.
         Put32(b, 32, 0xFFFFFFF0u);
         return b;
       },
       {"offset 32", "data size 4294967280"}},
      {"header size lies",
       [&] {
         std::string b = good;
         Put32(b, 36, 0x7FFFFFFFu);
         return b;
       },
       {"offset 32", "header size 2147483647 runs past the end"}},
      {"header size below the smallest header",
       [&] {
         std::string b = good;
         // Twelve bytes hold the two sizes and a numeric type but no name or later fields.
         Put32(b, 36, 12);
         return b;
       },
       {"offset 32", "header size 12 is smaller"}},
      {"name without its terminator inside the header",
       [&] {
         std::string b = good.substr(0, 32) + record;
         Put32(b, 32 + 4, 32);  // the header ends in the middle of the name
         return b;
       },
       {"offset 44", "no terminating NUL"}},
      {"header too small for the fields after the name",
       [&] {
         std::string b = good.substr(0, 32) + record;
         Put32(b, 32 + 4, 40);  // holds the name's terminator, not the sixteen bytes after it
         return b;
       },
       {"offset 32", "no room for the fields after the name"}},
      {"trailing bytes too few for a header",
       [&] { return good + std::string("\1\0\0\0", 4); },
       {"offset " + std::to_string(good.size()), "truncated (4 bytes left)"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.Write("Damaged.res", c.bytes());
    std::string message = ErrorOf([&] { TResourceFile::Load(path); });
    EXPECT_THAT(message, HasSubstr(path)) << c.what;
    // Each part is looked for separately, so the wording between the offset and the reason may
    // change.
    for (const std::string& part : c.message) EXPECT_THAT(message, HasSubstr(part)) << c.what;
  }
}

TEST(ResourceFileTest, MissingFileIsNamed) {
  TempDir dir;
  EXPECT_THAT(ErrorOf([&] { TResourceFile::Load(dir / "None.res"); }),
              AllOf(HasSubstr("Cannot read resource file"), HasSubstr(dir / "None.res")));
}

TEST(ResourceFileTest, IconGroupBecomesAnIcoFileThatIcotoolReads) {
  TempDir dir;
  TResourceFile file =
      TResourceFile::Load(TResFixture().AddIconGroup("MAINICON", 5, IconImageBytes(32)).Write(dir / "App.res"));
  // A group entry ends in a two-byte image id where an .ico entry has a four-byte file offset. The
  // writer therefore has to look up each image and work out where it will lie.
  std::string ico = AsString(IconFileFromGroup(file, *file.Find(RT_GROUP_ICON, "MAINICON")));
  ASSERT_EQ(ico.size(), 6 + 16 + IconImageBytes(32).size());
  EXPECT_EQ(Get16(ico, 0), 0);
  EXPECT_EQ(Get16(ico, 2), 1);
  EXPECT_EQ(Get16(ico, 4), 1);
  EXPECT_EQ(static_cast<unsigned char>(ico[6]), 32u);
  EXPECT_EQ(Get32(ico, 6 + 8), IconImageBytes(32).size());
  // 22 is the 6-byte header plus one 16-byte entry, so the image follows the directory without a
  // gap.
  EXPECT_EQ(Get32(ico, 6 + 12), 22u);
  EXPECT_EQ(ico.substr(22), IconImageBytes(32));
  std::string path = dir.Write("mainicon.ico", ico);
  // The checker returns the number of images; icotool then confirms the file with a reader that
  // shares no code with the writer.
  EXPECT_EQ(CheckIconFile(path), 1);
  EXPECT_THAT(Shell("icotool -l " + path), HasSubstr("--width=32 --height=32 --bit-depth=32"));
}

TEST(ResourceFileTest, IconGroupPrefersItsOwnLanguageForEachImage) {
  TempDir dir;
  // Two images with id 1 in two languages, one with id 2; a German group
  // lists 2 then 1.
  std::string group("\0\0\1\0\2\0", 6);
  for (uint16_t id : {2, 1}) {
    std::string entry(14, '\0');
    entry[0] = entry[1] = 16;
    // Byte 12 of a 14-byte group entry is the low byte of the image id. The size field stays zero.
    entry[12] = static_cast<char>(id);
    group += entry;
  }
  TResourceFile file =
      TResourceFile::Load(TResFixture()
                              .Add(TResourceId::Number(RT_ICON), TResourceId::Number(1), "english", 0x0409)
                              .Add(TResourceId::Number(RT_ICON), TResourceId::Number(1), "german!", 0x0407)
                              .Add(TResourceId::Number(RT_ICON), TResourceId::Number(2), "two", 0x0409)
                              .Add(TResourceId::Number(RT_GROUP_ICON), TResourceId::Text("G"), group, 0x0407)
                              .Write(dir / "App.res"));
  std::string ico = AsString(IconFileFromGroup(file, *file.Find(RT_GROUP_ICON, "G")));
  // Two directory entries make the images start at 38, followed by "two" with 3 bytes and
  // "german!" with 7.
  ASSERT_EQ(ico.size(), 6u + 32 + 3 + 7);
  // The group's own size field is zero, so this 3 must come from the image data.
  EXPECT_EQ(Get32(ico, 6 + 8), 3u);
  EXPECT_EQ(Get32(ico, 6 + 12), 38u);
  EXPECT_EQ(Get32(ico, 22 + 8), 7u);
  // The second image starts where the first ends, at 38 + 3.
  EXPECT_EQ(Get32(ico, 22 + 12), 41u);
  // The images keep the group's order, 2 before 1. Both versions of image 1 are seven bytes long,
  // so only this comparison shows that the group's language was chosen. Image 2 exists in just one
  // language, not the group's, and is used all the same.
  EXPECT_EQ(ico.substr(38), "twogerman!");
}

TEST(ResourceFileTest, DamagedIconGroupsAreNamed) {
  std::string entry(14, '\0');
  // The entry names image 1, the one icon each file below holds. With the 6-byte header one entry
  // makes 20 bytes, so a second would start right at the end.
  entry[12] = 1;
  struct Case {
    const char* what;
    std::string group;
    std::string message;
  } cases[] = {
      {"header cut", std::string("\0\0\1", 3), "the group header is truncated (3 bytes)"},
      {"cursor directory", std::string("\0\0\2\0\1\0", 6) + entry, "not an icon directory"},
      {"no images", std::string("\0\0\1\0\0\0", 6), "holds no images"},
      {"count lies", std::string("\0\0\1\0\2\0", 6) + entry,
       "entry 2 of 2 at offset 20 runs past the group's 20 bytes"},
      {"missing image", std::string("\0\0\1\0\1\0", 6) + entry.substr(0, 12) + std::string("\7\0", 2),
       "names icon image 7, which the file does not hold"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = TResFixture()
                           .Add(TResourceId::Number(RT_ICON), TResourceId::Number(1), IconImageBytes())
                           .Add(TResourceId::Number(RT_GROUP_ICON), TResourceId::Text("MAINICON"), c.group)
                           .Write(dir / "App.res");
    TResourceFile file = TResourceFile::Load(path);
    std::string message = ErrorOf([&] { IconFileFromGroup(file, *file.Find(RT_GROUP_ICON, "MAINICON")); });
    EXPECT_THAT(message, AllOf(HasSubstr(path), HasSubstr("icon group MAINICON"), HasSubstr(c.message))) << c.what;
  }
  // This loads the file left by the last case, whose icon 1 is intact. Passing the image where a
  // group is expected must be refused by its type.
  TResourceFile file = TResourceFile::Load(dir / "App.res");
  EXPECT_THAT(ErrorOf([&] { IconFileFromGroup(file, *file.Find(RT_ICON, "1")); }), HasSubstr("not an icon group"));
}

TEST(ResourceFileTest, SingleImagesBecomeOneImageIcoFiles) {
  struct Case {
    std::string image;
    // Width, height and colors are single bytes in the directory: 256 pixels are stored as 0, and
    // 0 colors is usual for images without a small palette.
    unsigned width, height, colors, bits;
  } cases[] = {
      {IconImageBytes(16), 16, 16, 0, 32},
      {IconImageBytes(256), 0, 0, 0, 32},
      {PngHeader(256), 0, 0, 0, 32},
      {PngHeader(48), 48, 48, 0, 32},
  };
  TempDir dir;
  for (const Case& c : cases) {
    TResourceEntry icon{TResourceId::Number(RT_ICON), TResourceId::Text("MAINICON"), 0x0409, AsBytes(c.image)};
    std::string ico = AsString(IconFileFromImage(icon));
    // One image needs the 6-byte header and a single 16-byte entry, so it starts at 22.
    ASSERT_EQ(ico.size(), 22 + c.image.size());
    EXPECT_EQ(Get16(ico, 4), 1);
    EXPECT_EQ(static_cast<unsigned char>(ico[6]), c.width);
    EXPECT_EQ(static_cast<unsigned char>(ico[7]), c.height);
    EXPECT_EQ(static_cast<unsigned char>(ico[8]), c.colors);
    // The entry starts at 6, which puts its bit depth at 12 and its image size at 14.
    EXPECT_EQ(Get16(ico, 12), c.bits);
    EXPECT_EQ(Get32(ico, 14), c.image.size());
    EXPECT_EQ(ico.substr(22), c.image);
    EXPECT_EQ(CheckIconFile(dir.Write("one.ico", ico)), 1);
  }
  // A 4-bit image counts its sixteen colours.
  std::string fourBit = IconImageBytes(16);
  // Byte 14 of a bitmap header is the bit depth. The pixels stay as they were, so this image
  // serves only to test the colour count, 2 to the power of 4.
  fourBit[14] = 4;
  TResourceEntry icon{TResourceId::Number(RT_ICON), TResourceId::Number(2), 0, AsBytes(fourBit)};
  EXPECT_EQ(static_cast<unsigned char>(AsString(IconFileFromImage(icon))[8]), 16u);

  // The first is neither a bitmap nor a PNG, the second is one byte short of the 40-byte bitmap
  // header, and the third ends after the PNG's width, before its height.
  for (const std::string& bad : {std::string("GIF89a and more bytes than a header"), IconImageBytes().substr(0, 39),
                                 PngHeader(16).substr(0, 20)}) {
    TResourceEntry broken{TResourceId::Number(RT_ICON), TResourceId::Number(9), 0, AsBytes(bad)};
    EXPECT_THAT(ErrorOf([&] { IconFileFromImage(broken); }), HasSubstr("Icon image 9")) << bad.size();
  }
}

TEST(ResourceFileTest, CheckIconFileNamesWhatIsWrong) {
  const std::string good = IcoOf({IconImageBytes(16), IconImageBytes(32)});
  // Changes one number in a copy of the good file. The entries start at 6 and 22, with the size 8
  // bytes in and the offset 12 bytes in, so 6 + 8 is the first image's size and 22 + 12 the
  // second's offset. Offset 40 for image 1 points two bytes into its header: the range still fits
  // in the file, so the contents have to give it away.
  auto with32 = [&](size_t at, uint32_t v) {
    std::string b = good;
    Put32(b, at, v);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"too short", good.substr(0, 5), "offset 0: the file is too short"},
      {"a cursor file", std::string("\0\0\2\0", 4) + good.substr(4), "not an icon file"},
      {"a PNG file", PngHeader(16), "not an icon file"},
      {"no images", std::string("\0\0\1\0\0\0", 6), "holds no images"},
      {"directory cut", good.substr(0, 6 + 20), "directory of 2 images runs past the end"},
      {"image past the end", good.substr(0, good.size() - 1), "image 2 ("},
      {"image size lies", with32(6 + 8, 0x7FFFFFFF), "image 1 (2147483647 bytes at offset 38) runs past the end"},
      {"image offset lies", with32(22 + 12, 0xFFFFFFF0u), "runs past the end"},
      {"image inside the directory", with32(6 + 12, 6), "lies inside the icon directory"},
      {"empty image", with32(22 + 8, 0), "image 2 (0 bytes at offset"},
      {"image is no picture", with32(6 + 12, 40), "offset 40: image 1"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.Write("bad.ico", c.bytes);
    std::string message = ErrorOf([&] { CheckIconFile(path); });
    EXPECT_THAT(message, AllOf(HasSubstr(path), HasSubstr(c.message))) << c.what << ": " << message;
  }
  // An intact file returns its number of images, so the refusals above come from the damage and
  // not from the base file.
  EXPECT_EQ(CheckIconFile(dir.Write("good.ico", good)), 2);
  EXPECT_THAT(ErrorOf([&] { CheckIconFile(dir / "none.ico"); }), HasSubstr("Cannot read icon file"));
}

// A .res compiled by windres from an .rc with a two-image icon, a manifest
// and named data: read back, and the icon written out again equal to the
// one compiled in.
TEST(ResourceFileTest, ReadsWhatWindresCompiles) {
  TempDir dir;
  const std::string ico = IcoOf({IconImageBytes(16), IconImageBytes(32)});
  dir.Write("app.ico", ico);
  dir.Write("app.manifest", DefaultManifestText());
  // The manifest's type is given by its number, 24, and the icon line names a file with two
  // images, which the compiler stores as two image records and a group.
  dir.Write("app.rc", "MAINICON ICON \"app.ico\"\n1 24 \"app.manifest\"\nNotes RCDATA { \"hi\" }\n");
  // The command runs inside the temporary directory because the .rc file names its inputs without
  // a path.
  std::string out =
      Shell("cd " + dir.Path() + " && x86_64-w64-mingw32-windres --preprocessor=cpp -O res -i app.rc -o app.res");
  // The output file decides whether the compiler worked; its messages are shown if the file is
  // missing.
  ASSERT_TRUE(PathExists(dir / "app.res")) << out;

  TResourceFile file = TResourceFile::Load(dir / "app.res");
  const TResourceEntry* manifest = file.Find(RT_MANIFEST, "1");
  ASSERT_NE(manifest, nullptr);
  EXPECT_EQ(AsString(manifest->data), DefaultManifestText());
  // 10 is the type number of RCDATA, and the lower-case name must still find Notes.
  const TResourceEntry* notes = file.Find(10, "notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(AsString(notes->data), "hi");
  const TResourceEntry* group = file.Find(RT_GROUP_ICON, "MAINICON");
  ASSERT_NE(group, nullptr);
  std::string written = AsString(IconFileFromGroup(file, *group));
  // Equality byte for byte means that the sizes, offsets and image order were rebuilt exactly as
  // they stood in the icon compiled in.
  EXPECT_EQ(written, ico);
  std::string path = dir.Write("mainicon.ico", written);
  EXPECT_EQ(CheckIconFile(path), 2);
  std::string listing = Shell("icotool -l " + path);
  EXPECT_THAT(listing, AllOf(HasSubstr("--index=1 --width=16"), HasSubstr("--index=2 --width=32")));
}

}  // namespace
