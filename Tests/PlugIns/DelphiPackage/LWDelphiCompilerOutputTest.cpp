// What the compiler's lines count, the result codes the counts give, and
// the package directives rewritten from the compiler options.

#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiCompilerOutput.h"
#include "PlugIns/DelphiPackage/LWDelphiPackageSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

namespace lw {
namespace {

// Each row gets a fresh counter object, so a count can come from its own line alone. The rows fix
// the matching rules: the case of the marker matters, the French and German words count like the
// English ones, Fatal counts as an error, and a marker without a code letter behind it counts
// nothing. One line can raise two counters at once. In the summary line the number must be plain
// digits: 1234 is read, while 1.234 leaves the total at 0.
TEST(DelphiCompilerOutputTest, LinesMoveTheCountersTheirMarkersName) {
  struct Case {
    const char* line;
    int warnings, hints, errors, lines;
  };
  const Case cases[] = {
      {"Unit1.pas(10) Warning: W1000 Symbol 'X' is deprecated", 1, 0, 0, 0},
      {"Unit1.pas(10) warning: W1000 lower case is no marker", 0, 0, 0, 0},
      {"Unit1.pas(10) Hint: H2164 and Unit1.pas(11) Warning: W1036 on one line", 1, 1, 0, 0},
      {"Unit1.pas(3) Conseil: H2077 Valeur jamais utilisée", 0, 1, 0, 0},
      {"Unit1.pas(3) Fehler: E2003 Undeklarierter Bezeichner", 0, 0, 1, 0},
      {"App.dpr(1) Fatal: F1026 File not found", 0, 0, 1, 0},
      {"App.dpr(1) Error: without its code letter", 0, 0, 0, 0},
      {"1234 lines, 0.52 seconds, 2041 bytes code.", 0, 0, 0, 1234},
      {"1.234 lines, 0.52 seconds", 0, 0, 0, 0},
      {"5678 zeilen, 0.52 sekunden", 0, 0, 0, 5678},
  };
  for (const Case& c : cases) {
    TDelphiCompilerOutput output;
    output.CountStdOutLine(c.line, true);
    EXPECT_EQ(output.Warnings(), c.warnings) << c.line;
    EXPECT_EQ(output.Hints(), c.hints) << c.line;
    EXPECT_EQ(output.Errors(), c.errors) << c.line;
    EXPECT_EQ(output.LinesCompiled(), c.lines) << c.line;
  }
}

// The line total is assigned, not summed: 100 followed by 40 reads 40, not 140. Errors do add up
// until Reset.
TEST(DelphiCompilerOutputTest, ALaterSummaryReplacesAnEarlierOneAndResetZeroesAll) {
  TDelphiCompilerOutput output;
  output.CountStdOutLine("100 lines, 0.1 seconds", true);
  output.CountStdOutLine("40 lines, 0.1 seconds", true);
  EXPECT_EQ(output.LinesCompiled(), 40);
  // Text from the error stream needs no marker: each of these ten lines counts as one error.
  for (int i = 0; i < 10; ++i) output.CountStdErrLine("resource compiler complaint", true);
  EXPECT_EQ(output.Errors(), 10);
  output.Reset();
  EXPECT_EQ(output.Errors(), 0);
  EXPECT_EQ(output.LinesCompiled(), 0);
}

// Both threads raise the same error counter, one through a marker on standard output, the other
// through plain error-stream lines. An unguarded increment could lose updates and end below 40000.
TEST(DelphiCompilerOutputTest, CountsFromBothReaderThreadsAreNotLost) {
  TDelphiCompilerOutput output;
  constexpr int kLines = 20000;
  std::thread out([&] {
    for (int i = 0; i < kLines; ++i) output.CountStdOutLine("A.pas(1) Error: E2003 x", true);
  });
  std::thread err([&] {
    for (int i = 0; i < kLines; ++i) output.CountStdErrLine("stderr", true);
  });
  // The total is final only after both joins. The threads also hold references to the locals here,
  // so they must end before the function returns.
  out.join();
  err.join();
  EXPECT_EQ(output.Errors(), 2 * kLines);
}

// The rules run in a fixed order: the compiler's own non-zero code, implicit imports, warnings,
// hints. The three flags stand for imports allowed, warnings as errors and hints as errors, in
// that order.
TEST(DelphiCompilerOutputTest, ResultCodesFollowTheFirstRuleThatApplies) {
  TDelphiCompilerOutput output;
  // The second argument is false here, unlike in the tests above, and the lines are counted all
  // the same: the codes below depend on it.
  output.CountStdOutLine("Unit1.pas(1) Warning: W1 x", false);
  output.CountStdOutLine("Unit1.pas(2) Hint: H1 x", false);
  output.CountStdOutLine("[Pascal Warning] Unit X implicitly imported into package Pack", false);
  std::vector<std::string> messages;
  // A failing compiler keeps its own code.
  EXPECT_EQ(DelphiResultCode(3, output, {false, true, true}, messages), 3);
  EXPECT_TRUE(messages.empty());
  // All three rules would fail this build, and the import rule wins. Hints also give 997, so the
  // message has to tell the two apart.
  EXPECT_EQ(DelphiResultCode(0, output, {false, true, true}, messages), 997);
  EXPECT_EQ(messages.back(), "Units implicitly imported into package and AllowImplicitImport not checked");
  EXPECT_EQ(DelphiResultCode(0, output, {true, true, true}, messages), 998);
  // The whole list is compared: the import message of the call before is gone, so each report
  // starts from an empty list.
  EXPECT_EQ(messages, (std::vector<std::string>{std::string(23, '-'), "WarningsAsError set and Warnings found."}));
  EXPECT_EQ(DelphiResultCode(0, output, {true, false, true}, messages), 997);
  EXPECT_EQ(messages.back(), "HintsAsError set and Hints found.");
  // Emptied by hand, so that the check below shows a passing result adds no message.
  messages.clear();
  EXPECT_EQ(DelphiResultCode(0, output, {true, false, false}, messages), 0);
  EXPECT_TRUE(messages.empty());
}

// A directive is matched whatever its case, but only at the start of the line: the indented
// RANGECHECKS line stays as it is, as do the resource line and the unknown directive. The image
// base is written with eight hex digits.
TEST(DelphiPackageSourceTest, DirectivesTheOptionsDecideAreReplacedAndOthersKept) {
  TDelphiCompilerOptions options;
  options.SetRangeChecking(true);
  options.SetReferenceInfo(true);
  // With reference info also on, this turns the REFERENCEINFO line into DEFINITIONINFO ON.
  options.SetDefinitionsOnly(true);
  options.SetImageBase(0x00500000);
  options.SetRecordFieldAlign(TFieldAlign::fa4);
  const TStringVector source = {"package P;",           "{$R *.res}", "{$rangechecks OFF}",   "{$REFERENCEINFO OFF}",
                                "{$IMAGEBASE $400000}", "{$ALIGN 8}", "  {$RANGECHECKS OFF}", "{$UNKNOWN ON}"};
  EXPECT_EQ(RewritePackageDirectives(source, options, TCompilerVersion::DelphiXE2),
            (TStringVector{"package P;", "{$R *.res}", "{$RANGECHECKS ON}", "{$DEFINITIONINFO ON}",
                           "{$IMAGEBASE $00500000}", "{$ALIGN 4}", "  {$RANGECHECKS OFF}", "{$UNKNOWN ON}"}));
  // Delphi 5 knows alignment as on or off only; fa16 has no directive.
  EXPECT_EQ(RewritePackageDirectives({"{$ALIGN 8}"}, options, TCompilerVersion::Delphi5),
            (TStringVector{"{$ALIGN ON}"}));
  // With no directive to write for this size, the source line is kept, not removed.
  options.SetRecordFieldAlign(TFieldAlign::fa16);
  EXPECT_EQ(RewritePackageDirectives({"{$ALIGN 8}"}, options, TCompilerVersion::Delphi7),
            (TStringVector{"{$ALIGN 8}"}));
}

// Delphi 7 and XE ignore the platform, even Win64, while the rows from XE7 on append it to the
// release name. BCB5 gets DCC as its suffix instead.
TEST(BuildDelphiSettingsTest, TheCompilerVariableFollowsReleasePlatformAndHost) {
  struct Case {
    TCompilerVersion version;
    TPlatform platform;
    bool use64bit;
    const char* variable;
  };
  const Case cases[] = {
      {TCompilerVersion::Delphi7, TPlatform::Win64, false, "%DELPHI7%"},
      {TCompilerVersion::DelphiXE, TPlatform::Win32, false, "%DELPHIXE%"},
      {TCompilerVersion::BCB5, TPlatform::Win32, false, "%BCB5DCC%"},
      {TCompilerVersion::DelphiXE7, TPlatform::Win32, false, "%DELPHIXE7WIN32%"},
      {TCompilerVersion::Delphi10_3, TPlatform::OSXARM64, false, "%DELPHI10RIOOSXARM64%"},
      {TCompilerVersion::Delphi11, TPlatform::Win64, true, "%DELPHI11WIN64%"},
      {TCompilerVersion::Delphi12, TPlatform::Win64x, true, "%DELPHI12WIN64_x64%"},
      {TCompilerVersion::Delphi13, TPlatform::Linux64, true, "%DELPHI13LINUX64%"},
  };
  for (const Case& c : cases) {
    TDelphiCompilerAction action;
    action.SetDelphiVersion(c.version);
    action.SetPlatform(c.platform);
    action.Use64bitCompiler = c.use64bit;
    EXPECT_EQ(action.CompilerVariableName(), c.variable);
  }
}

// The largest input gives 257,698,037,700,000 ms, so the product needs 64 bits. The int getter
// stops at INT_MAX instead of wrapping round.
TEST(BuildDelphiSettingsTest, TheTimeOutInMinutesBecomesMillisecondsWithoutOverflow) {
  TDelphiCompilerAction action;
  action.SetTimeoutMinutes(UINT32_MAX);
  EXPECT_EQ(action.TimeoutMilliseconds(), int64_t{UINT32_MAX} * 60000);
  EXPECT_EQ(action.GetTimeoutLength(), INT_MAX);
  action.SetTimeoutMinutes(2);
  EXPECT_EQ(action.GetTimeoutLength(), 120000);
}

// The new action has no project file, and its configuration name refers to %config%, which is
// itself. Validation goes on after the first error, so one call reports both, project first.
TEST(BuildDelphiSettingsTest, ValidateFlagsAMissingProjectAndAConfigurationNamingItself) {
  TDelphiCompilerAction action;
  action.SetConfigName("Debug_%config%");
  TValidationErrors errors;
  EXPECT_FALSE(action.Validate(errors));
  // Fatal on a wrong size, because the entries are indexed next.
  ASSERT_EQ(errors.entries.size(), 2u);
  EXPECT_EQ(errors.entries[0].name, "Project File");
  EXPECT_EQ(errors.entries[1].name, "Config Name");
  // Turning off the settings-file update also turns off the key update.
  action.SetUpdateDofFile(true);
  action.SetUpdateVersionInfoKeys(true);
  action.SetUpdateDofFile(false);
  EXPECT_FALSE(action.GetUpdateVersionInfoKeys());
  EXPECT_THROW(action.SetCompilerVersion(31), std::out_of_range);
}

}  // namespace
}  // namespace lw
