/*
 * Reads a 32-bit .res file into a list of entries and turns its icon resources into the bytes of
 * an .ico file. TResourceFile::Load runs TResourceParser over the whole file, after which Find and
 * FindIcon search the entries by type, name and language. IconFileFromGroup takes the directory
 * from a group resource and fetches the images through FindIcon, while IconFileFromImage derives a
 * one-entry directory from the image's own header; both assemble the result in TIconFileWriter.
 * CheckIconFile stands apart and validates an existing .ico file. Failures are thrown as
 * std::runtime_error naming the file, group or image concerned.
 */
#include "Platform/ResourceFile.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/Utf16Text.h"

#include <stdexcept>
#include <string_view>

namespace lw {
namespace {

// The smallest record header: the two sizes, a numeric type and name, and
// the sixteen bytes of version, flags, language and characteristics.
constexpr size_t kMinHeaderSize = 32;
constexpr size_t kGroupHeaderSize = 6;  // reserved, type, count
constexpr size_t kGroupEntrySize = 14;  // as the icon file's entry, with a 16-bit id for the offset
constexpr size_t kIconHeaderSize = 6;   // reserved, type, count
// Eight descriptive bytes, as in a group entry, then a 32-bit data size and a 32-bit file offset.
constexpr size_t kIconEntrySize = 16;
constexpr size_t kBitmapHeaderSize = 40;  // BITMAPINFOHEADER
constexpr uint16_t kIconDirectoryType = 1;
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Little-endian reads over bytes whose bounds the caller has checked.
uint16_t Get16(const uint8_t* p, size_t at) { return static_cast<uint16_t>(p[at] | (p[at + 1] << 8)); }
// Each byte is widened to uint32_t before the shift; as a plain int, a top byte of 0x80 or more
// shifted by 24 would reach the sign bit.
uint32_t Get32(const uint8_t* p, size_t at) {
  return static_cast<uint32_t>(p[at]) | (static_cast<uint32_t>(p[at + 1]) << 8) |
         (static_cast<uint32_t>(p[at + 2]) << 16) | (static_cast<uint32_t>(p[at + 3]) << 24);
}
// PNG stores its integers with the high byte first, unlike the resource, icon and bitmap
// structures.
uint32_t Get32BigEndian(const uint8_t* p, size_t at) {
  return (static_cast<uint32_t>(p[at]) << 24) | (static_cast<uint32_t>(p[at + 1]) << 16) |
         (static_cast<uint32_t>(p[at + 2]) << 8) | static_cast<uint32_t>(p[at + 3]);
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// Rounds up to a multiple of four: 69 becomes 72, and 72 stays 72.
size_t Align4(size_t offset) { return (offset + 3) & ~size_t{3}; }

// Whether count bytes starting at at lie inside size bytes, without
// overflowing.
bool Fits(size_t at, size_t count, size_t size) { return at <= size && count <= size - at; }

bool IsPng(const uint8_t* p, size_t size) {
  if (size < sizeof kPngSignature) return false;
  for (size_t i = 0; i < sizeof kPngSignature; ++i)
    if (p[i] != kPngSignature[i]) return false;
  return true;
}
// A DIB starting with one of the three header sizes a device-independent
// bitmap can have (info, v4, v5).
bool IsBitmap(const uint8_t* p, size_t size) {
  // Forty bytes cover all the fields FieldsOfImage reads from a bitmap, the last of which ends at
  // byte 36.
  if (size < kBitmapHeaderSize) return false;
  uint32_t headerSize = Get32(p, 0);
  return headerSize == kBitmapHeaderSize || headerSize == 108 || headerSize == 124;
}

// Bytes outside A to Z pass unchanged, so letters beyond ASCII in a UTF-8 name must match exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool SameAsciiText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// "1" as the numeric id 1; false for anything but 1 to 5 decimal digits
// that fit 16 bits.
bool ParseNumericName(std::string_view name, uint16_t& number) {
  // Five digits give at most 99999, so the sum below cannot overflow 32 bits; 65536 to 99999 are
  // turned away after the loop. Leading zeros are accepted, so "00001" is 1.
  if (name.empty() || name.size() > 5) return false;
  uint32_t value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value > 0xFFFF) return false;
  number = static_cast<uint16_t>(value);
  return true;
}

// The kind of the stored id decides the comparison: a text id "1" matches the name "1" as text,
// while the numeric id 1 matches "1" and "001" alike.
bool NameMatches(const TResourceId& id, const std::string& name) {
  if (!id.isNumber) return SameAsciiText(id.name, name);
  uint16_t number = 0;
  return ParseNumericName(name, number) && number == id.number;
}

bool IsNumber(const TResourceId& id, uint16_t number) { return id.isNumber && id.number == number; }

// Walks the records of one .res file, every read checked against the file's
// size; a failure names the file and the offset.
class TResourceParser {
 public:
  TResourceParser(const std::string& path, const std::string& bytes)
      : path_(path), p_(reinterpret_cast<const uint8_t*>(bytes.data())), size_(bytes.size()) {}

