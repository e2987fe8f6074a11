// What the package registers, with and without the designer, and its
// compiler settings pages.

#include "PlugIns/JavaPackage/JavaFixture.h"

#include "PlugIns/JavaPackage/LWCompilerSettingsPages.h"
#include "PlugIns/JavaPackage/LWJavaPages.h"

namespace {

using namespace lw;
using javatest::JavaPackageTest;

// Checks what the package puts into the shared TRegistrations instance when the fixture runs
// without the designer, then passes a Jikes settings object through its page directly, with no
// container around it. Actions, options and script methods are compared by position, so their
// registration order is part of what must stay the same.
TEST_F(JavaPackageTest, WithoutTheDesignerActionsOptionsAndScriptMethodsAreRegisteredAndNoPage) {
  const auto& r = TRegistrations::Instance();
  ASSERT_EQ(r.actions.size(), 2u);
  EXPECT_EQ(r.actions[0].actionClass->PersistenceId(), "action.java.compile");
  EXPECT_EQ(r.actions[0].category, "Compilers");
  EXPECT_EQ(r.actions[1].actionClass->PersistenceId(), "action.ant.execute");
  EXPECT_EQ(r.actions[1].imageName, "ANTICON");
  ASSERT_EQ(r.options.size(), 2u);
  EXPECT_EQ(r.options[0].object->GetOptionKey(), "JDK");
  EXPECT_EQ(r.options[1].object->GetOptionKey(), "ant");
  std::vector<std::string> methods;
  for (const auto& m : r.methods) methods.push_back(m.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"GetJDKVar", "GetJDKByName", "GetDefaultJDK", "GetJDKByIndex"}));
  EXPECT_TRUE(r.pages.empty());
  EXPECT_NE(r.FindIcon("JAVAICON"), nullptr);
  EXPECT_NE(TSerializationRegistry::FindById("java.compilersettings.jikes"), nullptr);
}

TEST_F(JavaPackageTest, JikesPageReadsAndWritesItsSettingsOneToOne) {
  TLWJikesSettingFrame page;
  TLWJikesCompilerSettings settings;
  settings.Pedantic = true;
  settings.KeyWordMap = "kw";
  page.ReadSettings(settings);
  EXPECT_TRUE(page.Find<TCheckBox>("chkPedantic").Checked());
  // Pedantic was read as true, so this click clears it, while the next one sets a box that started
  // off.
  page.Find<TCheckBox>("chkPedantic").UserClick();
  page.Find<TCheckBox>("chkNoLineNumbers").UserClick();
  page.Find<TEdit>("edtDependencyReport").UserType("deps.txt");
  page.WriteSettings(settings);
  EXPECT_FALSE(settings.Pedantic);
  EXPECT_TRUE(settings.NoLineNumberTable);
  // The command line confirms the result. The untouched key word map still appears as +Kkw, the
  // typed report file follows +DR=, and the text begins with a space.
  EXPECT_EQ(settings.GetCommandLine(), " -O +DR=deps.txt +Kkw");
}

}  // namespace
