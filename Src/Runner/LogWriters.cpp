/*
 * Turns log entries into output on a stdio stream, as indented text or as one JSON object per
 * line. Both writers pick a layout by the entry's kind, write it under their own mutex, flush
 * where a delay would matter and then check the stream for failure. The first failure stays in the
 * writer's TLogStreamCheck: later entries are dropped, and only Finish reports the reason. Finish
 * therefore belongs after the last Write and before the stream is closed, which the caller does,
 * since neither writer closes it.
 */
#include "Runner/LogWriters.h"

#include "Host/UnitTestRun.h"
#include "Platform/Utf8Text.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lw {

namespace {

// "Run name: 3 run, 2 passed, 1 failed, 0 not run in 1750 ms".
std::string UnitTestSummary(const TLWUnitTestRun& run) {
  return ToValidUtf8(run.Name()) + ": " + std::to_string(run.Run()) + " run, " + std::to_string(run.Passed()) +
         " passed, " + std::to_string(run.Failed()) + " failed, " + std::to_string(run.NotRun()) + " not run in " +
         std::to_string(run.TotalTimeRoundedMS()) + " ms";
}

// Without a line break find_first_of gives npos and substr keeps the whole text; "a\r\nb" gives
// "a".
std::string FirstLine(const std::string& text) { return ToValidUtf8(text.substr(0, text.find_first_of("\r\n"))); }

// Returns an object still lacking its closing brace: TJsonLogWriter::Write appends the action, the
// depth and the "}".
std::string UnitTestsJson(const TLWUnitTestRun& run) {
  std::string failures;
  for (const auto& r : run.Results()) {
    // Tests that were not executed appear only in the notRun count, not among the failures.
    if (!r.executed || r.success) continue;
    if (!failures.empty()) failures += ",";
    failures += "{\"name\":\"" + JsonEscape(r.name) + "\",\"message\":\"" + JsonEscape(r.message) + "\"}";
  }
  return "{\"type\":\"unittests\",\"name\":\"" + JsonEscape(run.Name()) + "\",\"run\":" + std::to_string(run.Run()) +
         ",\"passed\":" + std::to_string(run.Passed()) + ",\"failed\":" + std::to_string(run.Failed()) +
         ",\"notRun\":" + std::to_string(run.NotRun()) + ",\"timeMS\":" + std::to_string(run.TotalTimeRoundedMS()) +
         ",\"failures\":[" + failures + "]";
}

}  // namespace

namespace {

// Entries go out through the stream's buffer, not one write each: an error
// is flushed at once (so it is seen even if the run then dies), and on a
// terminal every entry is. The rest goes out when the buffer fills, before
// a program starts, after each piece of a running program's output
// (Platform/Process.cpp) and at the end of the run.
bool FlushAtOnce(const TLogEntry& entry, bool terminal) {
  // Only a message tagged stError counts as an error here; a group that ends with that tag stays
  // in the buffer.
  return terminal || (entry.kind == TLogEntry::Kind::Message && entry.tag == stError);
}

}  // namespace

