// The .NET frameworks a test sees: installs a framework list (and its
// default version) in the host's framework service for the test's time,
// and puts back what was there before.
//
//   lwtest::ScopedDotNetFrameworks frameworks({
//       lwtest::DotNetFramework("v2.0", dir / "fw20", "", dir / "sdk20"),
//       lwtest::DotNetFramework("v4.0", dir / "fw40")}, "v4.0");
#pragma once

#include "Host/DotNetFrameworks.h"

#include <map>
#include <string>
#include <vector>

namespace lwtest {

lw::TDotNetFrameworkPtr DotNetFramework(const std::string& version, const std::string& frameworkPath,
                                        const std::string& frameworkPath64 = "", const std::string& sdkPath = "",
                                        const std::string& sdkPath64 = "",
                                        std::map<std::string, std::string> toolNames = {});

class ScopedDotNetFrameworks {
 public:
  // defaultVersion empty: the host's rule (the last framework).
  ScopedDotNetFrameworks(std::vector<lw::TDotNetFrameworkPtr> frameworks, const std::string& defaultVersion);
  ~ScopedDotNetFrameworks();
  ScopedDotNetFrameworks(const ScopedDotNetFrameworks&) = delete;
  ScopedDotNetFrameworks& operator=(const ScopedDotNetFrameworks&) = delete;

 private:
  lw::TDotNetSettings saved_;
};

}  // namespace lwtest