  // Offsets are kept on four-byte boundaries of the file. A record at 32 with a 32-byte header and
  // 5 data bytes ends at 69, so the next is read at 72. Each record advances by at least
  // kMinHeaderSize, which guarantees that the loop ends.
  std::vector<TResourceEntry> Parse() {
    std::vector<TResourceEntry> entries;
    if (size_ == 0) Fail(0, "the file is empty, not a 32-bit resource file");
    size_t at = 0;
    bool first = true;
    while (at < size_) {
      TResourceEntry entry;
      size_t dataStart = 0, dataSize = 0;
      ReadRecord(at, entry, dataStart, dataSize);
      if (first) {
        // The empty record every 32-bit resource file starts with; a 16-bit
        // file or anything else fails here.
        if (dataSize != 0 || !IsNumber(entry.type, 0) || !IsNumber(entry.name, 0))
          Fail(0, "not a 32-bit resource file (it does not start with the empty resource record)");
        first = false;
      } else {
        // The data is copied, so the entries stay valid after the file's bytes are released.
        entry.data.assign(p_ + dataStart, p_ + dataStart + dataSize);
        entries.push_back(std::move(entry));
      }
      // When the last record has no padding after it, this lands beyond size_, and the loop
      // condition ends the walk normally.
      at = Align4(dataStart + dataSize);
    }
    return entries;
  }

 private:
  [[noreturn]] void Fail(size_t at, const std::string& what) const {
    throw std::runtime_error("Resource file " + path_ + ", offset " + std::to_string(at) + ": " + what);
  }

  // Checks the fixed sizes first, then the header's extent, then the fields inside it, and the
  // data's extent last; each step relies on the bounds proved before it. The data is located but
  // not copied here.
  void ReadRecord(size_t at, TResourceEntry& entry, size_t& dataStart, size_t& dataSize) {
    if (!Fits(at, 8, size_))
      Fail(at, "the resource header is truncated (" + std::to_string(size_ - at) + " bytes left)");
    uint32_t declaredData = Get32(p_, at);
    uint32_t headerSize = Get32(p_, at + 4);
    if (headerSize < kMinHeaderSize)
      Fail(at, "the header size " + std::to_string(headerSize) + " is smaller than a resource header");
    if (!Fits(at, headerSize, size_))
      Fail(at, "the header size " + std::to_string(headerSize) + " runs past the end of the file (" +
                   std::to_string(size_) + " bytes)");
    size_t headerEnd = at + headerSize;
    size_t p = at + 8;
    entry.type = ReadId(p, headerEnd, "type");
    entry.name = ReadId(p, headerEnd, "name");
    // The names can end on an odd 16-bit unit: a numeric type and the text "AB" end 18 bytes into
    // the record, and the fields start at 20. The rounding may carry p past headerEnd, which Fits
    // reports as no room because it compares the start first.
    p = Align4(p);
    if (!Fits(p, 16, headerEnd))
      Fail(at, "the header size " + std::to_string(headerSize) + " leaves no room for the fields after the name");
    // The language follows the four-byte data version and the two-byte memory flags.
    entry.language = Get16(p_, p + 6);
    if (!Fits(headerEnd, declaredData, size_))
      Fail(at, "the data size " + std::to_string(declaredData) + " runs past the end of the file (" +
                   std::to_string(size_ - headerEnd) + " bytes after the header)");
    // The data is taken from the declared header size, not from where the fields ended, so extra
    // header bytes are skipped.
    dataStart = headerEnd;
    dataSize = declaredData;
  }

