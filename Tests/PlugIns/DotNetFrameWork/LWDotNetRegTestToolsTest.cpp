// What the NUnit, NAnt, NDoc and FxCop rows of the .NET package register
// outside the designer: the four actions under their categories and icons,
// their four options objects and NDoc's version enumeration.

#include "PlugIns/DotNetFrameWork/TestToolsFixture.h"

#include <map>

namespace {

using namespace lw;

TEST(TestToolsRegistrationTest, ActionsOptionsAndTheNDocEnumerationWithoutTheDesigner) {
  TRegistrations::Instance().Clear();
  TPackageLoadContext context(false);
  LWRegister(context);
  const auto& r = TRegistrations::Instance();

  std::map<std::string, std::pair<std::string, std::string>> actions;
  for (const auto& action : r.actions)
    actions[action.actionClass->PersistenceId()] = {action.category, action.imageName};
  EXPECT_EQ(actions["action.nunit.execute"], (std::pair<std::string, std::string>{"Unit Testing", "NUNIT"}));
  EXPECT_EQ(actions["action.nant.execute"], (std::pair<std::string, std::string>{"Build Tools", "NANTICON"}));
  EXPECT_EQ(actions["action.ndoc.execute"], (std::pair<std::string, std::string>{"Help Compilers", "NDOCICON"}));
  EXPECT_EQ(actions["action.fxcop"], (std::pair<std::string, std::string>{".Net Tools", "FXCOPICON"}));

  std::map<std::string, std::string> options;
  for (const auto& entry : r.options) options[entry.object->GetOptionKey()] = entry.imageName;
  EXPECT_EQ(options["NUnit"], "NUnit");
  EXPECT_EQ(options["NAnt"], "NANTICON");
  EXPECT_EQ(options["NDoc"], "NDOCICON");
  EXPECT_EQ(options["FxCop"], "FXCOPICON");

  bool ndocVersion = false;
  for (const auto& e : r.enums)
    if (e.typeName == "TNDocVersion") {
      ndocVersion = true;
      EXPECT_EQ(e.members, (std::vector<std::pair<std::string, int64_t>>{{"NDoc12", 0}, {"NDoc13", 1}}));
    }
  EXPECT_TRUE(ndocVersion);
  EXPECT_TRUE(r.pages.empty());
  TRegistrations::Instance().Clear();
}

}  // namespace
