// Reads the XML results file an NUnit console runner writes into the host's
// unit-test records: the 2.x format (root "test-results") and the 3.0
// format (root "test-run"). Only test cases are read, one record per
// <test-case> element in document order.
#pragma once

#include "Host/UnitTestRun.h"
#include "Platform/DateTime.h"
#include "Platform/Xml.h"

#include <stdexcept>
#include <string>

namespace lw {

// The runner generation: its command-line syntax and results format.
enum TNUnitVersion { Version26, Version30 };

// A results file whose test cases cannot be read: a Boolean attribute that
// is not one, or an attribute a test case must have that is missing.
class ENUnitResultsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The tests are laid end to end from a start time in document order: each
// starts when the one before it ended, whatever times the runner wrote.
// A start time of 0 takes the document's own start ("date" and "time" of a
// 2.x root, "start-time" of a 3.0 root), or the current time without one.
// A file that does not exist or does not parse gives no results.
class TNUnitUtils {
 public:
  TNUnitUtils() = delete;

  // Reads the file in the format of version; std::invalid_argument for a
  // version that is neither.
  static TLWArrayOfNUnitTestResult LoadNUnitResultsFile(TNUnitVersion version, const std::string& path,
                                                        TDateTime startTime);
  // Reads the file in the format its root element names, from the
  // document's start. ENUnitResultsError for another root element.
  static TLWArrayOfNUnitTestResult LoadNUnitResultsFile(const std::string& path);

  static TLWArrayOfNUnitTestResult LoadNUnitResultFile_Version26(const std::string& path, TDateTime startTime);
  static TLWArrayOfNUnitTestResult LoadNUnitResultFile_Version30(const std::string& path, TDateTime startTime);
  static TLWArrayOfNUnitTestResult LoadNUnitResultFile_Version26(XmlDocument& document, TDateTime startTime);
  static TLWArrayOfNUnitTestResult LoadNUnitResultFile_Version30(XmlDocument& document, TDateTime startTime);
};

// A duration in seconds as a runner writes it ("0.25", always with a
// point, whatever the machine's locale) in whole milliseconds, halves to
// the even neighbour; false when the text is no number.
bool NUnitSecondsToMilliseconds(const std::string& text, int64_t& milliseconds);

}  // namespace lw
