#include "Host/PackageLoader.h"

#include "Host/Registration.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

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

std::vector<std::string> PackageFiles(const std::string& folder) {
  std::vector<std::string> candidates;
  // A plain listing of the names: the folder is read at every start, and a
  // package is known by its name alone. A folder that cannot be read has no
  // packages.
  if (DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str())) {
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      // The system's own libraries (liblwhost, liblwplatform and the back
      // ends such as liblwimage) are never packages: opening one only to
      // find that out would load the heavy libraries it links.
      if (name.size() > 6 && name.starts_with("lib") && name.ends_with(".so") && !name.starts_with("liblw"))
        candidates.push_back(prefix + std::string(name));
    }
    ::closedir(dir);
  }
  std::sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
    bool af = a.find("/libLWForms.so") != std::string::npos, bf = b.find("/libLWForms.so") != std::string::npos;
    if (af != bf) return af;
    return a < b;
  });
  return candidates;
}

bool TPackageLoader::LoadFolder(const std::string& folder, bool designTime, std::vector<std::string>& errors) {
  bool ok = true;
  for (const auto& path : PackageFiles(folder)) {
    std::string error;
    if (!LoadPackage(path, designTime, error) && !error.empty()) {
      errors.push_back(error);
      ok = false;
    }
  }
  return ok;
}

std::string ProgramFolder() {
  // The link's text, read into a buffer that grows until it holds it all.
  std::string exe(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (n < 0) return ".";
    if (static_cast<size_t>(n) < exe.size()) {
      exe.resize(static_cast<size_t>(n));
      break;
    }
    exe.resize(exe.size() * 2);
  }
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace lw
