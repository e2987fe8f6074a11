// Opens the disc engine (liblwdiscengine.so) beside this library on the
// first call that needs it.

#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/Engine/DiscEngine.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace lw::disc {
namespace {

// The folder this library was loaded from.
std::string OwnFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&DiscEngine), &info) == 0 || !info.dli_fname) return ".";
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

}  // namespace

const IDiscEngine& DiscEngine() {
  static std::mutex mutex;
  static const IDiscEngine* engine = nullptr;
  std::lock_guard<std::mutex> lock(mutex);
  if (!engine) {
    const std::string path = OwnFolder() + "/liblwdiscengine.so";
    // Never closed: the images, streams and drives it made may live until
    // the process ends.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw EDiscError(kGeneralFailure, std::string("Cannot load the disc back end: ") + ::dlerror());
    auto entry = reinterpret_cast<const IDiscEngine* (*)()>(::dlsym(library, "LWDiscEngine"));
    if (!entry) throw EDiscError(kGeneralFailure, "Cannot load the disc back end: " + path + " has no LWDiscEngine");
    engine = entry();
  }
  return *engine;
}

}  // namespace lw::disc
