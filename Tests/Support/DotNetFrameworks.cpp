/*
 * Builds framework entries for tests and lends them to the host's framework service while a guard
 * object lives. The constructor replaces the list and the default version together, and the
 * destructor configures the saved settings again, so nested guards must end in reverse order.
 */
#include "Support/DotNetFrameworks.h"

namespace lwtest {

lw::TDotNetFrameworkPtr DotNetFramework(const std::string& version, const std::string& frameworkPath,
                                        const std::string& frameworkPath64, const std::string& sdkPath,
                                        const std::string& sdkPath64, std::map<std::string, std::string> toolNames) {
  return std::make_shared<lw::TDotNetFrameworkInfo>(version, frameworkPath, frameworkPath64, sdkPath, sdkPath64,
                                                    std::move(toolNames));
}

ScopedDotNetFrameworks::ScopedDotNetFrameworks(std::vector<lw::TDotNetFrameworkPtr> frameworks,
                                               const std::string& defaultVersion)
    : saved_(lw::DotNetFrameWorkInfoService().Current()) {
  // saved_ is filled before this body runs, so it holds the settings from before the change.
  lw::DotNetFrameWorkInfoService().Configure({std::move(frameworks), defaultVersion});
}

ScopedDotNetFrameworks::~ScopedDotNetFrameworks() {
  // Puts back the default version with the frameworks.
  lw::DotNetFrameWorkInfoService().Configure(saved_);
}

}  // namespace lwtest
