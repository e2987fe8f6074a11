// What LWRegister registers at run time and in the designer.

#include "PlugIns/FileAndMiscPackage/LWCopyMove.h"
#include "PlugIns/FileAndMiscPackage/LWFileIcons.h"
#include "PlugIns/FileAndMiscPackage/LWFileRegTables.h"
#include "PlugIns/FileAndMiscPackage/LWTextFind.h"

#include "Host/Registration.h"

#include <gtest/gtest.h>

#include <algorithm>

// Declared by hand with C linkage, so the symbol carries no parameter types: if the package's
// definition changes its signature, the link still succeeds and this line has to be changed with
// it.
extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace {

using lw::TRegistrations;

// The registrations sit in one process-wide instance, so each test starts from a cleared one and
// leaves it cleared.
class RegistrationTest : public ::testing::Test {
 protected:
  // Clears before registering, since the tests compare whole lists and counts, which entries left
  // from an earlier registration would change.
  void Register(bool designTime) {
    TRegistrations::Instance().Clear();
    lw::TPackageLoadContext context(designTime);
    LWRegister(context);
  }
  void TearDown() override { TRegistrations::Instance().Clear(); }

  // Gives the names in registration order, read from the class objects themselves and not from the
  // table's text.
  static std::vector<std::string> ActionClasses() {
    std::vector<std::string> names;
    for (const auto& a : TRegistrations::Instance().actions) names.push_back(a.actionClass->ClassName());
    return names;
  }
};

// Names in `names` that are among `wanted`, in their order.
std::vector<std::string> Among(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
  // Repeated names are kept, so a class registered twice makes the result longer than the expected
  // list and fails the comparison.
  std::vector<std::string> kept;
  for (const auto& n : names)
    if (std::find(wanted.begin(), wanted.end(), n) != wanted.end()) kept.push_back(n);
  return kept;
}

TEST_F(RegistrationTest, RunTimeRegistersActionsInTableOrderWithConstantsButNoPagesOrEditors) {
  Register(false);
  // Every row whose class is in the package, in the table's order.
  std::vector<std::string> expected;
  // The expected names come from the row's text and the registered ones from the class, so a row
  // whose text and class disagree also shows up here.
  for (const lw::TActionStep& step : lw::LWFileActionSteps())
    if (step.kind == lw::TActionStepKind::Action && step.actionClass) expected.push_back(step.className);
  const std::vector<std::string> registered = ActionClasses();
  EXPECT_EQ(Among(registered, expected), expected);
  // The list above follows the table wherever it goes; this one is fixed, so reordering these rows
  // in the table itself is noticed.
  EXPECT_EQ(Among(registered, {"TDeleteFilesAction", "TCopyFilesAction", "TMoveFilesAction", "TLWGetFileSizeAction",
                               "TLWTextFindAction"}),
            (std::vector<std::string>{"TDeleteFilesAction", "TCopyFilesAction", "TMoveFilesAction",
                                      "TLWGetFileSizeAction", "TLWTextFindAction"}));
  const auto& regs = TRegistrations::Instance();
  const lw::TActionRegistration* copy = regs.FindAction("action.files.copy");
  // Stops the test on a failed lookup, because the next lines dereference the pointer.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->category, "Files & Directories");
  EXPECT_EQ(copy->imageName, "HCOPYFILES");
  EXPECT_EQ(regs.FindAction("action.text.findreplace")->category, "Misc");
  EXPECT_TRUE(regs.pages.empty());
  EXPECT_TRUE(regs.editors.empty());
  std::vector<std::string> constants;
  for (const auto& c : regs.constants) constants.push_back(c.name);
  // Compared whole, without Among, so an added, lost or moved constant fails. The order also fixes
  // the index used below.
  EXPECT_EQ(constants,
            (std::vector<std::string>{"rtInteger", "rtString", "rtDWord", "rtBoolean", "rtExpandString",
                                      "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                      "HKEY_CURRENT_CONFIG", "lsCRLF", "lsTab", "lsCharacter"}));
  // Index 9 is HKEY_CURRENT_CONFIG, the last of the ten names before lsCRLF. The expected value is
  // the positive 2147483653, so a sign-extended 32-bit value would not match.
  EXPECT_EQ(regs.constants[9].value, 0x80000005LL);
  EXPECT_TRUE(regs.enums.empty());
  EXPECT_TRUE(regs.globals.empty());
}

TEST_F(RegistrationTest, DesignTimeAddsEditorsAndPagesInTheirTablesOrder) {
  Register(true);
  const auto& regs = TRegistrations::Instance();
  std::vector<std::string> pageOwners;
  for (const auto& p : regs.pages) pageOwners.push_back(p.actionClass->ClassName());
  // Here the move action comes before the copy action, the reverse of the order in which the
  // actions register.
  EXPECT_EQ(Among(pageOwners, {"TDeleteFilesAction", "TMoveFilesAction", "TCopyFilesAction", "TLWGetFileSizeAction",
                               "TLWTextFindAction"}),
            (std::vector<std::string>{"TDeleteFilesAction", "TMoveFilesAction", "TCopyFilesAction",
                                      "TLWGetFileSizeAction", "TLWTextFindAction"}));
  // Just one page is listed under this class above, yet three are found for it, so the lookup also
  // gathers pages registered under other classes.
  EXPECT_EQ(TRegistrations::Instance().PagesFor(lw::TLWTextFindAction::ClassInfo()).size(), 3u);
  std::vector<std::string> editors;
  for (const auto& e : regs.editors) editors.push_back(e.ownerClass->ClassName() + "." + e.propertyName);
  const std::vector<std::string> mine = {"TDeleteFilesAction.FileSpec", "TCopyFilesAction.FileSpec",
                                         "TCopyFilesAction.Target", "TMoveFilesAction.FileSpec",
                                         "TMoveFilesAction.Target"};
  EXPECT_EQ(Among(editors, mine), mine);
}

TEST_F(RegistrationTest, RowWiredToAnotherClassIsRefused) {
  // The row's text says copy while its accessor yields the move class; the mismatch has to throw
  // instead of registering either one.
  const lw::TActionStep wrong[] = {
      lw::ActionRow("Misc", "TCopyFilesAction", &lw::TMoveFilesAction::ClassInfo, "HMOVEFILES")};
  lw::TPackageLoadContext context(false);
  EXPECT_THROW(lw::RegisterActionSteps(context, false, wrong), std::logic_error);
}

TEST_F(RegistrationTest, EveryIconOfTheTablesIsA16PixelPngFoundWithoutRegardToCase) {
  Register(false);
  const auto& regs = TRegistrations::Instance();
  EXPECT_EQ(regs.icons.size(), lw::LWFileIconNames().size());
  for (const lw::TActionStep& step : lw::LWFileActionSteps()) {
    if (step.kind != lw::TActionStepKind::Action) continue;
    // The tables spell icons in capitals, such as HCOPYFILES, so looking up the lowered name
    // proves that case is ignored. The cast to unsigned char is needed because tolower is
    // undefined for negative values.
    std::string lower = step.icon;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string* png = regs.FindIcon(lower);
    ASSERT_NE(png, nullptr) << step.icon;
    // The signature takes 8 bytes and the IHDR chunk 25, together 33; the check also keeps the
    // substr calls below within the data.
    ASSERT_GT(png->size(), 33u);
    EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png->substr(12, 4), "IHDR");
    // Width and height are big-endian 32-bit numbers, each 0x10 = 16. The explicit length 8 is
    // needed because the literal starts with a zero byte.
    EXPECT_EQ(png->substr(16, 8), std::string("\0\0\0\x10\0\0\0\x10", 8));
  }
}

}  // namespace
