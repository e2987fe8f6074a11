// Test fixtures whose settings live in a temporary folder of their own, so a
// test neither reads nor changes the user's Options.ini or registry files.
#pragma once

#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lwtest {

// The settings folder is dir_, or the folder of the given name inside it
// (tests that run lwrun keep their project files beside it), and the
// registry's .reg files are read from and written to its "registry"
// folder; both are put back after the test. Derived fixtures call SetUp
// first and TearDown last.
class SettingsSandboxTest : public ::testing::Test {
 protected:
  explicit SettingsSandboxTest(std::string settingsFolderName = "");
  void SetUp() override;
  void TearDown() override;

  // The settings folder the test runs with.
  const std::string& SettingsDir() const { return settingsDir_; }

  TempDir dir_;

 private:
  std::string settingsDir_;
  std::string previousFolder_;
};

// For designer tests as well: the registrations packages made and the dialog
// answers queued are cleared before the test and again after it, so no test
// sees another's pages or answers.
class DesignerSandboxTest : public SettingsSandboxTest {
 protected:
  explicit DesignerSandboxTest(std::string settingsFolderName = "")
      : SettingsSandboxTest(std::move(settingsFolderName)) {}
  void SetUp() override;
  void TearDown() override;
};

}  // namespace lwtest
