/*
 * Finds a back-end library beside the one containing the caller's address, loads it and looks up
 * its entry, turning either failure into an exception.
 */
#include "Platform/BackEndLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lw {
namespace {

// The folder of the library holding the address.
std::string FolderOf(const void* anchor) {
  Dl_info info{};
  if (::dladdr(anchor, &info) == 0 || !info.dli_fname) return ".";
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

}  // namespace

void* OpenBackEndEntry(const void* anchor, const char* fileName, const char* entryName, const char* what) {
  const std::string path = FolderOf(anchor) + "/" + fileName;
  // RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps the
  // library's symbols from resolving references in libraries loaded afterwards.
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
