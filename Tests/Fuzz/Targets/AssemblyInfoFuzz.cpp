// AssemblyInfo sources in the languages the updater tells apart by the
// file's extension (the first input byte picks it): the file is updated
// with a set of entries as the AssemblyInfo actions do, and a second update
// with the same entries must leave it as the first left it.
#include "FuzzSupport.h"
#include "PlugIns/DotNetFrameWork/LWCorvaneAssemblyInfo.h"

#include <stdexcept>

namespace {

class TQuietCallBack : public lw::ICorvaneAssemblyInfoCallBack {
 public:
  void OnProcessFile(const std::string&, lw::ICorvaneAssemblyInfoUpdater&) override {}
  void AssemblyInfoProcessMessage(const std::string&) override {}
  void AssemblyInfoProcessEntry(const std::string&, const std::string&, std::string&) override {}
};

const char* const kExtensions[] = {".cs", ".pas", ".vb", ".cpp", ".jsl", ".fs", ".dpr", ".txt"};

// One update of the file with the same entries each time; false when the
// reader refused the file.
bool Update(const std::string& path, bool updateOnly) {
  TQuietCallBack callBack;
  lw::TCorvaneAssemblyInfo reader;
  reader.SetCallBack(&callBack);
  reader.AddEntry("AssemblyVersion", "1.2.3.4", true);
  reader.AddEntry("AssemblyTitle", "Fuzz \"Title\"", true);
  reader.AddEntry("ComVisible", "false", false);
  reader.AddEntry("AssemblyFileVersion", "", true);
  try {
    return reader.ProcessFile(path, false, false, updateOnly);
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* extension = kExtensions[data[0] % (sizeof kExtensions / sizeof kExtensions[0])];
  const std::string source = lwfuzz::Text(data + 1, size - 1);
  for (bool updateOnly : {false, true}) {
    const std::string path = lwfuzz::WriteScratchFile(std::string("AssemblyInfo") + extension, source);
    if (!Update(path, updateOnly)) continue;
    const std::string first = lwfuzz::ReadWholeFile(path);
    Update(path, updateOnly);
    lwfuzz::RequireSame(first, lwfuzz::ReadWholeFile(path),
                        std::string("a second update of an ") + extension + " file with the same values");
  }

  // The same lines in memory, as the previews process them.
  lw::TCorvaneAssemblyInfo preview;
  TQuietCallBack callBack;
  preview.SetCallBack(&callBack);
  preview.AddEntry("AssemblyVersion", "2.0.0.0", true);
  std::string text = source;
  try {
    preview.TestLine(text, std::string("Preview") + extension, false);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
