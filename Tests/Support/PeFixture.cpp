/*
 * Builds a small PE32+ image as a byte string, from the inside out: text entries and fixed
 * information go into version blocks, and PeWithResource puts the finished block behind a resource
 * tree and the file headers. Numbers are written little-endian at fixed offsets into zero-filled
 * strings, so fields not set stay zero. Put16 and Put32 overwrite bytes, so the string must
 * already be long enough.
 */
#include "Support/PeFixture.h"

namespace lwtest {

namespace {

void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Each byte becomes one UTF-16 unit with a zero high byte, which is right for ASCII only.
std::string Utf16Z(const std::string& ascii) {
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out + std::string(2, '\0');
}
void Pad4(std::string& b) {
  while (b.size() % 4) b += '\0';
}

}  // namespace

std::string VersionBlock(const std::string& key, uint16_t type, const std::string& value, uint16_t valueLength,
                         const std::string& children) {
  std::string b(6, '\0');
  b += Utf16Z(key);
  Pad4(b);
  b += value;
  Pad4(b);
  b += children;
  // The total length is known only now, and it counts the padding: key A with the value B as
  // UTF-16 gives 6 + 4 + 2 + 4 = 16.
  Put16(b, 0, static_cast<uint16_t>(b.size()));
  Put16(b, 2, valueLength);
  Put16(b, 4, type);
  return b;
}

std::string VersionTextEntry(const std::string& key, const std::string& value) {
  // A text value's length is counted in UTF-16 units with the NUL, not in bytes.
  std::string b = VersionBlock(key, 1, Utf16Z(value), static_cast<uint16_t>(value.size() + 1), "");
  Pad4(b);
  return b;
}

std::string FixedFileInfo(uint32_t fileMS, uint32_t fileLS, uint32_t productMS, uint32_t productLS) {
  std::string fixed(52, '\0');
  Put32(fixed, 0, 0xFEEF04BD);
  Put32(fixed, 8, fileMS);
  Put32(fixed, 12, fileLS);
  Put32(fixed, 16, productMS);
  Put32(fixed, 20, productLS);
  return fixed;
}

std::string PeWithResource(const std::string& versionBlock, uint32_t resourceType) {
  // One resource directory per level (type, id 1, language 0x409), then the
  // data entry, then the version block.
  const uint32_t sectionRva = 0x1000, rawPointer = 0x200;
  // Each directory is a 16-byte header and one 8-byte entry, so they start at 0, 24 and 48, the
  // data entry at 72 and the version block at 88.
  std::string rsrc(16 + 8 + 16 + 8 + 16 + 8 + 16, '\0');
  Put16(rsrc, 14, 1);
  Put32(rsrc, 16, resourceType);
  // The top bit marks an offset to another directory; the language entry leaves it clear because
  // it leads to the data entry.
  Put32(rsrc, 20, 0x80000000u | 24);
  Put16(rsrc, 24 + 14, 1);
  Put32(rsrc, 24 + 16, 1);
  Put32(rsrc, 24 + 20, 0x80000000u | 48);
  Put16(rsrc, 48 + 14, 1);
  Put32(rsrc, 48 + 16, 0x409);
  Put32(rsrc, 48 + 20, 72);
  // Unlike the tree's offsets, which count from the section start, this is an address in the
  // loaded image.
  Put32(rsrc, 72, sectionRva + 88);
  Put32(rsrc, 76, static_cast<uint32_t>(versionBlock.size()));
  rsrc += versionBlock;

  std::string pe(rawPointer, '\0');
  pe[0] = 'M';
  pe[1] = 'Z';
  Put32(pe, 0x3C, 0x40);
  pe.replace(0x40, 4, std::string("PE\0\0", 4));
  const size_t coff = 0x44, optional = coff + 20;
  Put16(pe, coff, 0x8664);
  Put16(pe, coff + 2, 1);
  // 112 bytes of fields and 16 data directories of 8 bytes each; the resource directory is the
  // third, hence 112 + 16 below.
  Put16(pe, coff + 16, 240);
  Put16(pe, optional, 0x20B);
  Put32(pe, optional + 108, 16);
  Put32(pe, optional + 112 + 16, sectionRva);
  Put32(pe, optional + 112 + 20, static_cast<uint32_t>(rsrc.size()));
  const size_t section = optional + 240;
  pe.replace(section, 5, ".rsrc");
  Put32(pe, section + 8, static_cast<uint32_t>(rsrc.size()));
  Put32(pe, section + 12, sectionRva);
  Put32(pe, section + 16, static_cast<uint32_t>(rsrc.size()));
  // Equals the length of pe, so the section appended below lands exactly there.
  Put32(pe, section + 20, rawPointer);
  return pe + rsrc;
}

}  // namespace lwtest
