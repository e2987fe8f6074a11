/*
 * Checks both directions between a command line and its arguments: splitting text by the Windows
 * rules, and building text from a TCommandLine filled one argument at a time. SetSeparator holds
 * for the arguments added after it, and the kind given with an argument decides how its value is
 * quoted. The same list is then read in several forms: GetCommandText masks passwords,
 * GetRealCommandText shows them, GetArguments gives the values after splitting, and
 * RenderArgumentLines gives one line for each argument that has text.
 */
#include "Platform/CommandLine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lw {
namespace {

using Args = std::vector<std::string>;

// Backslashes matter just before a quote. In a\\\"b the first two make one backslash and the third
// makes the quote literal, giving a\"b. In three quotes alone, the first opens, the next two make
// one literal quote, and the text ends still quoted.
TEST(SplitCommandLine, WindowsRules) {
  struct Case {
    const char* text;
    Args args;
  };
  // clang-format off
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
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.args) << c.text;
}

// Compares the arguments after a round trip rather than the joined text, so any quoting that reads
// back the same will do. The empty argument needs its own pair of quotes, or it would vanish.
TEST(JoinCommandLine, SplitGivesTheArgumentsBack) {
  const Args args = {"plain",         "",        "with blank", R"(quote"inside)",        R"(C:\dir\)",
                     R"(C:\my dir\)", R"(\\"\)", "tab\there",  R"(say "hi" $(rm -rf x))"};
  EXPECT_EQ(SplitCommandLine(JoinCommandLine(args)), args);
}

TEST(CommandLine, RendersKindsSeparatorsAndQuoting) {
  TCommandLine cmd;
  cmd.AddArgument("/i", "C:\\My Files\\a.dll", kArgPath);  // default separator: a blank
  cmd.AddFlag("/f");
  cmd.SetSeparator(":");
  cmd.AddArgument("/out", "x.dll", kArgValue);
  // The blank forces quotes, and the final backslash is then doubled in the text so that it does
  // not escape the closing quote. Splitting turns it back into one.
  cmd.AddArgument("/key", "C:\\keys dir\\", kArgPath);
  cmd.AddArgument("/r", R"("a b" "c")", kArgValue);  // already quoted: verbatim
  cmd.AddArgument("", "", kArgValue);                // empty bare value: ""
  cmd.SetSeparator("");
  cmd.AddArgument("-New Application", "", kArgValue);  // a switch is never quoted
  cmd.AddArgument("/raw:", "a b", kArgRaw);
  cmd.AddArgument("", "", kArgRaw);  // adds nothing

  EXPECT_EQ(cmd.GetCommandText(),
            R"(/i "C:\My Files\a.dll" /f /out:x.dll /key:"C:\keys dir\\" /r:"a b" "c" "" -New Application /raw:a b)");
  // Nine entries give twelve arguments here: the path after /i stands alone, the verbatim /r value
  // splits into /r:a b and c, -New Application and the raw text break at their blanks, and the
  // empty raw value gives none.
  EXPECT_EQ(cmd.GetArguments(), (Args{"/i", R"(C:\My Files\a.dll)", "/f", "/out:x.dll", R"(/key:C:\keys dir\)",
                                      "/r:a b", "c", "", "-New", "Application", "/raw:a", "b"}));
  // The empty raw argument still counts in the list although it adds no text. Each entry keeps the
  // separator that was set when it was added.
  ASSERT_EQ(cmd.GetArgumentList().size(), 9u);
  EXPECT_EQ(cmd.GetArgumentList()[0].Separator, " ");
  EXPECT_EQ(cmd.GetArgumentList()[2].Separator, ":");
  EXPECT_EQ(cmd.GetArgumentList()[6].Separator, "");
}

