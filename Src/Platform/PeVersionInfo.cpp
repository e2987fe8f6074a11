/*
 * Reads the version resource of a Windows executable straight from the file's bytes.
 * ReadPeVersionInfo follows the headers to the resource directory, goes down its three levels to
 * the version data and hands that range to ParseVersionResource, which walks nested blocks with
 * ReadBlock and Children. Numbers and texts are read through TByteReader, which raises
 * EPeFormatError instead of reading past the end. Addresses in the headers are relative to the
 * loaded image, so they are turned into file offsets through the section table first.
 */
#include "Platform/PeVersionInfo.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"

#include <unicode/unistr.h>

namespace lw {
namespace {

constexpr uint32_t kResourceTypeVersion = 16;
constexpr uint32_t kFixedSignature = 0xFEEF04BD;

// Bounds-checked little-endian reads over the file's bytes.
class TByteReader {
 public:
  TByteReader(const std::string& bytes, const std::string& fileName) : bytes_(bytes), fileName_(fileName) {}

  uint16_t U16(size_t at) const {
    Need(at, 2);
    return static_cast<uint16_t>(Byte(at) | (Byte(at + 1) << 8));
  }
  uint32_t U32(size_t at) const {
    Need(at, 4);
    return static_cast<uint32_t>(Byte(at)) | (static_cast<uint32_t>(Byte(at + 1)) << 8) |
           (static_cast<uint32_t>(Byte(at + 2)) << 16) | (static_cast<uint32_t>(Byte(at + 3)) << 24);
  }
  // A NUL-terminated UTF-16LE text starting at at, read no further than end;
  // next is the offset after the terminator.
  std::string Utf16Z(size_t at, size_t end, size_t& next) const {
    std::u16string units;
    size_t p = at;
    // Without a terminator the text simply stops at end, and next is where reading stopped.
    while (p + 2 <= end) {
      uint16_t u = U16(p);
      p += 2;
      if (u == 0) break;
      units.push_back(static_cast<char16_t>(u));
    }
    next = p;
    std::string out;
    icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(out);
    return out;
  }
  size_t Size() const { return bytes_.size(); }
  [[noreturn]] void Fail(const std::string& what) const {
    throw EPeFormatError("Version information of " + fileName_ + ": " + what);
  }
  void Need(size_t at, size_t count) const {
    // Compares by subtraction, because at + count could wrap round for large values.
    if (at > bytes_.size() || count > bytes_.size() - at) Fail("data past the end of the file");
  }

