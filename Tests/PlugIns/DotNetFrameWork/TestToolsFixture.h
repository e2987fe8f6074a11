// Shared set-up of the in-process tests of the NUnit, NAnt, NDoc and FxCop
// actions: the package registered on a host of the test's own, and small
// PE files with a chosen file version.
#pragma once

#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/UI/Dialogs.h"
#include "Support/PackageHostTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace dntest {

class TestToolsTest : public lwtest::TPackageHostTest {
 protected:
  // Whether a message of the run so far holds text.
  bool Logged(const std::string& text) {
    for (const auto& line : host_.MemoryLog().Messages())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// The same for the tests of the actions' pages: the package registered for
// the designer, and every dialog answer the test queued used up by its end.
class TestToolPagesBase : public TestToolsTest {
 protected:
  void SetUp() override {
    designTime_ = true;
    TestToolsTest::SetUp();
    lw::UIDialogs().Reset();
  }
  void TearDown() override {
    EXPECT_EQ(lw::UIDialogs().Pending(), 0u);
    lw::UIDialogs().Reset();
    TestToolsTest::TearDown();
  }
};

// A PE32+ file whose version resource gives the file version
// major.minor.release.build.
std::string PeWithFileVersion(uint16_t major, uint16_t minor, uint16_t release = 0, uint16_t build = 0);

}  // namespace dntest
