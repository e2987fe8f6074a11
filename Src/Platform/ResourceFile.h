// Compiled 32-bit Windows resource files (.res), read straight from their
// bytes, and icon files (.ico) made from the icons they hold.
//
// A .res file is a sequence of records, each a header (data size, header
// size, type, name, data version, memory flags, language, version,
// characteristics) followed by the data, every part four-byte aligned; the
// first record is an empty one that marks the file as a 32-bit one. Types
// and names are either a 16-bit number or a UTF-16 text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lw {

// The type or name of a resource: a number, or a text (UTF-8 here, UTF-16 in
// the file).
struct TResourceId {
  bool isNumber = true;
  uint16_t number = 0;
  std::string name;

  static TResourceId Number(uint16_t value) { return {true, value, {}}; }
  static TResourceId Text(std::string value) { return {false, 0, std::move(value)}; }
  // The number in decimal, or the text: what error messages show.
  std::string ToString() const { return isNumber ? std::to_string(number) : name; }
};

struct TResourceEntry {
  TResourceId type, name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
};

constexpr uint16_t RT_ICON = 3, RT_GROUP_ICON = 14, RT_MANIFEST = 24;

class TResourceFile {
 public:
  // Reads the whole file. Throws std::runtime_error naming the file and what
  // is wrong: a file that cannot be read, is not a 32-bit resource file, or
  // whose records are truncated or claim sizes past its end (with the offset
  // of the record at fault).
  static TResourceFile Load(const std::string& path);

  // The records in file order, without the empty first one.
  const std::vector<TResourceEntry>& Entries() const { return entries_; }
  // The first entry of the numeric type whose name matches: a text name
  // compared ignoring ASCII case; a name of decimal digits ("1") also matches
  // that numeric id. Null when there is none.
  const TResourceEntry* Find(uint16_t type, const std::string& name) const;
  // The first RT_ICON entry with that numeric id, preferring the language
  // given; null when there is none.
  const TResourceEntry* FindIcon(uint16_t id, uint16_t language) const;
  // The file name given to Load.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::vector<TResourceEntry> entries_;
};

// The icon group `group` (an RT_GROUP_ICON entry) and its RT_ICON images as
// the bytes of an .ico file; throws std::runtime_error when the group is
// damaged or an image is missing.
std::vector<uint8_t> IconFileFromGroup(const TResourceFile& file, const TResourceEntry& group);
// One RT_ICON image (a PNG or a DIB with its mask) as a one-image .ico file;
// throws std::runtime_error when the data is neither.
std::vector<uint8_t> IconFileFromImage(const TResourceEntry& icon);
// Checks that the file is a readable .ico (header, directory, every image
// inside the file and starting as a PNG or a DIB); returns the number of
// images, throws std::runtime_error saying what is wrong.
int CheckIconFile(const std::string& path);

}  // namespace lw
