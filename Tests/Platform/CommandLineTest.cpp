#include "Platform/CommandLine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lw {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, WindowsRules) {
  struct Case {
    const char* text;
    Args args;
  };
  const Case cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"a  b\tc", {"a", "b", "c"}},
      {R"("a b" c)", {"a b", "c"}},
      {R"(pre"fix mid"post)", {"prefix midpost"}},
      {R"("" x "")", {"", "x", ""}},
      {R"(a\\b c\d)", {R"(a\\b)", R"(c\d)"}},      // backslashes not before a quote are literal
      {R"(C:\dir\)", {R"(C:\dir\)"}},               // trailing backslash stays
      {R"("C:\my dir\\" next)", {R"(C:\my dir\)", "next"}},  // doubled before the closing quote
      {R"(a\"b)", {R"(a"b)"}},                      // odd count: literal quote
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"(a\\"b c")", {R"(a\b c)"}},                // even count: halved, quote opens
      {R"("a""b" c)", {R"(a"b)", "c"}},             // "" inside quotes: one quote, still quoted
      {R"("a "" b")", {R"(a " b)"}},
      {R"(""")", {R"(")"}},
      {R"("unclosed text)", {"unclosed text"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.args) << c.text;
}

TEST(JoinCommandLine, SplitGivesTheArgumentsBack) {
  const Args args = {"plain", "", "with blank", R"(quote"inside)", R"(C:\dir\)", R"(C:\my dir\)",
                     R"(\\"\)", "tab\there", R"(say "hi" $(rm -rf x))"};
  EXPECT_EQ(SplitCommandLine(JoinCommandLine(args)), args);
}

TEST(CommandLine, RendersKindsSeparatorsAndQuoting) {
  TCommandLine cmd;
  cmd.AddArgument("/i", "C:\\My Files\\a.dll", kArgPath);  // default separator: a blank
  cmd.AddArgument("/f", "");
  cmd.SetSeparator(":");
  cmd.AddArgument("/out", "x.dll", kArgValue);
  cmd.AddArgument("/key", "C:\\keys dir\\", kArgPath);
  cmd.AddArgument("/r", R"("a b" "c")", kArgValue);  // already quoted: verbatim
  cmd.AddArgument("", "", kArgValue);                // empty bare value: ""
  cmd.SetSeparator("");
  cmd.AddArgument("-New Application", "", kArgValue);  // a switch is never quoted
  cmd.AddArgument("/raw:", "a b", kArgRaw);
  cmd.AddArgument("", "", kArgRaw);  // adds nothing

  EXPECT_EQ(cmd.GetCommandText(),
            R"(/i "C:\My Files\a.dll" /f /out:x.dll /key:"C:\keys dir\\" /r:"a b" "c" "" -New Application /raw:a b)");
  EXPECT_EQ(cmd.GetArguments(), (Args{"/i", R"(C:\My Files\a.dll)", "/f", "/out:x.dll", R"(/key:C:\keys dir\)",
                                      "/r:a b", "c", "", "-New", "Application", "/raw:a", "b"}));
  ASSERT_EQ(cmd.GetArgumentList().size(), 9u);
  EXPECT_EQ(cmd.GetArgumentList()[0].Separator, " ");
  EXPECT_EQ(cmd.GetArgumentList()[2].Separator, ":");
  EXPECT_EQ(cmd.GetArgumentList()[6].Separator, "");
}

TEST(CommandLine, HostileValueReachesTheProgramAsOneArgument) {
  const std::string values[] = {R"(say "hi" $(touch x) `id` ; | & > y)", R"(C:\dir with blank\)",
                                R"(quote"only)", R"(\\server\share\"x")"};
  for (const std::string& value : values) {
    TCommandLine cmd;
    cmd.SetSeparator("=");
    cmd.AddArgument("-m", value, kArgValue);
    cmd.AddArgument("", value, kArgPath);
    EXPECT_EQ(cmd.GetArguments(), (Args{"-m=" + value, value})) << value;
  }
}

TEST(CommandLine, PasswordsStayOutOfTheLoggedText) {
  TCommandLine cmd;
  cmd.AddArgument("-Name", "app");
  const TCommandLineArgument& arg = cmd.AddPasswordArgument("-Password", "s3cret pass");
  cmd.AddPasswordArgument("", "rawsecret", kArgRaw);
  EXPECT_TRUE(arg.IsPassword);
  EXPECT_EQ(cmd.GetCommandText(), "-Name app -Password [suppressed] [suppressed]");
  EXPECT_EQ(cmd.GetCommandText().find("s3cret"), std::string::npos);
  EXPECT_EQ(cmd.GetRealCommandText(), R"(-Name app -Password "s3cret pass" rawsecret)");
  EXPECT_EQ(cmd.GetArguments(), (Args{"-Name", "app", "-Password", "s3cret pass", "rawsecret"}));
}

TEST(CommandLine, UnknownKindIsRejected) {
  TCommandLine cmd;
  EXPECT_THROW(cmd.AddArgument("/x", "1", 3), std::invalid_argument);
  EXPECT_TRUE(cmd.GetArgumentList().empty());
}

}  // namespace
}  // namespace lw
