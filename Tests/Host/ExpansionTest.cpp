/*
 * Checks how an action replaces references in a text, and how the variable store behind it types,
 * hides and finds values. An action takes a name from its own macros or from the variables of the
 * current host, which the fixture installs and fills before each test. A failure is raised as
 * EFailAction, ignored with the text left as it was, or written to the host's log under a caption.
 * The last test works on a store of its own, without a host.
 */
#include "Host/Action.h"
#include "Host/Host.h"
#include "Host/Variables.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

class MacroAction : public TLWAction {
 public:
  bool ExpandActionMacro(const std::string& name, std::string& value) override {
    // Returning false hands the name back to the variable look-up, which is how $(Name) still
    // finds the host's variable.
    if (name != "OwnMacro") return false;
    value = "from-action";
    return true;
  }
};

class ExpansionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The action is never given a host of its own, so its look-ups and error reports depend on the
    // current one.
    SetCurrentHost(&host_);
    host_.Variables().Define("Name", TVariableType::String, "World");
    host_.Variables().Define("Dir", TVariableType::String, "C:\\Program Files");
    host_.Variables().Define("Count", TVariableType::Integer, "3");
  }
  // The host is a member of the fixture, so the global pointer must be cleared before it is
  // destroyed.
  void TearDown() override { SetCurrentHost(nullptr); }
  THost host_;
  MacroAction action_;
};

TEST_F(ExpansionTest, ReferencesAndEscapes) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A doubled sign stands for one literal sign: 100%% gives 100%, and $$(Name) gives $(Name) with
  // the rest left as plain text. A dollar sign with no parenthesis after it is plain text too.
  const Case cases[] = {
      {"Hello %Name%", "Hello World"},
      {"%name% in any case", "World in any case"},
      {"100%% sure", "100% sure"},
      {"$(Name)", "World"},
      {"$(OwnMacro)", "from-action"},
      {"$$(Name)", "$(Name)"},
      {"\"%Dir%\\bin\"", "\"C:\\Program Files\\bin\""},
      {"%Count%+%Count%", "3+3"},
      {"no references", "no references"},
      {"", ""},
      {"cost: $5", "cost: $5"},
  };
  for (const auto& c : cases) EXPECT_EQ(action_.ExpandExpression(c.text, true), c.expected) << c.text;
}

TEST_F(ExpansionTest, FailuresRaiseOrReportUnderTheCaption) {
  EXPECT_THROW(action_.ExpandExpression("%Missing%", true), EFailAction);
  // A percent sign opens a reference, so one without a partner is an error, unlike the lone dollar
  // sign in the cases above.
  EXPECT_THROW(action_.ExpandExpression("50% done", true), EFailAction);
  EXPECT_THROW(action_.ExpandExpression("$(Open", true), EFailAction);
  // With false as the second argument the error is swallowed and the text comes back unexpanded.
  EXPECT_EQ(action_.ExpandExpression("%Missing%", false), "%Missing%");

  std::string out;
  EXPECT_FALSE(action_.TryExpandExpression("File Name", "%Missing%", out, true));
  auto errors = host_.MemoryLog().Messages(stError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("File Name"), std::string::npos);
  EXPECT_NE(errors[0].find("Missing"), std::string::npos);

  EXPECT_TRUE(action_.TryExpandExpression("Optional", "", out, false));
  // The last argument makes a value required: the same empty text passes with false and fails with
  // true.
  EXPECT_FALSE(action_.TryExpandExpression("Required", "", out, true));
}

// An action with a secret: "Password" is not stored, "Cookie" holds the
// same value and is stored encrypted.
class SecretAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info =
        DefineClass<SecretAction>("SecretAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<SecretAction>& c) {
          c.String("Password", &SecretAction::password).stored = false;
          c.String("Cookie", &SecretAction::password).encrypted = true;
          c.String("PassPhrase", &SecretAction::phrase).encrypted = true;
          c.String("Folder", &SecretAction::folder);
        });
    return info;
  }
  // Without this override the action would describe itself with the base class's properties, and
  // the encrypted flags would not be seen.
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string password, phrase, folder;
};

