// What the MSBuild pages offer from a project file: its targets and the
// names of its properties, those the file defines itself and, with the
// imported ones, those of the files it imports (followed recursively, with
// $(MSBuildToolsPath) and its kin taken as the MSBuild folder of the
// framework). The file is read as XML; conditions are not evaluated, and
// an import whose file cannot be found or read is passed over.
#pragma once

#include <string>
#include <vector>

namespace lw {

class TMSBuildProjectInfo {
 public:
  // Raises std::runtime_error "File not found at project path." when the
  // project does not exist, and one naming the file when it is not XML.
  TMSBuildProjectInfo(const std::string& frameworkVersion, const std::string& projectPath);

  // The folder of the framework's msbuild.exe (32-bit), without a trailing
  // delimiter; empty when the framework service does not know the version.
  // A failure of the service raises std::runtime_error "Could not get
  // Framework path for version " + the version, with the reason after it.
  static std::string GetMSBuildDir(const std::string& frameworkVersion);

  // The names joined by line breaks (none after the last), in the order
  // the files give them, each name once.
  std::string GetTargetNames(bool includeImported) const;
  std::string GetPropertyNames(bool includeImported) const;

 private:
  struct TNames {
    std::vector<std::string> Targets;
    std::vector<std::string> Properties;
  };
  void ReadFile(const std::string& path, TNames& names, std::vector<std::string>& visited, int depth);

  std::string msbuildDir_;
  TNames own_;
  TNames imported_;
};

}  // namespace lw
