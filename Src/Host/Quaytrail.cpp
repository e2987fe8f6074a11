/*
 * Detects the CI server from its environment variable and builds the service line that asks it to
 * import unit-test results, passing each text value through the escaping.
 */
#include "Host/Quaytrail.h"

#include "Platform/StrUtils.h"

#include <cstdlib>

namespace lw {

bool QuaytrailContext::IsRunningUnderQuaytrail() {
  const char* value = std::getenv("QUAYTRAIL_CI");
  // The null test comes first because getenv returns null for an unset variable.
  return value != nullptr && SameText(value, "true");
}

std::string QuaytrailEscape(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  // One pass over the input, so bars added here are not escaped again: "a|b]" becomes "a||b|]".
  for (char c : value) {
    switch (c) {
      case '|': out += "||"; break;
      case '\'': out += "|'"; break;
      case '[': out += "|["; break;
      case ']': out += "|]"; break;
      case '\n': out += "|n"; break;
      case '\r': out += "|r"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {
// Service lines take lower-case words, unlike the "True" and "False" of property texts.
const char* TrueFalse(bool value) { return value ? "true" : "false"; }
}  // namespace

std::string QuaytrailImportUnitTestResultsLine(const TQuaytrailImportUnitTestResults& import) {
  return "@@quaytrail[importUnitTestResults type='" + QuaytrailEscape(import.type) + "' filePatterns='" +
         QuaytrailEscape(import.filePatterns) + "' failIfTestFails='" + TrueFalse(import.failIfTestFails) +
         "' failIfTestErrors='" + TrueFalse(import.failIfTestErrors) + "' quiet='" + TrueFalse(import.quiet) +
         "' verbose='" + TrueFalse(import.verbose) + "']";
}

}  // namespace lw
