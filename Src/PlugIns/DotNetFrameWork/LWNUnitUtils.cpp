/*
 * Turns the XML of an NUnit results file into unit-test records for both report formats. The
 * public loaders differ in how they get the document and the format; they all end in
 * ReadTestCases, which walks the test cases once and keeps a running clock to give each executed
 * test its start and end. A missing or unparsable file gives an empty result, while a test case
 * without a needed attribute raises and ends the whole load. Numbers are parsed independently of
 * the locale, and durations become whole milliseconds before they are added to the clock.
 */
#include "PlugIns/DotNetFrameWork/LWNUnitUtils.h"

#include "Platform/FileSystem.h"
#include "Platform/StrUtils.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace lw {

namespace {

enum class TFormat { V26, V30 };

// A number as a runner writes it: "." is the decimal point, whatever the
// locale, so a report reads the same on every machine.
bool ParseNumber(const std::string& text, double& value) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // std::from_chars does not accept a leading plus sign, so it is stepped over.
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // The whole text has to be used up: "0.25s" and "1,5" are refused, not read as 0.25 and 1. The
  // finite test is needed because from_chars also accepts "inf" and "nan".
  return ec == std::errc() && end == last && std::isfinite(value);
}

// "True" or "False" in any letter case, or a number (0 is false).
bool TextToBoolean(const std::string& text, const std::string& what) {
  // The words are tried first; any other text has to be a number, so "1" is true, "0" is false and
  // "yes" raises.
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  double number = 0;
  if (ParseNumber(text, number)) return number != 0;
  throw ENUnitResultsError("'" + text + "' is not a valid boolean value (" + what + ")");
}

// The attribute a test case must have; raises naming it and the test case.
std::string RequiredAttribute(const XmlNode& testCase, const std::string& name, size_t index) {
  std::optional<std::string> value = testCase.GetAttribute(name);
  // The index counts from 0, and the message counts test cases from 1.
  if (!value) throw ENUnitResultsError("Test case " + std::to_string(index + 1) + " has no \"" + name + "\" attribute");
  return *value;
}

// Where the tests start when the caller gives no start time: the root's
// date and time as the runner wrote them ("2024-01-05" "12:34:56"), or the
// current time when it has none or they do not read as one.
TDateTime DocumentStart(XmlDocument& document, TFormat format) {
  XmlNode root = document.DocumentElement();
  if (!root) return Now();
  std::string text;
  if (format == TFormat::V26) {
    std::optional<std::string> date = root.GetAttribute("date");
    if (!date) return Now();
    // A missing time leaves the date alone; the blank this adds at the end is trimmed before
    // parsing.
    text = *date + " " + root.GetAttribute("time").value_or("");
  } else {
    std::optional<std::string> start = root.GetAttribute("start-time");
    if (!start) return Now();
    text = *start;
  }
  TFormatSettings settings;
  settings.DateSeparator = "/";
  settings.ShortDateFormat = "yyyy/mm/dd hh:nn:ss";
  TDateTime result = 0;
  // The dashes are replaced to fit the separator set above: "2024-01-05 12:34:56" is parsed as
  // "2024/01/05 12:34:56".
  if (!TryStrToDateTime(Trim(ReplaceAll(text, "-", "/")), result, settings)) return Now();
  return result;
}

// found tells a missing element from an empty one, as both give an empty string.
std::string TrimmedChildText(const XmlNode& node, const std::string& path, bool& found) {
  XmlNode child = node.SelectSingleNode(path);
  found = !child.IsNull();
  return found ? Trim(child.Text()) : std::string();
}

