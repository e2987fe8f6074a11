// Small compiled resource files (.res) made by tests: chosen records, a
// one-image icon group and a manifest, laid out as resource compilers write
// them (the empty record first, every part four-byte aligned).
#pragma once

#include "Platform/ResourceFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lwtest {

// A size x size, 32 bits per pixel icon image as an RT_ICON resource holds
// it: a bitmap header, the colour pixels and the mask.
std::string IconImageBytes(int size = 16);
// A small application manifest (UTF-8 XML).
std::string DefaultManifestText();

// One record as it lies in the file: header (type and name each a number or
// a NUL-terminated UTF-16 text), then the data padded to four bytes.
std::string ResRecord(const lw::TResourceId& type, const lw::TResourceId& name, const std::string& data,
                      uint16_t language = 0x0409);

class TResFixture {
 public:
  TResFixture& Add(const lw::TResourceId& type, const lw::TResourceId& name, const std::string& data,
                   uint16_t language = 0x0409);
  // The RT_ICON image iconId and the RT_GROUP_ICON groupName whose one entry
  // names it (width and height taken from the image's bitmap header).
  TResFixture& AddIconGroup(const std::string& groupName = "MAINICON", uint16_t iconId = 1,
                            const std::string& image = IconImageBytes());
  // An RT_MANIFEST resource (numeric id, the text as it stands).
  TResFixture& AddManifest(const std::string& text = DefaultManifestText(), uint16_t id = 1);

  // The file's bytes: the empty record, then the records in the order added.
  std::string Bytes() const;
  // Writes the file and returns its path.
  std::string Write(const std::string& path) const;

 private:
  std::string records_;
};

}  // namespace lwtest
