// A test of the package a test program links, on a host of the test's own:
// the package registered (as a run, or as the designer when a fixture sets
// designTime_ before SetUp) and the host made the current one for the
// test, both undone after it. Only test programs that link a package
// include this header.
#pragma once

#include "Host/Host.h"
#include "Support/PackageRegistration.h"

#include <gtest/gtest.h>

#include <optional>

namespace lwtest {

class TPackageHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package_.emplace(designTime_);
    lw::SetCurrentHost(&host_);
  }
  void TearDown() override {
    lw::SetCurrentHost(nullptr);
    package_.reset();
  }
  // The host's options object of a class (its kCategory and kName).
  template <class T>
  T& Options() {
    return dynamic_cast<T&>(*host_.Options().FindOptions(T::kCategory, T::kName));
  }

  bool designTime_ = false;
  std::optional<TPackageRegistration> package_;
  lw::THost host_{lw::THost::Mode::Run};
};

}  // namespace lwtest
