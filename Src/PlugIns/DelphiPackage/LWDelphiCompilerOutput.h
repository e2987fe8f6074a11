// What the Delphi compilers and resource compilers print, counted: the
// warning, hint and error markers of their English, French and German
// output, the summary line with the number of lines compiled, and the units
// implicitly imported into a package; and the result code a build gets from
// the compiler's exit code and those counts.
//
// The counters are moved from the process's two reader threads (standard
// output and standard error) at once, so each is atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// Result codes of a compile the output failed although the compiler did not.
constexpr int kResultImplicitImportOrHints = 997;
constexpr int kResultWarnings = 998;

class TDelphiCompilerOutput {
 public:
  // Zeroes every counter.
  void Reset();

  // Counts one standard-output line. With allowImplicitImport off, a line
  // reporting a unit implicitly imported into a package is counted too.
  void CountStdOutLine(std::string_view line, bool allowImplicitImport);
  // Counts one standard-error line: always an error.
  void CountStdErrLine(std::string_view line, bool allowImplicitImport);

  int Warnings() const { return warnings_.load(); }
  int Hints() const { return hints_.load(); }
  int Errors() const { return errors_.load(); }
  int LinesCompiled() const { return lines_.load(); }
  int ImplicitImports() const { return implicitImports_.load(); }

 private:
  std::atomic<int> warnings_{0};
  std::atomic<int> hints_{0};
  std::atomic<int> errors_{0};
  std::atomic<int> lines_{0};
  std::atomic<int> implicitImports_{0};
};

// The number of lines a summary line reports ("1234 lines, 0.52 seconds"),
// or nothing when the line is no summary. A number that does not parse
// (one with a thousands separator) gives 0.
bool SummaryLineCount(std::string_view line, int& count);

// The settings that turn clean compiler runs into failures.
struct TDelphiResultRules {
  bool allowImplicitImport = true;
  bool warningsAsError = false;
  bool hintsAsError = false;
};

// The result code of a run: the compiler's exit code when it is not 0;
// otherwise 997 for implicit imports that are not allowed, 998 for
// warnings when they count as errors, 997 for hints when they do (the first
// rule that applies wins). messages receives the error lines to log.
int DelphiResultCode(uint32_t exitCode, const TDelphiCompilerOutput& output, const TDelphiResultRules& rules,
                     std::vector<std::string>& messages);

// A line of output as several lines: split at CR LF, LF or CR.
std::vector<std::string> SplitOutputLines(std::string_view text);

}  // namespace lw
