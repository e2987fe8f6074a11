// Loads the package libraries and lets each register with the host.
#pragma once

#include <string>
#include <vector>

namespace lw {

struct TLoadedPackage {
  std::string path;
  void* handle = nullptr;
};

class TPackageLoader {
 public:
  ~TPackageLoader();
  // Loads every lib*.so of folder that exports LWRegister: LWForms first,
  // then the others by name. Each package's LWStartup (if it has one) runs
  // before its LWRegister. Returns false with the failures in errors; the
  // packages that loaded stay loaded.
  bool LoadFolder(const std::string& folder, bool designTime, std::vector<std::string>& errors);
  bool LoadPackage(const std::string& path, bool designTime, std::string& error);
  const std::vector<TLoadedPackage>& Packages() const { return packages_; }

 private:
  std::vector<TLoadedPackage> packages_;
  std::vector<void*> libraries_;  // opened libraries that are no packages
};

// The package files of folder in the order LoadFolder opens them: every
// lib*.so but the system's own liblw*.so, LWForms first, then by name.
std::vector<std::string> PackageFiles(const std::string& folder);

// The folder lwrun (the running program) is in.
std::string ProgramFolder();

}  // namespace lw