TLWArrayOfNUnitTestResult ReadTestCases(XmlDocument& document, TDateTime startTime, TFormat format) {
  // The clock holds the start of the next executed test. Starting at 12:00:00.000, durations of
  // 0.25 and 0.1 seconds give 0 to 250 ms for the first test and 250 to 350 ms for the second.
  TDateTime clock = startTime != 0 ? startTime : DocumentStart(document, format);
  XmlNodeList cases = document.SelectNodes("//test-case");
  TLWArrayOfNUnitTestResult results(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const XmlNode& testCase = cases[i];
    TLWUnitTestResult& result = results[i];
    result.name = RequiredAttribute(testCase, "name", i);
    if (format == TFormat::V26) result.executed = TextToBoolean(RequiredAttribute(testCase, "executed", i), "executed");
    else result.executed = RequiredAttribute(testCase, "runstate", i) == "Runnable";
    // A test that did not run keeps its record with the name, but takes no time on the clock, and
    // its success or result attribute is not required.
    if (!result.executed) continue;

    if (format == TFormat::V26) result.success = TextToBoolean(RequiredAttribute(testCase, "success", i), "success");
    else result.success = RequiredAttribute(testCase, "result", i) == "Passed";

    int64_t duration = 0;
    std::optional<std::string> seconds = testCase.GetAttribute(format == TFormat::V26 ? "time" : "duration");
    // Unlike the attributes above, a missing or unreadable duration does not raise; the test
    // counts as 0 ms and the next one starts at the same moment.
    if (!seconds || !NUnitSecondsToMilliseconds(*seconds, duration)) duration = 0;
    result.durationMS = duration;
    result.startTime = clock;
    clock = IncMilliSecond(clock, duration);
    result.endTime = clock;

    if (!result.success) {
      bool found = false;
      std::string message = TrimmedChildText(testCase, "failure/message", found);
      // The record's field is set only when the element exists; a failed test without one keeps
      // the default.
      if (found) result.message = message;
      std::string trace = TrimmedChildText(testCase, "failure/stack-trace", found);
      if (found) result.stackTrace = trace;
    }
  }
  return results;
}

// The document of a results file; empty when there is no file or it does
// not parse.
XmlDocumentPtr LoadDocument(const std::string& path) {
  // Tested before parsing, so a run that wrote no report ends as an empty result.
  if (!FileExists(path)) return nullptr;
  XmlDocumentPtr document = NewXMLDocument(true);
  if (!document->LoadFromFile(path)) return nullptr;
  return document;
}

TLWArrayOfNUnitTestResult LoadFile(const std::string& path, TDateTime startTime, TFormat format) {
  XmlDocumentPtr document = LoadDocument(path);
  if (!document) return {};
  return ReadTestCases(*document, startTime, format);
}

}  // namespace

bool NUnitSecondsToMilliseconds(const std::string& text, int64_t& milliseconds) {
  double seconds = 0;
  if (!ParseNumber(text, seconds)) return false;
  // With the default rounding mode halves go to the even neighbour: "0.0625" is 62.5 and gives 62,
  // "0.1875" is 187.5 and gives 188.
  const double ms = std::nearbyint(seconds * 1000.0);
  // The limit lies below the largest int64_t, about 9.22e18, so the cast is defined. A product
  // that overflowed to infinity fails here too, and milliseconds is left unchanged.
  if (!(std::fabs(ms) < 9.0e18)) return false;
  milliseconds = static_cast<int64_t>(ms);
  return true;
}

TLWArrayOfNUnitTestResult TNUnitUtils::LoadNUnitResultsFile(TNUnitVersion version, const std::string& path,
                                                            TDateTime startTime) {
  switch (version) {
    case Version26: return LoadNUnitResultFile_Version26(path, startTime);
    case Version30: return LoadNUnitResultFile_Version30(path, startTime);
  }
  // Reached when a value outside the enum was cast to TNUnitVersion; the switch handles both named
  // values.
  throw std::invalid_argument("Invalid NUnit version was passed to LoadNUnitResultsFile.");
}

TLWArrayOfNUnitTestResult TNUnitUtils::LoadNUnitResultsFile(const std::string& path) {
  XmlDocumentPtr document = LoadDocument(path);
  if (!document) return {};
  XmlNode root = document->DocumentElement();
  // A document without a root is read as 2.x instead of raising. The start time 0 makes
  // ReadTestCases take the start from the document.
  if (!root || root.NodeName() == "test-results") return ReadTestCases(*document, 0, TFormat::V26);
  if (root.NodeName() == "test-run") return ReadTestCases(*document, 0, TFormat::V30);
  throw ENUnitResultsError(
      "The root node in the NUnit file is not either \"test-result\" or \"test-run\" for NUnit version 2.6 or 3.0 "
      "respectively.");
}

TLWArrayOfNUnitTestResult TNUnitUtils::LoadNUnitResultFile_Version26(const std::string& path, TDateTime startTime) {
  return LoadFile(path, startTime, TFormat::V26);
}

TLWArrayOfNUnitTestResult TNUnitUtils::LoadNUnitResultFile_Version30(const std::string& path, TDateTime startTime) {
  return LoadFile(path, startTime, TFormat::V30);
}

TLWArrayOfNUnitTestResult TNUnitUtils::LoadNUnitResultFile_Version26(XmlDocument& document, TDateTime startTime) {
  return ReadTestCases(document, startTime, TFormat::V26);
}

TLWArrayOfNUnitTestResult TNUnitUtils::LoadNUnitResultFile_Version30(XmlDocument& document, TDateTime startTime) {
  return ReadTestCases(document, startTime, TFormat::V30);
}

}  // namespace lw
