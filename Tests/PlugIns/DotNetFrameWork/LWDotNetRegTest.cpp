// What the .NET package registers with and without the designer.

#include "Host/Pages.h"
#include "Host/Registration.h"
#include "PlugIns/DotNetFrameWork/LWDotNetReg.h"
#include "Support/PackageRegistration.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using namespace lw;

// Keeps the registration in an optional member, so each test chooses the mode itself and the
// package lives until TearDown.
class DotNetRegistrationTest : public ::testing::Test {
 protected:
  // Calling emplace on a filled optional destroys the held registration before building the next
  // one.
  void Register(bool designTime) { package_.emplace(designTime); }
  // Ends the registration after the test body, even when an assertion left it early.
  void TearDown() override { package_.reset(); }

  std::optional<lwtest::TPackageRegistration> package_;
};

// Covers the three places a page or editor can appear: the page list, the editor list and the
// pages inside each options entry.
TEST_F(DotNetRegistrationTest, WithoutTheDesignerNoPageOrEditorIsRegistered) {
  Register(false);
  const auto& r = TRegistrations::Instance();
  EXPECT_TRUE(r.pages.empty());
  EXPECT_TRUE(r.editors.empty());
  for (const auto& options : r.options) EXPECT_TRUE(options.pages.empty()) << options.object->GetName();
}

// Spot-checks names and values at chosen positions, so inserting or reordering a member of these
// enumerations shows up here.
TEST_F(DotNetRegistrationTest, TheCompilerAndMSBuildEnumerationsAreRegisteredWithTheirValueNames) {
  Register(false);
  const auto& r = TRegistrations::Instance();
  std::map<std::string, std::vector<std::pair<std::string, int64_t>>> enums;
  // Indexes the members by type name, so the checks do not depend on the order in which the
  // enumerations were registered.
  for (const auto& e : r.enums) enums[e.typeName] = e.members;
  // Asserted first because operator[] on a map would create an empty vector for an unknown name,
  // and front() and back() need at least one member.
  ASSERT_EQ(enums.count("TMSBuildVersion"), 1u);
  EXPECT_EQ(enums["TMSBuildVersion"].front(), (std::pair<std::string, int64_t>{"v2", 0}));
  EXPECT_EQ(enums["TMSBuildVersion"].back(), (std::pair<std::string, int64_t>{"vUnknown", 10}));
  EXPECT_EQ(enums["TDotNetTarget"][3].first, "WindowsExe");
  EXPECT_EQ(enums["TDotNetWarningLevels"].size(), 5u);
  EXPECT_EQ(enums["TDotNetDebugOptions"][2].first, "DebugPDBOnly");
}

// Uses the designer registration and resolves the image name of every action and options entry to
// an actual icon.
TEST_F(DotNetRegistrationTest, EveryRegisteredImageNameHasAnIcon) {
  Register(true);
  const auto& r = TRegistrations::Instance();
  for (const auto& action : r.actions)
    EXPECT_NE(r.FindIcon(action.imageName), nullptr) << action.actionClass->ClassName();
  for (const auto& options : r.options) EXPECT_NE(r.FindIcon(options.imageName), nullptr) << options.object->GetName();
  // Mixed-case names of the table find their capitalised images.
  for (const char* name : {"DotfuscatorICON", "DemeanorICON", "XenoCodeICON", "NUnit", "CSPROJ", "SN"})
    EXPECT_NE(r.FindIcon(name), nullptr) << name;
}

// Looks the action up by persistence id, then builds its pages to compare their names in order.
TEST_F(DotNetRegistrationTest, MSBuildIsABuildToolWithItsTwoPagesInTheDesigner) {
  Register(true);
  const auto& r = TRegistrations::Instance();
  const TActionRegistration* msbuild = r.FindAction("action.msbuild.execute");
  // The lines below dereference the pointer, so the test has to end here if the action is missing.
  ASSERT_NE(msbuild, nullptr);
  EXPECT_EQ(msbuild->category, "Build Tools");
  EXPECT_EQ(msbuild->imageName, "MSBUILDICON");
  std::vector<std::string> names;
  for (const auto& page : r.PagesFor(*msbuild->actionClass)) names.push_back(page()->PageName());
  EXPECT_EQ(names, (std::vector<std::string>{"MS Build", "Project Properties"}));
}

}  // namespace
