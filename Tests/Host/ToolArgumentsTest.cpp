/*
 * Checks how rows describing a tool's arguments turn into a command line. Each row names a switch,
 * a caption and the rules for its value; the helpers expand project variables in the value, then
 * add arguments to a builder or log an error under the caption and return false. The tests compare
 * the builder's two views: the command text, which is quoted and hides passwords, and the raw
 * arguments as the tool receives them. Lists, choices, flags, numbers and whole tables of rows
 * build on the same idea.
 */
#include "Host/ToolArguments.h"

#include "Host/Host.h"
#include "Host/Variables.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Plain string members that the table test reaches through member pointers, standing for an
// action's properties.
class ToolAction : public TLWAction {
 public:
  std::string Input, Output, Secret;
};

class ToolArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The action is not given a host of its own, so its variables and log entries go through the
    // current one. TearDown clears it because host_ dies with the fixture.
    SetCurrentHost(&host_);
    // The space in the path is deliberate: it forces quoting wherever the value is used.
    host_.Variables().Define("Dir", TVariableType::String, "C:\\My Files");
    // Defined but empty, in contrast to Missing, which is not defined at all. The first expands to
    // nothing, the second makes expansion fail.
    host_.Variables().Define("Nothing", TVariableType::String, "");
  }
  void TearDown() override { SetCurrentHost(nullptr); }
  std::vector<std::string> Errors() { return host_.MemoryLog().Messages(stError); }

  THost host_;
  ToolAction action_;
  TCommandLine builder_;
};

TEST_F(ToolArgumentsTest, OptionalRowsLeaveOutEmptyValuesRequiredRowsFailOnThem) {
  struct Case {
    TArgumentUse use;
    const char* text;
    bool ok;
    const char* commandText;
  };
  // Emptiness is judged after expansion, so "%Nothing%" behaves like "" in both modes. An optional
  // row then drops its switch as well, while a required row fails.
  const Case cases[] = {
      {TArgumentUse::Optional, "", true, ""},
      {TArgumentUse::Optional, "%Nothing%", true, ""},
      {TArgumentUse::Optional, "%Dir%\\x", true, "-in \"C:\\My Files\\x\""},
      {TArgumentUse::Required, "%Dir%", true, "-in \"C:\\My Files\""},
      {TArgumentUse::Required, "", false, ""},
      {TArgumentUse::Required, "%Nothing%", false, ""},
  };
  for (const Case& c : cases) {
    TCommandLine builder;
    EXPECT_EQ(AddToolArgument(action_, builder, {"-in", "Input File", c.use, kArgPath}, c.text), c.ok) << c.text;
    EXPECT_EQ(builder.GetCommandText(), c.commandText) << c.text;
    if (!c.ok) {
      ASSERT_FALSE(Errors().empty());
      // The log collects errors over all cases, so only the latest entry belongs to this one.
      EXPECT_EQ(Errors().back(), "Input File is empty");
    }
  }
}

