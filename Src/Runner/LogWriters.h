// The two ways lwrun shows a build log: readable text on a terminal (or a
// pipe), and one JSON object per line in a file.
#pragma once

#include "Host/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace lw {

std::string JsonEscape(const std::string& text);

// "[error] text", indented two blanks per group level; progress is drawn on
// one line that later output replaces when the stream is a terminal.
class TTextLogWriter : public ILogSink {
 public:
  explicit TTextLogWriter(std::FILE* out);
  void Write(const TLogEntry& entry) override;

 private:
  void EndProgressLine();

  std::mutex mutex_;
  std::FILE* out_;
  bool terminal_;
  bool progressShown_ = false;
};

class TJsonLogWriter : public ILogSink {
 public:
  explicit TJsonLogWriter(std::FILE* out) : out_(out) {}
  void Write(const TLogEntry& entry) override;

 private:
  std::mutex mutex_;
  std::FILE* out_;
};

}  // namespace lw