TEST_F(ExpansionTest, AFailedSecretIsReportedByItsCaptionAlone) {
  SecretAction action;
  // The texts are parsed like any other, so the first holds a reference to an undefined Hidden7.
  // The usual message would quote that name and with it a part of the password. The folder is no
  // secret and shows the full message for comparison.
  action.password = "ab%Hidden7%cd";
  action.phrase = "50% of %Open";
  action.folder = "%Missing%";
  std::string out;
  // Found by its value (the caption names the unencrypted twin) and by its caption.
  EXPECT_FALSE(action.TryExpandExpression("Password", action.password, out, false));
  EXPECT_FALSE(action.TryExpandExpression("passphrase", action.phrase, out, true));
  EXPECT_FALSE(action.TryExpandExpression("Folder", action.folder, out, false));
  EXPECT_EQ(host_.MemoryLog().Messages(stError),
            (std::vector<std::string>{"Error expanding Password", "Error expanding passphrase",
                                      "Error expanding Folder : Variable Missing is not defined"}));
  try {
    // There is no caption here, so the property is found by its value, and the encrypted Cookie is
    // the one named.
    action.ExpandExpression(action.password, true);
    FAIL() << "no error";
  } catch (const EFailAction& e) {
    EXPECT_STREQ(e.what(), "Error expanding Cookie");
  }
}

TEST_F(ExpansionTest, IgnoreOptionsLeaveReferencesAlone) {
  TExpandOptions noPercent;
  noPercent.ignorePercent = true;
  EXPECT_EQ(action_.ExpandExpression("%Name% $(Name)", true, noPercent), "%Name% World");
  TExpandOptions noDollar;
  noDollar.ignoreDollar = true;
  EXPECT_EQ(action_.ExpandExpression("%Name% $(Name)", true, noDollar), "World $(Name)");
}

TEST(VariableStore, TypesAreCheckedAndNamespacesSearchedInOrder) {
  TVariableStore vars;
  vars.Define("Count", TVariableType::Integer, "1");
  vars.Define("Flag", TVariableType::Boolean, "False");
  std::string error;
  // A refused value leaves the variable as it was, and the error names the expected type.
  EXPECT_FALSE(vars.Set("Count", "abc", &error));
  EXPECT_NE(error.find("Integer"), std::string::npos);
  EXPECT_TRUE(vars.Set("count", "42"));
  EXPECT_EQ(vars.Find("COUNT")->value, "42");
  EXPECT_TRUE(vars.Set("Flag", "true"));
  // Booleans are stored in one spelling: true goes in and True comes out.
  EXPECT_EQ(vars.Find("Flag")->value, "True");

  vars.DefineSystem("DOSCMD", "/bin/sh", "command interpreter");
  EXPECT_FALSE(vars.Set("DOSCMD", "x", &error));
  EXPECT_EQ(vars.Find("DOSCMD")->value, "/bin/sh");

  // A local hides the variable of the same name, even with another type, and does not overwrite
  // it: after ClearLocals the 42 is back.
  vars.DefineLocal("Count", TVariableType::String, "local");
  EXPECT_EQ(vars.Find("Count")->value, "local");
  EXPECT_EQ(vars.Find("Local.Count")->value, "local");
  vars.ClearLocals();
  EXPECT_EQ(vars.Find("Count")->value, "42");

  ::setenv("LW_TEST_ENV_VALUE", "from-env", 1);
  // The environment variable was set after the store was made, so the environment is consulted at
  // the look-up.
  EXPECT_EQ(vars.Find("LW_TEST_ENV_VALUE")->value, "from-env");
  EXPECT_FALSE(vars.IsDefined("LW_TEST_NOT_THERE"));

  // Setting an unknown name creates it and puts it last among the updatable ones.
  EXPECT_TRUE(vars.Set("NewOne", "x"));
  EXPECT_EQ(vars.UpdatableNames().back(), "NewOne");
}

}  // namespace
}  // namespace lw
