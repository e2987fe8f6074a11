// INI files (Platform/IniFile.h) as TMemIniFile and the options read them:
// every section and key is looked up, and the document round-trips (parse,
// serialize, parse, serialize gives the same text; a key written reads back).
#include "FuzzSupport.h"

#include "Platform/IniFile.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using lw::IniDocument;
  const std::string bytes = lwfuzz::Text(data, size);
  IniDocument document;
  try {
    document = IniDocument::Parse(bytes);
  } catch (const std::runtime_error&) {
    return 0;  // refused with an error
  }
  for (const std::string& section : document.Sections()) {
    for (const std::string& key : document.Keys(section)) {
      std::string value;
      if (!document.FindValue(section, key, value))
        lwfuzz::Fail("key [" + section + "] " + key + " is listed but not found");
    }
  }
  const std::string saved = document.Serialize();
  IniDocument reloaded = IniDocument::Parse(saved);
  lwfuzz::RequireSame(saved, reloaded.Serialize(), "INI parse and serialize");

  reloaded.Set("Fuzz Section", "Fuzz Key", "a value");
  IniDocument changed = IniDocument::Parse(reloaded.Serialize());
  std::string value;
  if (!changed.FindValue("Fuzz Section", "Fuzz Key", value) || value != "a value")
    lwfuzz::Fail("a key written does not read back (read \"" + value + "\")");

  // The file form, as the options and the Delphi .dof reader open it.
  const std::string path = lwfuzz::WriteScratchFile("fuzz.ini", bytes);
  try {
    lw::TMemIniFile file(path);
    for (const std::string& section : file.ReadSections()) file.ReadSectionValues(section);
    file.ReadInteger("Compiler", "A", 0);
    file.ReadBool("Compiler", "B", false);
    file.ReadFloat("Compiler", "C", 0);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
