// Compiled resource files (.res) and icon files (.ico) of
// Platform/ResourceFile.h, as the version and icon actions read them: every
// icon group made into an icon file, every icon image too, and the icon
// check on the input as an .ico file.
#include "FuzzSupport.h"

#include "Platform/ResourceFile.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = lwfuzz::Text(data, size);
  const std::string res = lwfuzz::WriteScratchFile("fuzz.res", bytes);
  try {
    lw::TResourceFile file = lw::TResourceFile::Load(res);
    for (const lw::TResourceEntry& entry : file.Entries()) {
      entry.type.ToString();
      entry.name.ToString();
      if (entry.type.isNumber && entry.type.number == lw::RT_GROUP_ICON) lw::IconFileFromGroup(file, entry);
      if (entry.type.isNumber && entry.type.number == lw::RT_ICON) lw::IconFileFromImage(entry);
    }
    file.Find(lw::RT_MANIFEST, "1");
    file.FindIcon(1, 0);
  } catch (const std::runtime_error&) {
  }
  const std::string ico = lwfuzz::WriteScratchFile("fuzz.ico", bytes);
  try {
    lw::CheckIconFile(ico);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
