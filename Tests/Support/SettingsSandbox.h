// Test fixtures whose settings live in a temporary folder of their own, so a
// test neither reads nor changes the user's Options.ini or registry files.
#pragma once

#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace lwtest {

// The settings folder is dir_ and the registry's .reg files are read from
// and written to dir_/registry; both are put back after the test. Derived
// fixtures call SetUp first and TearDown last.
class SettingsSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TempDir dir_;

 private:
  std::string previousFolder_;
};

// For designer tests as well: the registrations packages made and the dialog
// answers queued are cleared before the test and again after it, so no test
// sees another's pages or answers.
class DesignerSandboxTest : public SettingsSandboxTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace lwtest
