// Validation of the help build actions, also on a host that has no
// Help & Manual options at all.

#include "PlugIns/HelpAndManualPackage/LWHM3Action.h"
#include "PlugIns/HelpAndManualPackage/LWHM4Action.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

TEST(HMValidate, MissingOptionsCountAsNoLocation) {
  TLWHM4Action action;
  EXPECT_EQ(action.CompilerLocation(), "");
  TValidationErrors errors;
  EXPECT_FALSE(action.Validate(errors));
  ASSERT_EQ(errors.entries.size(), 2u);
  EXPECT_EQ(errors.entries[0].name, "Help & Manual Options");
  EXPECT_EQ(errors.entries[0].message, "Path to HelpMan.exe not defined");
  EXPECT_EQ(errors.entries[1].name, "Project File");
  EXPECT_EQ(errors.entries[1].message, "Project file has not been set");

  // Run without options, it fails with its line instead of raising.
  action.ProjectFile = "/nowhere/Guide.hmxz";
  EXPECT_FALSE(action.Execute());
}

TEST(HMValidate, NewActionsAndTheirDescription) {
  THM3Action version3;
  TLWHM4Action hm4;
  EXPECT_EQ(version3.HMVersion, lw::hm3);
  EXPECT_EQ(hm4.HMVersion, lw::hm4);
  hm4.ProjectFile = "%Dir%\\Guide.hmxz";
  EXPECT_EQ(hm4.GetFormattedDescription(), "Help and Manual 4+ [ %Dir%\\Guide.hmxz ]");
  EXPECT_EQ(THM3Action::ClassInfo().PersistenceId(), "action.helpandmanual.3");
  EXPECT_EQ(TLWHM4Action::ClassInfo().PersistenceId(), "action.helpandmanual.4");
}

}  // namespace
