/*
 * Finds the folder of the module this code was loaded from, opens a named library there and
 * returns one exported symbol, turning each failure into an exception.
 */
#include "Host/BackEndLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lw {
namespace {

// The folder this library was loaded from.
std::string OwnFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&OpenBackEndEntry), &info) == 0 || !info.dli_fname) return ".";
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

}  // namespace

void* OpenBackEndEntry(const char* fileName, const char* entryName, const char* what) {
  const std::string path = OwnFolder() + "/" + fileName;
  // RTLD_NOW resolves the library's functions here, so an unresolved one fails in this call and
  // not at a later use.
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = ::dlerror();
    throw std::runtime_error(std::string("Cannot load ") + what + ": " + (reason ? reason : path));
  }
  void* entry = ::dlsym(library, entryName);
  if (!entry) throw std::runtime_error(std::string("Cannot load ") + what + ": " + path + " has no " + entryName);
  return entry;
}

}  // namespace lw
