/*
 * Turns the results of a unit-test run into three products: counts, an XML document and the
 * metrics and log entry of an action. CountUnitTestResults only adds up a list; the run object
 * keeps whatever counts and total time its setters were given, and both the XML and the metrics
 * read those stored numbers. Every name, message and stack trace passes through XmlSafe on its way
 * into the XML, which decodes the text one UTF-8 sequence at a time and replaces what the document
 * cannot hold.
 */
#include "Host/UnitTestRun.h"

#include "Host/Action.h"
#include "Platform/Xml.h"

#include <cmath>
#include <cstdio>

namespace lw {

TLWUnitTestCounts CountUnitTestResults(const TLWArrayOfNUnitTestResult& results) {
  TLWUnitTestCounts counts;
  for (const auto& r : results) {
    if (!r.executed) {
      // success is not looked at here, so a test that did not run can never count as passed or
      // failed, and its duration stays out of the sum.
      ++counts.notRun;
      continue;
    }
    counts.timeMS += r.durationMS;
    if (r.success) ++counts.passed;
    else ++counts.failed;
  }
  return counts;
}

// Halves round away from zero: 2.5 gives 3.
int64_t TLWUnitTestRun::TotalTimeRoundedMS() const { return std::llround(totalTimeMS_); }

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at s[i] and its code point;
// 0 when the bytes there are not one.
size_t DecodeUtf8(const std::string& s, size_t i, uint32_t& cp) {
  const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t len;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
  } else {
    // Stray continuation bytes land here, as do C0 and C1, which could only begin overlong forms,
    // and F5 upwards, which lie beyond U+10FFFF.
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Rejects overlong forms, such as E0 80 80 for zero, and values past the last code point.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return len;
}

bool AllowedInXml(uint32_t cp) {
  if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
  return cp != 0xFFFE && cp != 0xFFFF;
}

// Test names and messages come from a program's report or output: text XML
// 1.0 cannot hold would make the whole document unreadable.
std::string XmlSafe(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    uint32_t cp = 0;
    size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) {
      out += kReplacement;
      // Skips one byte only, so that good text after a broken lead survives: E2 followed by "A"
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    if (AllowedInXml(cp)) out.append(text, i, len);
    else out += kReplacement;
    i += len;
  }
  return out;
}

// Three decimals with the trailing zeros cut: 12.5 gives "12.5". The point stops the cutting, so
// 100 becomes "100." and then "100", not "1".
std::string Milliseconds(double ms) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", ms);
  std::string text = buf;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

void AddTextChild(XmlDocument& doc, XmlNode& parent, const std::string& name, const std::string& text) {
  XmlNode child = doc.CreateElement(name);
  child.SetText(XmlSafe(text));
  parent.AppendChild(child);
}

}  // namespace

std::string TLWUnitTestRun::AsXmlString() const {
  XmlDocumentPtr doc = NewXMLDocument();
  doc->LoadXML("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<unit-test-run/>");
  XmlNode root = doc->DocumentElement();
  root.SetAttribute("name", XmlSafe(name_));
  root.SetAttribute("run", std::to_string(run_));
  root.SetAttribute("passed", std::to_string(passed_));
  root.SetAttribute("failed", std::to_string(failed_));
  root.SetAttribute("not-run", std::to_string(notRun_));
  root.SetAttribute("time-ms", Milliseconds(totalTimeMS_));
  for (const auto& r : results_) {
    XmlNode test = doc->CreateElement("test");
    test.SetAttribute("name", XmlSafe(r.name));
    test.SetAttribute("executed", TrueFalse(r.executed));
    test.SetAttribute("success", TrueFalse(r.success));
    test.SetAttribute("time-ms", std::to_string(r.durationMS));
    if (r.executed) {
      test.SetAttribute("start", DateToISO8601(r.startTime, false));
      test.SetAttribute("end", DateToISO8601(r.endTime, false));
    }
    if (!r.message.empty()) AddTextChild(*doc, test, "message", r.message);
    if (!r.stackTrace.empty()) AddTextChild(*doc, test, "stack-trace", r.stackTrace);
    root.AppendChild(test);
  }
  return doc->SaveToString();
}

// The log receives its own shared copy of the run, so the entry does not depend on how long the
// caller keeps the original.
void SendUnitTestRun(TLWAction& action, const TLWUnitTestRun& run) {
  const std::string category = "Unit_Tests";
  action.SendMetricString(category, "Test_Results", run.AsXmlString(), false);
  action.SendMetricString(category, "Test_Run_Name", run.Name(), false);
  action.SendMetricInt(category, "Tests_Successful", run.Passed(), false);
  action.SendMetricInt(category, "Tests_Failed", run.Failed(), false);
  action.SendMetricInt(category, "Tests_Not_Run", run.NotRun(), false);
  action.SendMetricInt(category, "Tests_Run_Time", run.TotalTimeRoundedMS(), false);
  action.Host().Log().UnitTests(action.GetActionName(), std::make_shared<const TLWUnitTestRun>(run));
}

}  // namespace lw
