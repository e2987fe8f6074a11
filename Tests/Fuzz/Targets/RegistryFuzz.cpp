// Registry files (Platform/Registry.h): the .reg text a root is stored in,
// read through TRegistry as every caller does (keys walked, each value read
// by its type), then written: a value written reads back, and writing a
// value and deleting it again leaves the text the first save gave.
#include "FuzzSupport.h"

#include "Platform/Registry.h"

#include <stdexcept>
#include <vector>

namespace {

void ReadEveryValue(lw::TRegistry& registry) {
  for (const std::string& name : registry.GetValueNames()) {
    try {
      switch (registry.GetDataType(name)) {
        case lw::rdString:
        case lw::rdExpandString: registry.ReadString(name); break;
        case lw::rdInteger: registry.ReadInteger(name); break;
        case lw::rdInt64: registry.ReadInt64(name); break;
        case lw::rdMultiString: registry.ReadMultiString(name); break;
        default: registry.ReadBinaryData(name); break;
      }
    } catch (const lw::ERegistryException&) {
    }
  }
}

// The keys below the root, breadth first and without recursion. Each key
// is opened by its path, as callers open keys, so a walk costs the square
// of the depth: it stops at the first 5,000 keys and 64 levels.
void WalkKeys(lw::TRegistry& registry) {
  struct TPending {
    std::string path;
    int depth;
  };
  std::vector<TPending> pending{{"", 0}};
  for (size_t i = 0; i < pending.size() && i < 5000; ++i) {
    const TPending key = pending[i];
    registry.CloseKey();
    if (!registry.OpenKeyReadOnly("\\" + key.path)) lwfuzz::Fail("a listed key does not open: " + key.path);
    ReadEveryValue(registry);
    if (key.depth >= 64) continue;
    for (const std::string& child : registry.GetKeyNames())
      pending.push_back({key.path.empty() ? child : key.path + "\\" + child, key.depth + 1});
  }
  registry.CloseKey();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lwfuzz::ScratchFolder();  // the registry folder is set up with it
  const std::string file = lw::RegistryStore::FileFor(lw::HKEY_CURRENT_USER);
  lwfuzz::WriteScratchFile("registry/HKEY_CURRENT_USER.reg", lwfuzz::Text(data, size));
  lw::TRegistry registry;
  registry.SetRootKey(lw::HKEY_CURRENT_USER);
  try {
    WalkKeys(registry);
  } catch (const lw::ERegistryException&) {
    return 0;  // refused with an error
  }
  if (!registry.OpenKey("\\Software\\Fuzz", true)) lwfuzz::Fail("a key cannot be created");
  registry.WriteString("Written", "a value");
  if (registry.ReadString("Written") != "a value") lwfuzz::Fail("a value written does not read back");
  const std::string saved = lwfuzz::ReadWholeFile(file);
  registry.WriteInteger("Second", 7);
  if (registry.ReadInteger("Second") != 7) lwfuzz::Fail("an integer written does not read back");
  registry.DeleteValue("Second");
  lwfuzz::RequireSame(saved, lwfuzz::ReadWholeFile(file), "registry save, load and save");
  WalkKeys(registry);
  return 0;
}
