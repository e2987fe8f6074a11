// Shared set-up of the Java package's unit tests: the package registered on
// a host of the test's own, with a JDK list the test fills.
#pragma once

#include "Host/Host.h"
#include "Host/Registration.h"
#include "PlugIns/JavaPackage/LWJDKOptions.h"
#include "Support/OptionsStore.h"
#include "Support/PackageHostTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace javatest {

using MemoryOptions = lwtest::TMemoryOptions;

class JavaPackageTest : public lwtest::TPackageHostTest {
 protected:
  lw::TLWJDKOptions& Jdks() { return Options<lw::TLWJDKOptions>(); }
  lw::TLWAntOptions& Ant() { return Options<lw::TLWAntOptions>(); }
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
};

}  // namespace javatest
