/*
 * Turns compiler output lines into counters and, when the run is over, the counters into a result
 * code. Each line is judged alone by plain substring search, so nothing but the counters passes
 * from one line to the next. DelphiResultCode reads those counts through the accessors, and an
 * object used for a second run has to be Reset first or the old counts take part in the new
 * result.
 */
#include "PlugIns/DelphiPackage/LWDelphiCompilerOutput.h"

#include "Platform/TextLines.h"

#include <charconv>

namespace lw {
namespace {

constexpr std::string_view kImplicitImport = "implicitly imported into package";
constexpr std::string_view kWarningMarkers[] = {") Warning: ", ") Avertissement: ", ") Warnung: "};
constexpr std::string_view kHintMarkers[] = {") Hint: ", ") Conseil: ", ") Hinweis: "};
constexpr std::string_view kErrorMarkers[] = {") Error: E", ") Fatal: F", ") Fehler: E", ") Fataler: F"};

// Adds 1 for each marker of the table that occurs in the line, however often it occurs: ") Hint: "
// twice in one line counts once.
template <size_t N>
int CountMarkers(std::string_view line, const std::string_view (&markers)[N]) {
  int found = 0;
  for (std::string_view marker : markers)
    if (line.find(marker) != std::string_view::npos) ++found;
  return found;
}

}  // namespace

void TDelphiCompilerOutput::Reset() {
  warnings_ = 0;
  hints_ = 0;
  errors_ = 0;
  lines_ = 0;
  implicitImports_ = 0;
}

bool SummaryLineCount(std::string_view line, int& count) {
  size_t at = line.find(" lines, ");
  if (at == std::string_view::npos) at = line.find(" zeilen, ");
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view number = line.substr(0, at);
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars stops at the first character that is no digit, so without the end check "1.234
  // lines, " would report 1 instead of 0.
  count = error == std::errc() && end == number.data() + number.size() ? value : 0;
  return true;
}

void TDelphiCompilerOutput::CountStdOutLine(std::string_view line, bool allowImplicitImport) {
  if (!allowImplicitImport && line.find(kImplicitImport) != std::string_view::npos) ++implicitImports_;
  warnings_ += CountMarkers(line, kWarningMarkers);
  hints_ += CountMarkers(line, kHintMarkers);
  errors_ += CountMarkers(line, kErrorMarkers);
  int compiled = 0;
  // The count is replaced, not added to, so the last summary line of a run wins.
  if (SummaryLineCount(line, compiled)) lines_ = compiled;
}

void TDelphiCompilerOutput::CountStdErrLine(std::string_view line, bool allowImplicitImport) {
  if (!allowImplicitImport && line.find(kImplicitImport) != std::string_view::npos) ++implicitImports_;
  ++errors_;
}

int DelphiResultCode(uint32_t exitCode, const TDelphiCompilerOutput& output, const TDelphiResultRules& rules,
                     std::vector<std::string>& messages) {
  // messages is assigned only when a rule below applies; here, and on a result of 0, it keeps what
  // the caller passed in.
  if (exitCode != 0) return static_cast<int>(exitCode);
  const std::string dashes(23, '-');
  if (!rules.allowImplicitImport && output.ImplicitImports() > 0) {
    messages = {dashes, "Units implicitly imported into package and AllowImplicitImport not checked"};
    return kResultImplicitImportOrHints;
  }
  if (rules.warningsAsError && output.Warnings() > 0) {
    messages = {dashes, "WarningsAsError set and Warnings found."};
    return kResultWarnings;
  }
  if (rules.hintsAsError && output.Hints() > 0) {
    messages = {dashes, "HintsAsError set and Hints found."};
    return kResultImplicitImportOrHints;
  }
  return 0;
}

std::vector<std::string> SplitOutputLines(std::string_view text) {
  std::vector<std::string> lines = SplitLines(text);
  // When the split yields nothing, one empty line stands in, so callers get at least one element.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace lw