 private:
  unsigned Byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
  const std::string& bytes_;
  const std::string& fileName_;
};

struct TSection {
  uint32_t virtualAddress, virtualSize, rawPointer, rawSize;
};

// Rounds up to a multiple of four counted from base, not from the file's start: offset 0x105 with
// base 0x102 gives 0x106.
size_t Align4(size_t offset, size_t base) { return base + ((offset - base + 3) & ~size_t{3}); }

// One block of the version resource: wLength, wValueLength, wType, key,
// value, children; offsets are in the file.
struct TVersionBlock {
  size_t start = 0, end = 0;
  uint16_t valueLength = 0, type = 0;
  std::string key;
  size_t valueStart = 0;
  size_t childrenStart = 0;
};

TVersionBlock ReadBlock(const TByteReader& r, size_t at, size_t limit) {
  TVersionBlock b;
  b.start = at;
  uint16_t length = r.U16(at);
  // Six bytes are the three header fields. Refusing shorter blocks also guarantees that the loop
  // in Children moves forward.
  if (length < 6 || at + length > limit) r.Fail("a version block overruns its parent");
  b.end = at + length;
  b.valueLength = r.U16(at + 2);
  b.type = r.U16(at + 4);
  size_t next = 0;
  b.key = r.Utf16Z(at + 6, b.end, next);
  b.valueStart = std::min(Align4(next, at), b.end);
  // Text blocks (type 1) count their value in UTF-16 units, others in bytes. In a block at 0 with
  // key "ab", the key ends at 12; a text value of length 4 takes 8 bytes, so children start at 20.
  size_t valueBytes = b.type == 1 ? size_t{b.valueLength} * 2 : b.valueLength;
  b.childrenStart = std::min(Align4(std::min(b.valueStart + valueBytes, b.end), at), b.end);
  return b;
}

std::vector<TVersionBlock> Children(const TByteReader& r, const TVersionBlock& parent) {
  std::vector<TVersionBlock> out;
  size_t p = parent.childrenStart;
  while (p + 6 <= parent.end) {
    if (r.U16(p) == 0) break;  // padding at the end of the parent
    TVersionBlock child = ReadBlock(r, p, parent.end);
    out.push_back(child);
    // The next child is aligned relative to the parent's start.
    p = Align4(child.end, parent.start);
  }
  return out;
}

void ParseVersionResource(const TByteReader& r, size_t at, size_t size, TPeVersionInfo& info) {
  TVersionBlock root = ReadBlock(r, at, at + size);
  if (root.key != "VS_VERSION_INFO") r.Fail("the resource is not a VS_VERSION_INFO block");
  if (root.valueLength >= 52) {
    size_t v = root.valueStart;
    // Stored even when it does not match; HasFixedInfo then stays false and the versions are not
    // read.
    info.Signature = r.U32(v);
    if (info.Signature == kFixedSignature) {
      info.HasFixedInfo = true;
      uint32_t fileMS = r.U32(v + 8), fileLS = r.U32(v + 12);
      uint32_t prodMS = r.U32(v + 16), prodLS = r.U32(v + 20);
      uint32_t parts[2][2] = {{fileMS, fileLS}, {prodMS, prodLS}};
      uint16_t* targets[2] = {info.FileVersion, info.ProductVersion};
      for (int i = 0; i < 2; ++i) {
        // Each 32-bit half holds two numbers, the high one first: 0x000A0002 and 0x00030004 give
        // 10.2.3.4.
        targets[i][0] = static_cast<uint16_t>(parts[i][0] >> 16);
        targets[i][1] = static_cast<uint16_t>(parts[i][0] & 0xFFFF);
        targets[i][2] = static_cast<uint16_t>(parts[i][1] >> 16);
        targets[i][3] = static_cast<uint16_t>(parts[i][1] & 0xFFFF);
      }
    }
  }
  for (const TVersionBlock& child : Children(r, root)) {
    if (child.key != "StringFileInfo") continue;
    for (const TVersionBlock& table : Children(r, child)) {
      info.StringTableKey = table.key;
      for (const TVersionBlock& entry : Children(r, table)) {
        size_t next = 0;
        // The value is read to its NUL or the end of the entry, whichever comes first; valueLength
        // only tells whether there is one.
        std::string value = entry.valueLength ? r.Utf16Z(entry.valueStart, entry.end, next) : "";
        info.Strings.emplace_back(entry.key, value);
      }
      return;  // the first table is the one reported
    }
  }
}

std::string Dotted(const uint16_t v[4]) {
  return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]);
}

}  // namespace

// The first matching entry wins, and value is left untouched when there is none.
bool TPeVersionInfo::FindString(const std::string& name, std::string& value) const {
  for (const auto& [key, text] : Strings)
    if (SameText(key, name)) {
      value = text;
      return true;
    }
  return false;
}

std::string TPeVersionInfo::FixedFileVersion() const { return HasFixedInfo ? Dotted(FileVersion) : ""; }
std::string TPeVersionInfo::FixedProductVersion() const { return HasFixedInfo ? Dotted(ProductVersion) : ""; }

