// What LWRegister registers at run time and in the designer.

#include "PlugIns/FileAndMiscPackage/LWFileIcons.h"
#include "PlugIns/FileAndMiscPackage/LWFileRegTables.h"

#include "Host/Registration.h"

#include <gtest/gtest.h>

// Calls the package's entry point as a host would and checks what it leaves in the shared
// TRegistrations instance. At run time that is actions, constants and icons; at design time
// property pages and property editors are registered too. The order of the entries is part of what
// is checked, and it differs between the tables. Register empties the shared instance before each
// load and TearDown empties it again, so no test sees entries of another.
extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace {

using lw::TRegistrations;

class RegistrationTest : public ::testing::Test {
 protected:
  void Register(bool designTime) {
    // The instance outlives each test, and without this the entries of an earlier load would be
    // counted again.
    TRegistrations::Instance().Clear();
    lw::TPackageLoadContext context(designTime);
    LWRegister(context);
  }
  void TearDown() override { TRegistrations::Instance().Clear(); }

  static std::vector<std::string> ActionClasses() {
    std::vector<std::string> names;
    for (const auto& a : TRegistrations::Instance().actions) names.push_back(a.actionClass->ClassName());
    return names;
  }
};

TEST_F(RegistrationTest, RunTimeRegistersActionsInTableOrderWithConstantsButNoPagesOrEditors) {
  Register(false);
  EXPECT_EQ(ActionClasses(), (std::vector<std::string>{"TDeleteFilesAction", "TCopyFilesAction", "TMoveFilesAction",
                                                       "TLWGetFileSizeAction", "TLWTextFindAction"}));
  const auto& regs = TRegistrations::Instance();
  // Index 1 is the copy action and index 4 the text search, by the order checked just above.
  EXPECT_EQ(regs.actions[1].category, "Files & Directories");
  EXPECT_EQ(regs.actions[1].imageName, "HCOPYFILES");
  EXPECT_EQ(regs.actions[4].category, "Misc");
  EXPECT_TRUE(regs.pages.empty());
  EXPECT_TRUE(regs.editors.empty());
  std::vector<std::string> constants;
  for (const auto& c : regs.constants) constants.push_back(c.name);
  EXPECT_EQ(constants, (std::vector<std::string>{"rtInteger", "rtString", "rtDWord", "rtBoolean", "rtExpandString",
                                                 "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                 "HKEY_USERS", "HKEY_CURRENT_CONFIG", "lsCRLF", "lsTab",
                                                 "lsCharacter"}));
  // Index 9 is HKEY_CURRENT_CONFIG, the last of the five root keys. The value is held as a
  // positive 64-bit number; a sign-extended 32-bit one would be negative and fail here.
  EXPECT_EQ(regs.constants[9].value, 0x80000005LL);
  EXPECT_TRUE(regs.enums.empty());
  EXPECT_TRUE(regs.globals.empty());
}

TEST_F(RegistrationTest, DesignTimeAddsEditorsAndPagesInTheirTablesOrder) {
  Register(true);
  const auto& regs = TRegistrations::Instance();
  std::vector<std::string> pageOwners;
  for (const auto& p : regs.pages) pageOwners.push_back(p.actionClass->ClassName());
  // Pages follow a table of their own, where move stands before copy. The actions and the editors
  // have copy before move.
  EXPECT_EQ(pageOwners, (std::vector<std::string>{"TDeleteFilesAction", "TMoveFilesAction", "TCopyFilesAction",
                                                  "TLWGetFileSizeAction", "TLWTextFindAction"}));
  // The last entry is the text search, which brings three pages.
  EXPECT_EQ(regs.pages.back().pages.size(), 3u);
  std::vector<std::string> editors;
  for (const auto& e : regs.editors) editors.push_back(e.ownerClass->ClassName() + "." + e.propertyName);
  EXPECT_EQ(editors, (std::vector<std::string>{"TDeleteFilesAction.FileSpec", "TCopyFilesAction.FileSpec",
                                               "TCopyFilesAction.Target", "TMoveFilesAction.FileSpec",
                                               "TMoveFilesAction.Target"}));
}

TEST_F(RegistrationTest, RowWiredToAnotherClassIsRefused) {
  // The row names the copy class but points to the move class. Registration compares the two and
  // throws instead of registering an action under the wrong name.
  const lw::TActionStep wrong[] = {
      lw::ActionRow("Misc", "TCopyFilesAction", &lw::TMoveFilesActionClass, "HMOVEFILES")};
  lw::TPackageLoadContext context(false);
  EXPECT_THROW(lw::RegisterActionSteps(context, false, wrong), std::logic_error);
}

TEST_F(RegistrationTest, EveryIconOfTheTablesIsA16PixelPngFoundWithoutRegardToCase) {
  Register(false);
  const auto& regs = TRegistrations::Instance();
  // Equal counts show that no name in the icon list was dropped. The loop then looks up the icons
  // the action rows ask for.
  EXPECT_EQ(regs.icons.size(), lw::LWFileIconNames().size());
  for (const lw::TActionStep& step : lw::LWFileActionSteps()) {
    if (step.kind != lw::TActionStepKind::Action) continue;
    std::string lower = step.icon;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string* png = regs.FindIcon(lower);
    ASSERT_NE(png, nullptr) << step.icon;
    // A PNG signature takes 8 bytes and the IHDR chunk 25, so more than 33 means something follows
    // the header and the substr calls below stay in range.
    ASSERT_GT(png->size(), 33u);
    EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png->substr(12, 4), "IHDR");
    // Bytes 16 to 23 hold width and height as big-endian 32-bit numbers, here 16 and 16. The
    // explicit length 8 is needed because the string would otherwise end at the first zero byte.
    EXPECT_EQ(png->substr(16, 8), std::string("\0\0\0\x10\0\0\0\x10", 8));
  }
}

}  // namespace