  // A type or name at p: 0xFFFF and a 16-bit number, or a NUL-terminated
  // UTF-16LE text inside the header.
  TResourceId ReadId(size_t& p, size_t headerEnd, const char* what) {
    // p is advanced past the id, terminator included, so that the next read starts right behind
    // it; start stays put for messages and for the text's beginning.
    size_t start = p;
    if (!Fits(p, 2, headerEnd)) Fail(start, std::string("the resource ") + what + " lies outside its header");
    if (Get16(p_, p) == 0xFFFF) {
      if (!Fits(p, 4, headerEnd)) Fail(start, std::string("the resource ") + what + " number lies outside its header");
      uint16_t number = Get16(p_, p + 2);
      p += 4;
      return TResourceId::Number(number);
    }
    // Scans whole 16-bit units, since a single zero byte is ordinary in UTF-16 ("A" is 41 00). A
    // NUL in the first unit gives an empty text.
    while (Fits(p, 2, headerEnd)) {
      if (Get16(p_, p) == 0) {
        std::string_view units(reinterpret_cast<const char*>(p_ + start), p - start);
        p += 2;
        return TResourceId::Text(Utf16BytesToUtf8(units));
      }
      p += 2;
    }
    Fail(start, std::string("the resource ") + what + " text has no terminating NUL inside its header");
  }

  // Held by reference, as p_ points into the caller's bytes: both must outlive the parser. Load
  // keeps them as its parameter and a local while Parse runs.
  const std::string& path_;
  const uint8_t* p_;
  size_t size_;
};

// The first eight bytes of an icon directory entry (width, height, colours,
// reserved, planes, bits per pixel), taken from the image itself.
struct TIconImageFields {
  uint8_t width = 0, height = 0, colors = 0;
  uint16_t planes = 1, bitCount = 0;
};

// The directory has one byte per dimension and writes 256 as 0; 48 stays 48. Larger PNG sizes also
// become 0.
uint8_t IconDimension(uint32_t pixels) { return pixels >= 256 ? 0 : static_cast<uint8_t>(pixels); }

TIconImageFields FieldsOfImage(const TResourceEntry& icon) {
  const uint8_t* p = icon.data.data();
  size_t size = icon.data.size();
  // The lambda throws on each call; its declared return type lets the callers write "return
  // fail(...)" and so end their path.
  auto fail = [&](const std::string& what) -> TIconImageFields {
    throw std::runtime_error("Icon image " + icon.name.ToString() + ": " + what);
  };
  TIconImageFields f;
  if (IsPng(p, size)) {
    // The IHDR chunk comes first: length, "IHDR", width, height, bit depth,
    // colour type.
    if (size < 26 || std::string_view(reinterpret_cast<const char*>(p + 12), 4) != "IHDR")
      return fail("the PNG image has no header chunk");
    // The eight signature bytes, the chunk length and the chunk name put the width at 16; the size
    // test above covers up to the colour type at 25.
    uint32_t width = Get32BigEndian(p, 16), height = Get32BigEndian(p, 20);
    uint8_t depth = p[24], colorType = p[25];
    // Colour type 2 is RGB, 4 is grey with alpha, 6 is RGB with alpha; grey and palette images
    // have one channel. RGB with alpha at depth 8 therefore gives 32 bits per pixel.
    int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    f.width = IconDimension(width);
    f.height = IconDimension(height);
    f.bitCount = static_cast<uint16_t>(depth * channels);
    return f;
  }
  if (IsBitmap(p, size)) {
    // A DIB whose height counts the colour image and the mask below it.
    int32_t width = static_cast<int32_t>(Get32(p, 4)), height = static_cast<int32_t>(Get32(p, 8));
    // A 32x32 icon declares a height of 64, hence the halving. Negative heights, which mark
    // top-down bitmaps, are refused.
    if (width <= 0 || width > 256 || height <= 0 || height / 2 > 256)
      return fail("the bitmap's size " + std::to_string(width) + "x" + std::to_string(height) +
                  " is not that of an icon");
    f.width = IconDimension(static_cast<uint32_t>(width));
    f.height = IconDimension(static_cast<uint32_t>(height / 2));
    f.planes = Get16(p, 12);
    f.bitCount = Get16(p, 14);
    uint32_t used = Get32(p, 32);
    // A used count of 0 means the full palette, so 4 bits per pixel gives 16 colours. From 8 bits
    // up the field stays 0, as 256 does not fit the byte.
    if (f.bitCount < 8) f.colors = static_cast<uint8_t>(used && used < 256 ? used : 1u << f.bitCount);
    return f;
  }
  return fail("the data (" + std::to_string(size) + " bytes) is neither a PNG image nor a bitmap");
}

// An .ico file: the directory, then the images in directory order.
class TIconFileWriter {
 public:
  // The image count must be known in advance because the first image lies right behind the
  // complete directory: for three images at 6 + 3 * 16 = 54. Add must then be called exactly count
  // times, or the stored offsets are wrong.
  explicit TIconFileWriter(size_t count) {
    Put16(directory_, 0);
    Put16(directory_, kIconDirectoryType);
    Put16(directory_, static_cast<uint16_t>(count));
    offset_ = kIconHeaderSize + kIconEntrySize * count;
  }

