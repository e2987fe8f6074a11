/*
 * Redirects the process-wide settings and registry folders to a temporary folder for one test.
 */
#include "Support/SettingsSandbox.h"

#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/Registry.h"
#include "Platform/UI/Dialogs.h"

namespace lwtest {

SettingsSandboxTest::SettingsSandboxTest(std::string settingsFolderName)
    : settingsDir_(settingsFolderName.empty() ? dir_.Path() : dir_ / settingsFolderName) {}

void SettingsSandboxTest::SetUp() {
  // Must be read before the next line replaces it.
  previousFolder_ = lw::SettingsFolder();
  lw::SetSettingsFolder(settingsDir_);
  lw::RegistryStore::SetFolder(settingsDir_ + "/registry");
}

void SettingsSandboxTest::TearDown() {
  lw::RegistryStore::SetFolder("");
  lw::SetSettingsFolder(previousFolder_);
}

void DesignerSandboxTest::SetUp() {
  SettingsSandboxTest::SetUp();
  lw::TRegistrations::Instance().Clear();
  lw::UIDialogs().Reset();
}

// Undoes SetUp in reverse, clearing shared state while the sandbox folders are still set.
void DesignerSandboxTest::TearDown() {
  lw::UIDialogs().Reset();
  lw::TRegistrations::Instance().Clear();
  SettingsSandboxTest::TearDown();
}

}  // namespace lwtest