// Returns false, with info reset, for an executable that has no version resource. An unreadable or
// malformed file raises an exception instead.
bool ReadPeVersionInfo(const std::string& fileName, TPeVersionInfo& info) {
  info = TPeVersionInfo();
  std::string bytes;
  if (!ReadFileBytes(NativePath(fileName), bytes)) throw std::runtime_error("Cannot read " + fileName);
  TByteReader r(bytes, fileName);
  // 64 bytes are just enough for the four-byte offset at 0x3C read next.
  if (bytes.size() < 64 || bytes[0] != 'M' || bytes[1] != 'Z') r.Fail("not a Windows executable (no MZ header)");
  size_t pe = r.U32(0x3C);
  // Covers the four-byte signature and the 20-byte COFF header behind it.
  r.Need(pe, 24);
  // The explicit length keeps the two NUL bytes in the comparison.
  if (bytes.compare(pe, 4, std::string("PE\0\0", 4)) != 0) r.Fail("not a PE file (no PE signature)");
  size_t coff = pe + 4;
  uint16_t sectionCount = r.U16(coff + 2);
  uint16_t optionalSize = r.U16(coff + 16);
  size_t optional = coff + 20;
  uint16_t magic = r.U16(optional);
  size_t countAt, dirsAt;
  // 0x10B is the 32-bit header and 0x20B the 64-bit one, whose wider fields push the directories
  // 16 bytes further.
  if (magic == 0x10B) {
    countAt = optional + 92;
    dirsAt = optional + 96;
  } else if (magic == 0x20B) {
    countAt = optional + 108;
    dirsAt = optional + 112;
  } else {
    r.Fail("unknown optional header");
  }
  // The resource directory is the third entry of eight bytes, so at least three must exist and fit
  // in the optional header.
  if (r.U32(countAt) < 3 || dirsAt + 3 * 8 > optional + optionalSize) return false;  // no resource directory
  uint32_t resourceRva = r.U32(dirsAt + 2 * 8);
  if (resourceRva == 0) return false;

  std::vector<TSection> sections;
  // The section table follows the optional header, whose size is the one stated in the file.
  size_t table = optional + optionalSize;
  for (uint16_t i = 0; i < sectionCount; ++i) {
    size_t s = table + size_t{i} * 40;
    sections.push_back({r.U32(s + 12), r.U32(s + 8), r.U32(s + 20), r.U32(s + 16)});
  }
  auto toOffset = [&](uint32_t rva) -> size_t {
    for (const TSection& s : sections) {
      // Either size may be the larger one. With a section at 0x2000 stored at 0x600, address
      // 0x2010 becomes offset 0x610.
      uint32_t span = std::max(s.virtualSize, s.rawSize);
      if (rva >= s.virtualAddress && rva - s.virtualAddress < span)
        return size_t{s.rawPointer} + (rva - s.virtualAddress);
    }
    r.Fail("an address outside every section");
  };
  size_t resourceBase = toOffset(resourceRva);

  // Directory levels: type, then name, then language; the first entry of the
  // version type at each level below.
  auto findEntry = [&](size_t dir, bool wantType) -> int64_t {
    // Named and numbered entries form one list. The result is 64 bits wide, so that -1 for no
    // match stays apart from targets with the high bit set.
    uint16_t named = r.U16(dir + 12), ids = r.U16(dir + 14);
    for (size_t e = 0; e < size_t{named} + ids; ++e) {
      size_t entry = dir + 16 + e * 8;
      uint32_t id = r.U32(entry);
      uint32_t target = r.U32(entry + 4);
      if (wantType && ((id & 0x80000000u) || id != kResourceTypeVersion)) continue;
      return target;
    }
    return -1;
  };
  int64_t target = findEntry(resourceBase, true);
  for (int level = 0; level < 2 && target >= 0; ++level) {
    // The high bit marks a subdirectory, and the other bits are its offset from resourceBase. It
    // has to be set at the first two levels and clear at the last.
    if (!(target & 0x80000000u)) r.Fail("a resource directory ends early");
    target = findEntry(resourceBase + (static_cast<uint32_t>(target) & 0x7FFFFFFFu), false);
  }
  if (target < 0) return false;
  if (target & 0x80000000u) r.Fail("a resource directory is nested too deep");
  // The data entry is found relative to resourceBase, but the address it holds is relative to the
  // image and goes through toOffset.
  size_t dataEntry = resourceBase + static_cast<uint32_t>(target);
  uint32_t dataRva = r.U32(dataEntry);
  uint32_t dataSize = r.U32(dataEntry + 4);
  size_t dataAt = toOffset(dataRva);
  r.Need(dataAt, dataSize);
  ParseVersionResource(r, dataAt, dataSize, info);
  return true;
}

}  // namespace lw