  void Add(const uint8_t fields[8], const std::vector<uint8_t>& image) {
    // Sizes and offsets are stored in 32 bits, so a larger total is refused before the casts below
    // could cut it off.
    if (offset_ + image.size() > 0xFFFFFFFFu) throw std::runtime_error("The icon images do not fit one icon file");
    directory_.insert(directory_.end(), fields, fields + 8);
    Put32(directory_, static_cast<uint32_t>(image.size()));
    Put32(directory_, static_cast<uint32_t>(offset_));
    images_.insert(images_.end(), image.begin(), image.end());
    offset_ += image.size();
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out = directory_;
    out.insert(out.end(), images_.begin(), images_.end());
    return out;
  }

 private:
  size_t offset_;
  std::vector<uint8_t> directory_, images_;
};

[[noreturn]] void ThrowGroupError(const TResourceFile& file, const TResourceEntry& group, const std::string& what) {
  throw std::runtime_error("Resource file " + file.Path() + ", icon group " + group.name.ToString() + ": " + what);
}

}  // namespace

// Either returns a fully parsed file or throws.
TResourceFile TResourceFile::Load(const std::string& path) {
  std::string bytes, error;
  if (!ReadFileBytes(NativePath(path), bytes, &error))
    throw std::runtime_error("Cannot read resource file " + path + (error.empty() ? "" : ": " + error));
  TResourceFile file;
  file.path_ = path;
  file.entries_ = TResourceParser(path, bytes).Parse();
  return file;
}

// The first match in file order wins, whatever its language. The pointer refers into entries_, so
// it must not be used after the file object is gone.
const TResourceEntry* TResourceFile::Find(uint16_t type, const std::string& name) const {
  for (const TResourceEntry& e : entries_)
    if (IsNumber(e.type, type) && NameMatches(e.name, name)) return &e;
  return nullptr;
}

// One icon id may exist in several languages. An exact language match returns at once; otherwise
// the first entry with that id serves as fallback, and nullptr means that there is none.
const TResourceEntry* TResourceFile::FindIcon(uint16_t id, uint16_t language) const {
  const TResourceEntry* any = nullptr;
  for (const TResourceEntry& e : entries_) {
    if (!IsNumber(e.type, RT_ICON) || !IsNumber(e.name, id)) continue;
    if (e.language == language) return &e;
    if (!any) any = &e;
  }
  return any;
}

std::vector<uint8_t> IconFileFromGroup(const TResourceFile& file, const TResourceEntry& group) {
  auto fail = [&](const std::string& what) { ThrowGroupError(file, group, what); };
  if (!IsNumber(group.type, RT_GROUP_ICON)) fail("the resource is not an icon group");
  const uint8_t* p = group.data.data();
  size_t size = group.data.size();
  if (size < kGroupHeaderSize) fail("the group header is truncated (" + std::to_string(size) + " bytes)");
  if (Get16(p, 0) != 0 || Get16(p, 2) != kIconDirectoryType) fail("the group is not an icon directory");
  size_t count = Get16(p, 4);
  if (count == 0) fail("the group holds no images");
  // All entries are checked before any image is looked up, so the second loop can read them
  // without further tests.
  for (size_t i = 0; i < count; ++i) {
    size_t at = kGroupHeaderSize + i * kGroupEntrySize;
    if (!Fits(at, kGroupEntrySize, size))
      fail("entry " + std::to_string(i + 1) + " of " + std::to_string(count) + " at offset " + std::to_string(at) +
           " runs past the group's " + std::to_string(size) + " bytes");
  }
  TIconFileWriter writer(count);
  for (size_t i = 0; i < count; ++i) {
    size_t at = kGroupHeaderSize + i * kGroupEntrySize;
    // The id sits behind the eight descriptive bytes and the four-byte data size.
    uint16_t id = Get16(p, at + 12);
    const TResourceEntry* image = file.FindIcon(id, group.language);
    if (!image) fail("it names icon image " + std::to_string(id) + ", which the file does not hold");
    // The eight descriptive bytes are the same in both formats and are copied as they are; the
    // size comes from the image found, not from the group's entry.
    writer.Add(p + at, image->data);
  }
  return writer.Bytes();
}

// Serves an icon image without its group: the descriptive bytes that a group entry would supply
// are rebuilt from the image, with planes and bit count low byte first.
std::vector<uint8_t> IconFileFromImage(const TResourceEntry& icon) {
  TIconImageFields f = FieldsOfImage(icon);
  uint8_t fields[8] = {f.width,
                       f.height,
                       f.colors,
                       0,
                       static_cast<uint8_t>(f.planes & 0xFF),
                       static_cast<uint8_t>(f.planes >> 8),
                       static_cast<uint8_t>(f.bitCount & 0xFF),
                       static_cast<uint8_t>(f.bitCount >> 8)};
  TIconFileWriter writer(1);
  writer.Add(fields, icon.data);
  return writer.Bytes();
}

// Returns the number of images, or throws at the first problem with the offset where it was found.
int CheckIconFile(const std::string& path) {
  std::string text, error;
  if (!ReadFileBytes(NativePath(path), text, &error))
    throw std::runtime_error("Cannot read icon file " + path + (error.empty() ? "" : ": " + error));
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text.data());
  size_t size = text.size();
  auto fail = [&](size_t at, const std::string& what) {
    throw std::runtime_error("Icon file " + path + ", offset " + std::to_string(at) + ": " + what);
  };
  if (size < kIconHeaderSize) fail(0, "the file is too short for an icon header (" + std::to_string(size) + " bytes)");
  if (Get16(p, 0) != 0 || Get16(p, 2) != kIconDirectoryType) fail(0, "not an icon file");
  size_t count = Get16(p, 4);
  if (count == 0) fail(4, "the icon file holds no images");
  // The count is a 16-bit value, so this product stays near one megabyte at most and cannot
  // overflow.
  size_t directoryEnd = kIconHeaderSize + count * kIconEntrySize;
  if (directoryEnd > size)
    fail(kIconHeaderSize, "the directory of " + std::to_string(count) + " images runs past the end of the file (" +
                              std::to_string(size) + " bytes)");
  for (size_t i = 0; i < count; ++i) {
    size_t entry = kIconHeaderSize + i * kIconEntrySize;
    size_t bytes = Get32(p, entry + 8), offset = Get32(p, entry + 12);
    std::string image = "image " + std::to_string(i + 1) + " (" + std::to_string(bytes) + " bytes at offset " +
                        std::to_string(offset) + ")";
    if (bytes == 0) fail(entry, image + " is empty");
    // With two images the directory ends at 6 + 32 = 38, the smallest offset accepted.
    if (offset < directoryEnd) fail(entry, image + " lies inside the icon directory");
    // This must come before the format tests, which read at p + offset and trust the given length.
    if (!Fits(offset, bytes, size))
      fail(entry, image + " runs past the end of the file (" + std::to_string(size) + " bytes)");
    if (!IsPng(p + offset, bytes) && !IsBitmap(p + offset, bytes))
      fail(offset, image + " is neither a PNG image nor a bitmap");
  }
  return static_cast<int>(count);
}

}  // namespace lw
