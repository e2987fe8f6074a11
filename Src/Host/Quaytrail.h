// The CI server that runs builds and reads service lines from their log.
#pragma once

#include <string>

namespace lw {

// Whether the build runs under the CI server: the server sets QUAYTRAIL_CI
// to "true" (in any letter case) in the environment of the builds it starts.
class QuaytrailContext {
 public:
  static bool IsRunningUnderQuaytrail();
};

// What a unit-test action asks the server to import.
struct TQuaytrailImportUnitTestResults {
  std::string type;          // result kind, as "nunit" or "junit"
  std::string filePatterns;  // the results file
  bool failIfTestFails = false;
  bool failIfTestErrors = false;
  bool quiet = false;
  bool verbose = false;
};

// A value of a service line: "|", "'", "[", "]" and line breaks are written
// "||", "|'", "|[", "|]", "|n" and "|r", so a value can neither end the line
// nor start a service command of its own.
std::string QuaytrailEscape(const std::string& value);

// "@@quaytrail[importUnitTestResults type='...' filePatterns='...'
// failIfTestFails='true|false' failIfTestErrors='...' quiet='...'
// verbose='...']", every value escaped.
std::string QuaytrailImportUnitTestResultsLine(const TQuaytrailImportUnitTestResults& import);

}  // namespace lw