// An empty value after a switch stays the switch's value: the argument
// after it keeps its place, and a password mask covers exactly the value.
TEST(CommandLine, EmptyValuesKeepTheirPlace) {
  struct Case {
    const char* separator;
    const char* switchText;
    int kind;
    bool password;
    const char* logged;  // GetCommandText
    const char* real;    // GetRealCommandText
    Args args;
  };
  // clang-format off
  const Case cases[] = {
      // A blank separator: the value is an argument of its own, written "".
      {" ", "--password", kArgPath, true, "--password [suppressed] next", R"(--password "" next)",
       {"--password", "", "next"}},
      {" ", "--password", kArgValue, false, R"(--password "" next)", R"(--password "" next)",
       {"--password", "", "next"}},
      {"\t", "-x", kArgPath, false, "-x\t\"\" next", "-x\t\"\" next", {"-x", "", "next"}},
      // A joined separator: the empty value is part of the switch's argument.
      {":", "/out", kArgValue, false, "/out: next", "/out: next", {"/out:", "next"}},
      {":", "/pw", kArgPath, true, "/pw:[suppressed] next", "/pw: next", {"/pw:", "next"}},
      {"", "/EXCLUDE:", kArgPath, false, "/EXCLUDE: next", "/EXCLUDE: next", {"/EXCLUDE:", "next"}},
      // No switch: an empty bare value is an empty argument.
      {" ", "", kArgValue, false, R"("" next)", R"("" next)", {"", "next"}},
      {" ", "", kArgPath, true, "[suppressed] next", R"("" next)", {"", "next"}},
      // Raw text is never quoted: an empty raw value adds no argument.
      {" ", "", kArgRaw, false, "next", "next", {"next"}},
      {" ", "", kArgRaw, true, "next", "next", {"next"}},
      {" ", "/r", kArgRaw, false, "/r next", "/r next", {"/r", "next"}},
      {":", "/r", kArgRaw, true, "/r: next", "/r: next", {"/r:", "next"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    TCommandLine cmd;
    cmd.SetSeparator(c.separator);
    if (c.password) cmd.AddPasswordArgument(c.switchText, "", c.kind);
    else cmd.AddArgument(c.switchText, "", c.kind);
    // Affects just what is added from here on; the argument under test keeps its own separator.
    // The plain argument that follows would be read as the value of the switch if an empty value
    // were dropped.
    cmd.SetSeparator(" ");
    cmd.AddArgument("", "next", kArgValue);
    const std::string label = std::string("[") + c.separator + "] " + c.switchText + " kind " + std::to_string(c.kind);
    EXPECT_EQ(cmd.GetCommandText(), c.logged) << label;
    EXPECT_EQ(cmd.GetRealCommandText(), c.real) << label;
    EXPECT_EQ(cmd.GetArguments(), c.args) << label;
  }
}

TEST(CommandLine, FlagsAreTheSwitchAloneWhateverTheSeparator) {
  TCommandLine cmd;
  cmd.AddFlag("--xml");
  // A flag has no value, so under this separator it must come out as /nologo and not as /nologo:
  // with a colon.
  cmd.SetSeparator(":");
  cmd.AddFlag("/nologo");
  cmd.SetSeparator(" ");
  cmd.AddPasswordArgument("--password", "p w", kArgPath);
  cmd.AddArgument("--username", "alice", kArgPath);
  EXPECT_EQ(cmd.GetCommandText(), "--xml /nologo --password [suppressed] --username alice");
  EXPECT_EQ(cmd.GetArguments(), (Args{"--xml", "/nologo", "--password", "p w", "--username", "alice"}));
}

TEST(CommandLine, HostileValueReachesTheProgramAsOneArgument) {
  // None of these both begins and ends with a quote, as the value kept verbatim in an earlier test
  // does, so each has to be quoted and escaped. The shell's signs mean nothing to the splitting
  // rules and must come through unchanged.
  const std::string values[] = {R"(say "hi" $(touch x) `id` ; | & > y)", R"(C:\dir with blank\)", R"(quote"only)",
                                R"(\\server\share\"x")"};
  for (const std::string& value : values) {
    TCommandLine cmd;
    cmd.SetSeparator("=");
    cmd.AddArgument("-m", value, kArgValue);
    cmd.AddArgument("", value, kArgPath);
    // With = as separator, switch and value form one argument; without a switch the value is an
    // argument by itself.
    EXPECT_EQ(cmd.GetArguments(), (Args{"-m=" + value, value})) << value;
  }
}

TEST(CommandLine, PasswordsStayOutOfTheLoggedText) {
  TCommandLine cmd;
  cmd.AddArgument("-Name", "app");
  // The reference is read after another argument has been added, so the list must not move its
  // elements when it grows.
  const TCommandLineArgument& arg = cmd.AddPasswordArgument("-Password", "s3cret pass");
  cmd.AddPasswordArgument("", "rawsecret", kArgRaw);
  EXPECT_TRUE(arg.IsPassword);
  // The mask covers a password of the raw kind without a switch as well, and it replaces the
  // quotes along with the value.
  EXPECT_EQ(cmd.GetCommandText(), "-Name app -Password [suppressed] [suppressed]");
  EXPECT_EQ(cmd.GetCommandText().find("s3cret"), std::string::npos);
  EXPECT_EQ(cmd.GetRealCommandText(), R"(-Name app -Password "s3cret pass" rawsecret)");
  EXPECT_EQ(cmd.GetArguments(), (Args{"-Name", "app", "-Password", "s3cret pass", "rawsecret"}));
}

TEST(CommandLine, QuotedKindsAndOneArgumentALine) {
  TCommandLine c;
  c.SetSeparator(":");
  c.AddArgument("/p", "plain", kArgQuoted);
  c.AddArgument("/f", "\"already\"", kArgQuoted);
  c.AddArgument("", "a.cs", kArgQuoted);
  c.AddArgument("/e", "", kArgQuoted);
  c.AddArgument("/out", "no blank", kArgBlankQuoted);
  c.AddArgument("/out", "say \"x y\"", kArgBlankQuoted);
  c.AddArgument("/out", "C:\\My Dir\\", kArgBlankQuoted);
  c.AddArgument("/out", "C:\\NoBlank\\", kArgBlankQuoted);
  c.AddFlag("/nologo");
  c.AddArgument("", "", kArgRaw);
  c.AddPasswordArgument("/key", "secret", kArgQuoted);
  // Eleven arguments give ten lines, as the empty raw one is left out. The password appears here
  // in full, unlike in GetCommandText.
  EXPECT_EQ(RenderArgumentLines(c),
            (Args{"/p:\"plain\"", "/f:\"already\"", "\"a.cs\"", "/e:\"\"", "/out:\"no blank\"", "/out:say \"x y\"",
                  "/out:\"C:\\My Dir\\\\\"", "/out:C:\\NoBlank\\", "/nologo", "/key:\"secret\""}));
  EXPECT_NE(c.GetCommandText().find("/key:[suppressed]"), std::string::npos) << c.GetCommandText();
}

TEST(CommandLine, EscapedQuotedValuesAndQuotedEntriesAsMSBuildReadsThem) {
  struct Case {
    const char* value;
    int kind;
    const char* text;
  };
  // One final backslash becomes two, so that the closing quote still closes; two are already a
  // pair and stay. A quote inside the value gets a backslash before it. kArgQuotedEntries splits
  // at the semicolon and quotes each part, so Clean;Build becomes "Clean";"Build".
  const Case cases[] = {
      {"Release", kArgEscapedQuoted, "/p:X=\"Release\""},
      {"", kArgEscapedQuoted, "/p:X=\"\""},
      {"\"a b\"", kArgEscapedQuoted, "/p:X=\"a b\""},
      {"C:\\out\\", kArgEscapedQuoted, "/p:X=\"C:\\out\\\\\""},
      {"C:\\out\\\\", kArgEscapedQuoted, "/p:X=\"C:\\out\\\\\""},
      {"x\" y", kArgEscapedQuoted, "/p:X=\"x\\\" y\""},
      {"Build", kArgQuotedEntries, "/p:X=\"Build\""},
      {"Clean;Build", kArgQuotedEntries, "/p:X=\"Clean\";\"Build\""},
      {"", kArgQuotedEntries, "/p:X=\"\""},
  };
  for (const Case& c : cases) {
    TCommandLine cmd;
    cmd.SetSeparator("");
    cmd.AddArgument("/p:X=", c.value, c.kind);
    EXPECT_EQ(cmd.GetCommandText(), c.text) << c.value;
  }
}

TEST(CommandLine, UnknownKindIsRejected) {
  TCommandLine cmd;
  // 3 is not one of the kinds. The empty list afterwards shows that a rejected argument leaves
  // nothing behind.
  EXPECT_THROW(cmd.AddArgument("/x", "1", 3), std::invalid_argument);
  EXPECT_TRUE(cmd.GetArgumentList().empty());
}

}  // namespace
}  // namespace lw
