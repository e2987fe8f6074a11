// What the package registers for the AssemblyInfo actions and the COM
// reference fix: their actions always, the reader's script methods, and
// their pages in tab order only in the designer.
#include "Host/Pages.h"
#include "Host/Registration.h"
#include "PlugIns/DotNetFrameWork/LWCorvaneAssemblyInfo.h"
#include "PlugIns/DotNetFrameWork/LWDotNetReg.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Looks an action up by its persistence id and builds each of its pages to read the page name, in
// registration order. An unknown id gives the single entry "<not registered>" instead of an empty
// list, so a missing action cannot pass for an action without pages.
std::vector<std::string> PageNames(const char* persistenceId) {
  const TActionRegistration* action = TRegistrations::Instance().FindAction(persistenceId);
  if (!action) return {"<not registered>"};
  std::vector<std::string> names;
  for (const auto& factory : TRegistrations::Instance().PagesFor(*action->actionClass))
    names.push_back(factory()->PageName());
  return names;
}

class InProcessActionsRegistrationTest : public ::testing::Test {
 protected:
  // Starts from an empty registry each time, which lets one test register twice, first without and
  // then with the designer.
  void Register(bool designTime) {
    TRegistrations::Instance().Clear();
    TPackageLoadContext context(designTime);
    LWRegister(context);
  }
  void TearDown() override { TRegistrations::Instance().Clear(); }
};

// Runs the package through both modes in turn: actions and script methods are checked after the
// first registration, page names after the second.
TEST_F(InProcessActionsRegistrationTest, ActionsAndScriptMethodsWithoutTheDesignerPagesWithIt) {
  Register(false);
  const auto& r = TRegistrations::Instance();
  for (auto [id, category] : {std::pair{"action.assemblyinfo.update", "Compilers"},
                              std::pair{"action.propertyset.loadfrom.assemblyinfo", "Property Sets"},
                              std::pair{"action.dotnet.comreference.fix", ".Net Tools"}}) {
    const TActionRegistration* action = r.FindAction(id);
    // Stops the test for a missing action, because the next lines and the two icon checks after
    // the loop dereference the result of FindAction.
    ASSERT_NE(action, nullptr) << id;
    EXPECT_EQ(action->category, category);
    EXPECT_TRUE(PageNames(id).empty()) << id;
  }
  EXPECT_EQ(r.FindAction("action.assemblyinfo.update")->imageName, "ASSEMBLYUPATER");
  EXPECT_EQ(r.FindAction("action.dotnet.comreference.fix")->imageName, "ASSEMBLYUPATER");
  std::vector<std::string> readerMethods;
  // Keeps only methods bound to this reader class, matched by the address of its class info, and
  // only those with an object function set; methods of other classes do not disturb the
  // comparison.
  for (const auto& m : r.methods)
    if (m.actionClass == &TCorvaneAssemblyInfo::ClassInfo() && m.objectFunction) readerMethods.push_back(m.method);
  EXPECT_EQ(readerMethods, (std::vector<std::string>{"AddEntry", "RemoveEntry"}));

  // Empties and refills the registry that r refers to, so pointers obtained from the first
  // registration must not be used past this point.
  Register(true);
  EXPECT_EQ(PageNames("action.assemblyinfo.update"), (std::vector<std::string>{"Options", "Attributes"}));
  EXPECT_EQ(PageNames("action.propertyset.loadfrom.assemblyinfo"),
            (std::vector<std::string>{"PropertySet from AssemblyInfo"}));
  EXPECT_EQ(PageNames("action.dotnet.comreference.fix"), (std::vector<std::string>{"Options"}));
}

}  // namespace
