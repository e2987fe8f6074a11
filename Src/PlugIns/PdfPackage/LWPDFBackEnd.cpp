#include "PlugIns/PdfPackage/LWPDFBackEnd.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>

namespace lw {

namespace {

// The folder of this package's own library file.
std::string OwnFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname) return ".";
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

}  // namespace

const IPdfBackEnd& PdfBackEnd() {
  static std::mutex mutex;
  static const IPdfBackEnd* backEnd = nullptr;
  std::lock_guard<std::mutex> lock(mutex);
  if (!backEnd) {
    const std::string path = OwnFolder() + "/liblwpdf.so";
    // Never closed: documents and engines it made may live until the process ends.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw EPdfError(std::string("Cannot load the PDF back end: ") + ::dlerror());
    auto entry = reinterpret_cast<const IPdfBackEnd* (*)()>(::dlsym(library, "LWPdfBackEnd"));
    if (!entry) throw EPdfError("Cannot load the PDF back end: " + path + " has no LWPdfBackEnd");
    backEnd = entry();
  }
  return *backEnd;
}

}  // namespace lw
