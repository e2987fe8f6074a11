// Shared set-up of the Java package's unit tests: the package registered on
// a host of the test's own, with a JDK list the test fills.
#pragma once

#include "Host/Host.h"
#include "Host/Registration.h"
#include "PlugIns/JavaPackage/JDKOptions.h"
#include "Support/OptionsStore.h"
#include "Support/PackageRegistration.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace javatest {

using MemoryOptions = lwtest::TMemoryOptions;

class JavaPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package_.emplace(designTime_);
    lw::SetCurrentHost(&host_);
  }
  void TearDown() override {
    lw::SetCurrentHost(nullptr);
    package_.reset();
  }

  lw::TLWJDKOptions& Jdks() {
    return dynamic_cast<lw::TLWJDKOptions&>(
        *host_.Options().FindOptions(lw::TLWJDKOptions::kCategory, lw::TLWJDKOptions::kName));
  }
  lw::TLWAntOptions& Ant() {
    return dynamic_cast<lw::TLWAntOptions&>(
        *host_.Options().FindOptions(lw::TLWAntOptions::kCategory, lw::TLWAntOptions::kName));
  }
  std::shared_ptr<lw::TJDKInfo> AddJdk(const std::string& name, const std::string& compilerType,
                                       const std::string& home = "/opt/jdk", const std::string& classPath = "",
                                       bool isDefault = false) {
    auto jdk = std::make_shared<lw::TJDKInfo>();
    jdk->setName(name);
    jdk->SetCompilerType(compilerType);
    jdk->setJDKDir(home);
    jdk->setClassPath(classPath);
    jdk->SetIsDefault(isDefault);
    Jdks().AddJDK(jdk);
    return jdk;
  }

  bool designTime_ = false;
  std::optional<lwtest::TPackageRegistration> package_;
  lw::THost host_{lw::THost::Mode::Run};
};

}  // namespace javatest