TEST_F(ToolArgumentsTest, ARowKeptWhenEmptyPassesItsSwitchWithTheEmptyValue) {
  for (const char* text : {"", "%Nothing%"}) {
    TCommandLine builder;
    EXPECT_TRUE(AddToolArgument(action_, builder, {"-in", "Input File", TArgumentUse::KeptWhenEmpty, kArgPath}, text));
    // Compared as arguments because the empty string has to be a separate entry after the switch.
    EXPECT_EQ(builder.GetArguments(), (std::vector<std::string>{"-in", ""})) << text;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ToolArgumentsTest, ARowWithTheSwitchInTheValueQuotesThemAsAWhole) {
  // With SwitchInValue the switch and the value form one argument, so the opening quote stands
  // before /r: and not between the two. The row is optional by default, which is why the empty
  // third value below adds nothing.
  const TToolArgument row{.Switch = "/r:", .Caption = "Reference", .Kind = kArgPath, .SwitchInValue = true};
  EXPECT_TRUE(AddToolArgument(action_, builder_, row, "%Dir%\\x.dll"));
  EXPECT_TRUE(AddToolArgument(action_, builder_, row, "plain.dll"));
  EXPECT_TRUE(AddToolArgument(action_, builder_, row, "%Nothing%"));
  EXPECT_EQ(builder_.GetCommandText(), "\"/r:C:\\My Files\\x.dll\" /r:plain.dll");
  EXPECT_EQ(builder_.GetArguments(), (std::vector<std::string>{"/r:C:\\My Files\\x.dll", "/r:plain.dll"}));
}

TEST_F(ToolArgumentsTest, ARowReportingTheReasonAloneLogsTheExpandersOwnLine) {
  std::string reason;
  try {
    // Expanding the same text directly captures the expander's own message, so the test does not
    // depend on its wording.
    action_.ExpandExpression("%Missing%", true);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  // Makes sure that the expansion really threw; otherwise the comparison below would have no
  // reason to check.
  ASSERT_FALSE(reason.empty());
  const TToolArgument row{"-out",   "Output File", TArgumentUse::Optional,
                          kArgPath, false,         TExpansionReport::ReasonAlone};
  EXPECT_FALSE(AddToolArgument(action_, builder_, row, "%Missing%"));
  // The logged line is the reason itself, without the "Error expanding Output File" prefix of an
  // ordinary row.
  EXPECT_EQ(Errors(), (std::vector<std::string>{reason}));
  EXPECT_TRUE(builder_.GetArgumentList().empty());
}

TEST_F(ToolArgumentsTest, AFailedExpansionIsReportedUnderTheCaptionAndAddsNothing) {
  EXPECT_FALSE(AddToolArgument(action_, builder_, {"-out", "Output File"}, "%Missing%"));
  ASSERT_EQ(Errors().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // reason that follows is left open.
  EXPECT_EQ(Errors()[0].rfind("Error expanding Output File", 0), 0u) << Errors()[0];
  EXPECT_TRUE(builder_.GetArgumentList().empty());
}

TEST_F(ToolArgumentsTest, PasswordRowsKeepTheValueOutOfTheLoggedText) {
  // The final true marks the value as a password, which affects the text but not the arguments.
  ASSERT_TRUE(AddToolArgument(action_, builder_, {"--password", "Password", TArgumentUse::Optional, kArgValue, true},
                              "s3cret"));
  EXPECT_EQ(builder_.GetCommandText(), "--password [suppressed]");
  EXPECT_EQ(builder_.GetArguments(), (std::vector<std::string>{"--password", "s3cret"}));
}

TEST_F(ToolArgumentsTest, AFailedPasswordExpansionNamesTheCaptionAlone) {
  // The action stores nothing encrypted, so only the row knows the value is
  // a secret; the expander's reason would quote it.
  EXPECT_FALSE(
      AddToolArgument(action_, builder_, PasswordArgument("-Password", "Certificate password"), "pw-%Missing%-tail"));
  // Compared in full, not by prefix, so any reason appended to the caption would fail the test.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Error expanding Certificate password"}));
  EXPECT_TRUE(builder_.GetArgumentList().empty());
  // The information messages are searched too, since the literal part of the value could leak
  // there as well.
  for (const auto& entry : host_.MemoryLog().Messages(stInfo)) EXPECT_EQ(entry.find("pw-"), std::string::npos);
}

TEST_F(ToolArgumentsTest, ListLinesAreNumberedFromOneAndEmptyLinesKeepTheNumbering) {
  // The caption ends in a space because the line number is appended directly to it, giving
  // "Reference 3".
  const TToolArgument row{"/reference:", "Reference ", TArgumentUse::Optional, kArgValue};
  // With an empty separator the switch and its value are joined into one argument.
  builder_.SetSeparator("");
  EXPECT_TRUE(AddToolArgumentLines(action_, builder_, row, {"a.dll", "", "%Nothing%", "%Dir%\\b.dll"}));
  EXPECT_EQ(builder_.GetArguments(), (std::vector<std::string>{"/reference:a.dll", "/reference:C:\\My Files\\b.dll"}));

  TCommandLine second;
  second.SetSeparator("");
  EXPECT_FALSE(AddToolArgumentLines(action_, second, row, {"a.dll", "", "%Missing%", "c.dll"}));
  ASSERT_EQ(Errors().size(), 1u);
  // "%Missing%" is the third line. The empty second line adds no argument but still counts, so the
  // number matches what the user sees in the list.
  EXPECT_EQ(Errors()[0].rfind("Error expanding Reference 3 ", 0), 0u) << Errors()[0];
  EXPECT_EQ(second.GetArguments(), (std::vector<std::string>{"/reference:a.dll"})) << "nothing after the failing line";
}

TEST_F(ToolArgumentsTest, AChoiceIsPassedAsStoredUnlessItIsTheToolsOwnDefault) {
  struct Case {
    const char* value;
    const char* commandText;
  };
  // The tool's default and an empty value add nothing. "%Dir%" comes out unexpanded, since a
  // choice is passed exactly as stored.
  const Case cases[] = {{"msil", ""}, {"", ""}, {"x86", "-Processor x86"}, {"%Dir%", "-Processor %Dir%"}};
  for (const Case& c : cases) {
    TCommandLine builder;
    AddToolChoice(builder, {"-Processor", "msil"}, c.value);
    EXPECT_EQ(builder.GetCommandText(), c.commandText) << c.value;
  }
}

TEST_F(ToolArgumentsTest, FlagsAreAddedOnlyWhenOnInTheirOrder) {
  AddToolFlags(builder_, {{true, "/S"}, {false, "/E"}, {true, "/Q"}});
  EXPECT_EQ(builder_.GetCommandText(), "/S /Q");
}

TEST_F(ToolArgumentsTest, NumbersAreDecimalOrZeroPaddedUpperCaseHexadecimal) {
  builder_.SetSeparator("");
  // The last number is a minimum width that also selects hexadecimal: 0x409 is padded to 0409,
  // while 0xABCDE keeps all five digits. Without a width the number is decimal, so -1 gives
  // "-w-1".
  AddToolNumbers(
      builder_,
      {{true, "-c", 1252}, {false, "-x", 1}, {true, "-w", -1}, {true, "-l", 0x409, 4}, {true, "-l", 0xABCDE, 4}});
  EXPECT_EQ(builder_.GetCommandText(), "-c1252 -w-1 -l0409 -lABCDE");
}

TEST_F(ToolArgumentsTest, ATableAddsItsRowsInOrderAndStopsAtTheFirstFailure) {
  // Each row pairs an argument description with the member holding its value, so one static table
  // serves every instance of the action.
  static const TToolArgumentRow<ToolAction> rows[] = {
      {{"-in", "Input", TArgumentUse::Required, kArgPath}, &ToolAction::Input},
      {{"-secret", "Secret", TArgumentUse::Optional, kArgValue, true}, &ToolAction::Secret},
      {{"-out", "Output", TArgumentUse::Required, kArgPath}, &ToolAction::Output},
  };
  action_.Input = "%Dir%";
  action_.Output = "out.txt";
  // Secret is still empty here and its row is optional, so nothing appears between the other two.
  EXPECT_TRUE(AddToolArguments<ToolAction>(action_, builder_, rows));
  EXPECT_EQ(builder_.GetCommandText(), "-in \"C:\\My Files\" -out out.txt");

  TCommandLine second;
  // The failing row is the middle one: Input has already been added and stays in the builder,
  // while Output is never reached. Callers must therefore not use the builder after a false
  // result.
  action_.Secret = "%Missing%";
  EXPECT_FALSE(AddToolArguments<ToolAction>(action_, second, rows));
  EXPECT_EQ(second.GetCommandText(), "-in \"C:\\My Files\"") << "nothing after the failing row";
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].rfind("Error expanding Secret", 0), 0u) << Errors()[0];
}

}  // namespace
}  // namespace lw
