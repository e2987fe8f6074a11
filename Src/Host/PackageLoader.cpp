#include "Host/PackageLoader.h"

#include "Host/Registration.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace lw {

TPackageLoader::~TPackageLoader() {
  // Packages stay loaded for the life of the process: the classes they
  // registered are still referenced. Nothing is ever unregistered.
}

bool TPackageLoader::LoadPackage(const std::string& path, bool designTime, std::string& error) {
  // Each package keeps its symbols to itself: another package's classes of
  // the same name never stand in for its own. Functions are bound when first
  // called: a run calls few of a package's imports, and binding them all
  // was a large part of the start-up.
  void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* e = ::dlerror();
    error = "Could not load package " + path + ": " + (e ? e : "unknown error");
    return false;
  }
  auto reg = reinterpret_cast<TLWRegisterFunction>(::dlsym(handle, "LWRegister"));
  if (!reg) {
    // Not a package, but a library of the folder (LWForms) that packages
    // link: it stays loaded, so the packages that need it find it in place
    // instead of mapping and relocating it again.
    libraries_.push_back(handle);
    error.clear();
    return false;
  }
  if (auto startup = reinterpret_cast<TLWStartupFunction>(::dlsym(handle, "LWStartup"))) startup();
  TPackageLoadContext context(designTime);
  try {
    reg(context);
  } catch (const std::exception& e) {
    error = "Package " + path + " failed to register: " + e.what();
    return false;
  }
  packages_.push_back({path, handle});
  return true;
}

bool TPackageLoader::LoadFolder(const std::string& folder, bool designTime, std::vector<std::string>& errors) {
  std::vector<std::string> candidates;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    // The system's own libraries (liblwhost, liblwplatform and the back
    // ends such as liblwimage) are never packages: opening one only to find
    // that out would load the heavy libraries it links.
    if (name.size() > 6 && name.rfind("lib", 0) == 0 && name.substr(name.size() - 3) == ".so" &&
        name.rfind("liblw", 0) != 0)
      candidates.push_back(entry.path().string());
  }
  std::sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
    bool af = a.find("/libLWForms.so") != std::string::npos, bf = b.find("/libLWForms.so") != std::string::npos;
    if (af != bf) return af;
    return a < b;
  });
  bool ok = true;
  for (const auto& path : candidates) {
    std::string error;
    if (!LoadPackage(path, designTime, error) && !error.empty()) {
      errors.push_back(error);
      ok = false;
    }
  }
  return ok;
}

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

}  // namespace lw