std::string JsonEscape(const std::string& raw) {
  // Valid text, the usual case, is read in place through the reference; a repaired copy is made
  // only for invalid input.
  const bool valid = IsValidUtf8(raw);
  const std::string fixed = valid ? std::string() : ToValidUtf8(raw);
  const std::string& text = valid ? raw : fixed;
  std::string out;
  out.reserve(text.size() + 2);
  // The bytes must be unsigned: as a signed char, a UTF-8 byte such as 0xC3 would be negative,
  // pass the test for control characters and be escaped wrongly.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

void TLogStreamCheck::Check(std::FILE* out) {
  // The stream's error flag stays set once a write fails, so failed_ keeps a later check from
  // replacing the first errno.
  if (!failed_ && std::ferror(out)) {
    failed_ = true;
    errno_ = errno;
  }
}

bool TLogStreamCheck::Finish(std::FILE* out, std::string& error) {
  if (!failed_ && std::fflush(out) != 0) {
    failed_ = true;
    errno_ = errno;
  }
  // A flush can succeed although an earlier write failed and lost data; the error flag still shows
  // that.
  Check(out);
  // An errno of 0 would read as success in the message, so EIO stands in for it.
  if (failed_) error = std::strerror(errno_ ? errno_ : EIO);
  return !failed_;
}

bool FinishStandardOutput(std::FILE* out, std::FILE* err) {
  TLogStreamCheck check;
  std::string error;
  if (check.Finish(out, error)) return true;
  std::fprintf(err, "lwrun: cannot write to standard output: %s\n", error.c_str());
  return false;
}

TTextLogWriter::TTextLogWriter(std::FILE* out) : out_(out), terminal_(::isatty(::fileno(out)) != 0) {}

// Returns to the line's start and erases it. The caller already holds mutex_, which is not
// recursive, so no lock is taken here.
void TTextLogWriter::EndProgressLine() {
  if (progressShown_) {
    std::fputs("\r\033[K", out_);
    progressShown_ = false;
  }
}

bool TTextLogWriter::Finish(std::string& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  return check_.Finish(out_, error);
}

void TTextLogWriter::Write(const TLogEntry& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (check_.Failed()) return;
  std::string indent(static_cast<size_t>(entry.depth) * 2, ' ');
  switch (entry.kind) {
    case TLogEntry::Kind::Message:
      EndProgressLine();
      std::fprintf(out_, "%s[%s] %s\n", indent.c_str(), StatusTagName(entry.tag), entry.text.c_str());
      break;
    case TLogEntry::Kind::GroupStart:
      EndProgressLine();
      std::fprintf(out_, "%s%s\n", indent.c_str(), entry.text.c_str());
      break;
    case TLogEntry::Kind::GroupEnd: break;
    case TLogEntry::Kind::Progress:
      // Progress ends without a newline, so the next one overwrites it; in a pipe or file it is
      // left out altogether.
      if (terminal_) {
        std::fprintf(out_, "\r\033[K%s%3d%% %s", indent.c_str(), entry.percent, entry.text.c_str());
        progressShown_ = true;
      }
      break;
    case TLogEntry::Kind::Metric:
      EndProgressLine();
      std::fprintf(out_, "%s[metric] %s.%s = %s\n", indent.c_str(), entry.category.c_str(), entry.metricName.c_str(),
                   entry.metricValue.c_str());
      break;
    case TLogEntry::Kind::UnitTests:
      EndProgressLine();
      if (!entry.unitTestRun) break;
      std::fprintf(out_, "%s[tests] %s\n", indent.c_str(), UnitTestSummary(*entry.unitTestRun).c_str());
      for (const auto& r : entry.unitTestRun->Results())
        if (r.executed && !r.success)
          std::fprintf(out_, "%s  failed: %s: %s\n", indent.c_str(), ToValidUtf8(r.name).c_str(),
                       FirstLine(r.message).c_str());
      break;
  }
  if (FlushAtOnce(entry, terminal_)) std::fflush(out_);
  // Checked after the flush, so that a failure the flush brings to light is caught with this
  // entry.
  check_.Check(out_);
}

bool TJsonLogWriter::Finish(std::string& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  return check_.Finish(out_, error);
}

void TJsonLogWriter::Write(const TLogEntry& entry) {
  // The line is built before the lock is taken, so threads wait for each other only while writing.
  std::string line;
  const std::string action = "\"action\":\"" + JsonEscape(entry.actionName) + "\"";
  const std::string depth = "\"depth\":" + std::to_string(entry.depth);
  switch (entry.kind) {
    case TLogEntry::Kind::Message:
      line = std::string("{\"type\":\"message\",\"tag\":\"") + StatusTagName(entry.tag) + "\",\"text\":\"" +
             JsonEscape(entry.text) + "\",\"channel\":\"" +
             (entry.channel == TLogEntry::Channel::Build ? "build" : "action") + "\"," + action + "," + depth + "}";
      break;
    case TLogEntry::Kind::GroupStart:
      line = "{\"type\":\"group\",\"title\":\"" + JsonEscape(entry.text) + "\"," + action + "," + depth + "}";
      break;
    case TLogEntry::Kind::GroupEnd:
      line = std::string("{\"type\":\"groupend\",\"tag\":\"") + StatusTagName(entry.tag) + "\"," + action + "," +
             depth + "}";
      break;
    case TLogEntry::Kind::Progress:
      line = "{\"type\":\"progress\",\"text\":\"" + JsonEscape(entry.text) +
             "\",\"percent\":" + std::to_string(entry.percent) + "," + action + "," + depth + "}";
      break;
    case TLogEntry::Kind::Metric:
      // An integer metric goes out unquoted and unescaped, so its metricValue must already be a
      // valid JSON number.
      line = "{\"type\":\"metric\",\"category\":\"" + JsonEscape(entry.category) + "\",\"name\":\"" +
             JsonEscape(entry.metricName) +
             "\",\"value\":" + (entry.metricIsInt ? entry.metricValue : "\"" + JsonEscape(entry.metricValue) + "\"") +
             "," + action + "}";
      break;
    case TLogEntry::Kind::UnitTests:
      if (!entry.unitTestRun) return;
      line = UnitTestsJson(*entry.unitTestRun) + "," + action + "," + depth + "}";
      break;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (check_.Failed()) return;
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  // Passing false leaves progress and other entries buffered even if the stream is a terminal;
  // only errors are flushed at once.
  if (FlushAtOnce(entry, false)) std::fflush(out_);
  check_.Check(out_);
}

}  // namespace lw
