/*
 * Assembles a compiled resource file in memory. AddIconGroup and AddManifest go through Add, which
 * appends the bytes of ResRecord to records_; each returns the fixture so that calls can be
 * chained. Bytes puts the empty record in front only when the file is asked for, and Write saves
 * that result. Each record is padded to four bytes, which keeps the header of the next one
 * aligned.
 */
#include "Support/ResFixture.h"

#include "Platform/Utf16Text.h"

#include <fstream>
#include <stdexcept>

namespace lwtest {

namespace {

void Append16(std::string& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}
void Append32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Pad4(std::string& b) {
  while (b.size() % 4) b += '\0';
}
void AppendId(std::string& b, const lw::TResourceId& id) {
  // The 0xFFFF marker tells a reader that a number follows and not text.
  if (id.isNumber) {
    Append16(b, 0xFFFF);
    Append16(b, id.number);
    return;
  }
  b += lw::Utf8ToUtf16Bytes(id.name);
  Append16(b, 0);
}
uint32_t Read32(const std::string& b, size_t at) {
  uint32_t v = 0;
  // The cast stops bytes from 0x80 up from being sign-extended over the higher bytes.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

std::string IconImageBytes(int size) {
  const uint32_t side = static_cast<uint32_t>(size);
  // The mask has one bit per pixel, its rows rounded up to 32 bits: a side of 16 takes 4 bytes a
  // row, a side of 33 takes 8.
  const uint32_t maskRow = ((side + 31) / 32) * 4;
  std::string b;
  Append32(b, 40);
  Append32(b, side);
  Append32(b, side * 2);  // colour image and mask
  Append16(b, 1);
  Append16(b, 32);
  Append32(b, 0);
  Append32(b, side * side * 4 + maskRow * side);
  for (int i = 0; i < 4; ++i) Append32(b, 0);
  // Stored little-endian, the pixel's bytes are blue C0, green 60, red 20 and alpha FF.
  for (uint32_t i = 0; i < side * side; ++i) Append32(b, 0xFF2060C0u);
  b.append(maskRow * side, '\0');
  return b;
}

std::string DefaultManifestText() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
         "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\r\n"
         "  <assemblyIdentity type=\"win32\" name=\"Test.App\" version=\"1.0.0.0\"/>\r\n"
         "</assembly>\r\n";
}

std::string ResRecord(const lw::TResourceId& type, const lw::TResourceId& name, const std::string& data,
                      uint16_t language) {
  // Holds the place of the two sizes, so that padding is counted from the record's start; they are
  // filled in once the header is complete.
  std::string header(8, '\0');
  AppendId(header, type);
  AppendId(header, name);
  Pad4(header);
  Append32(header, 0);       // data version
  Append16(header, 0x1030);  // memory flags: moveable, pure, discardable
  Append16(header, language);
  Append32(header, 0);  // version
  Append32(header, 0);  // characteristics
  std::string sizes;
  Append32(sizes, static_cast<uint32_t>(data.size()));
  // The header size includes the two size fields: with a numeric type and name it is 8 + 4 + 4 +
  // 16 = 32. The data size above leaves out the final padding.
  Append32(sizes, static_cast<uint32_t>(header.size()));
  header.replace(0, 8, sizes);
  std::string record = header + data;
  Pad4(record);
  return record;
}

TResFixture& TResFixture::Add(const lw::TResourceId& type, const lw::TResourceId& name, const std::string& data,
                              uint16_t language) {
  records_ += ResRecord(type, name, data, language);
  return *this;
}

TResFixture& TResFixture::AddIconGroup(const std::string& groupName, uint16_t iconId, const std::string& image) {
  Add(lw::TResourceId::Number(lw::RT_ICON), lw::TResourceId::Number(iconId), image);
  // The bitmap height counts the colour image and the mask, so it is halved. An image too short to
  // hold both fields gives 0 for each.
  uint32_t width = image.size() >= 12 ? Read32(image, 4) : 0, height = image.size() >= 12 ? Read32(image, 8) / 2 : 0;
  std::string group;
  Append16(group, 0);
  Append16(group, 1);
  Append16(group, 1);
  // The field is one byte wide, and the icon format writes 256 as 0.
  group += static_cast<char>(width >= 256 ? 0 : width);
  group += static_cast<char>(height >= 256 ? 0 : height);
  group += '\0';  // colours
  group += '\0';  // reserved
  Append16(group, 1);
  Append16(group, 32);
  Append32(group, static_cast<uint32_t>(image.size()));
  // The entry ends with the image's resource id, where an .ico file would have a file offset; it
  // must match the RT_ICON record added above.
  Append16(group, iconId);
  return Add(lw::TResourceId::Number(lw::RT_GROUP_ICON), lw::TResourceId::Text(groupName), group);
}

TResFixture& TResFixture::AddManifest(const std::string& text, uint16_t id) {
  return Add(lw::TResourceId::Number(lw::RT_MANIFEST), lw::TResourceId::Number(id), text);
}

std::string TResFixture::Bytes() const {
  // Data size 0, header size 32, type and name the number 0, the rest zero.
  std::string empty;
  Append32(empty, 0);
  Append32(empty, 32);
  Append16(empty, 0xFFFF);
  Append16(empty, 0);
  Append16(empty, 0xFFFF);
  Append16(empty, 0);
  empty.append(16, '\0');
  return empty + records_;
}

std::string TResFixture::Write(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string bytes = Bytes();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A stream does not throw by default, so a failed open or write is noticed here.
  if (!out.flush()) throw std::runtime_error("Cannot write " + path);
  return path;
}

}  // namespace lwtest
