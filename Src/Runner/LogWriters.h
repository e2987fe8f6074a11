// The two ways lwrun shows a build log: readable text on a terminal (or a
// pipe), and one JSON object per line in a file.
#pragma once

#include "Host/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace lw {

// A JSON string's content; bytes that are not UTF-8 become U+FFFD.
std::string JsonEscape(const std::string& text);

// Remembers the first failed write of a log stream, so that a full or
// failing disk ends the run with an error instead of a silent empty log.
class TLogStreamCheck {
 public:
  // Looks at the stream after a write.
  void Check(std::FILE* out);
  // Flushes the stream; true when every write so far succeeded, else the
  // system's message for the first failure.
  bool Finish(std::FILE* out, std::string& error);
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
  int errno_ = 0;
};

// Flushes a text lwrun writes for its user (standard output); false, with
// "lwrun: cannot write to standard output: reason" written to err, when any
// of it was lost (a full disk, a closed pipe), as for the log.
bool FinishStandardOutput(std::FILE* out = stdout, std::FILE* err = stderr);

// "[error] text", indented two blanks per group level; progress is drawn on
// one line that later output replaces when the stream is a terminal.
class TTextLogWriter : public ILogSink {
 public:
  explicit TTextLogWriter(std::FILE* out);
  void Write(const TLogEntry& entry) override;
  bool Finish(std::string& error);

 private:
  void EndProgressLine();

  std::mutex mutex_;
  std::FILE* out_;
  bool terminal_;
  bool progressShown_ = false;
  TLogStreamCheck check_;
};

class TJsonLogWriter : public ILogSink {
 public:
  explicit TJsonLogWriter(std::FILE* out) : out_(out) {}
  void Write(const TLogEntry& entry) override;
  bool Finish(std::string& error);

 private:
  std::mutex mutex_;
  std::FILE* out_;
  TLogStreamCheck check_;
};

}  // namespace lw
