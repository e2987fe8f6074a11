// The build log: tagged message lines, groups, progress, metrics and
// unit-test runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lw {

class TLWUnitTestRun;

// One-byte kind of a log line.
enum TStatusTag : uint8_t { stInfo = 0, stSuccess = 1, stWarning = 2, stError = 3 };

const char* StatusTagName(TStatusTag tag);  // "info", "success", "warning", "error"

struct TLogEntry {
  enum class Kind { Message, GroupStart, GroupEnd, Progress, Metric, UnitTests };
  enum class Channel { Action, Build };  // Build: SendLogMessage, lines of the build log itself

  Kind kind = Kind::Message;
  Channel channel = Channel::Action;
  TStatusTag tag = stInfo;
  std::string text;         // message text, group title or progress text
  std::string actionName;   // display name of the action that wrote it
  int depth = 0;            // message-group nesting at the time of writing
  int percent = 0;          // progress
  std::string category;     // metric
  std::string metricName;   // metric
  std::string metricValue;  // metric, as text
  bool metricIsInt = false;
  std::shared_ptr<const TLWUnitTestRun> unitTestRun;  // unit tests
};

// Receives every entry; implementations must be thread-safe, since process
// output arrives on reader threads.
class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(const TLogEntry& entry) = 0;
};

// Keeps every entry in memory; used by tests and by lwrun's summary.
class TMemoryLog : public ILogSink {
 public:
  void Write(const TLogEntry& entry) override;
  std::vector<TLogEntry> Entries() const;
  // The message texts, optionally only those of one tag.
  std::vector<std::string> Messages() const;
  std::vector<std::string> Messages(TStatusTag tag) const;
  bool Contains(const std::string& text) const;
  void Clear();

 private:
  // The texts of the message entries that accept takes.
  std::vector<std::string> MessageTexts(const std::function<bool(const TLogEntry&)>& accept) const;

  mutable std::mutex mutex_;
  std::vector<TLogEntry> entries_;
};

// Sends each entry to several sinks.
class TTeeLog : public ILogSink {
 public:
  void Add(ILogSink* sink) { sinks_.push_back(sink); }
  void Write(const TLogEntry& entry) override {
    for (auto* s : sinks_) s->Write(entry);
  }

 private:
  std::vector<ILogSink*> sinks_;
};

// The log of one build: fills in the group depth and hands each entry to
// the sink. Thread-safe.
class TBuildLog {
 public:
  explicit TBuildLog(ILogSink* sink) : sink_(sink) {}
  void SetSink(ILogSink* sink) { sink_ = sink; }

  void Message(const std::string& actionName, const std::string& text, TStatusTag tag,
               TLogEntry::Channel channel = TLogEntry::Channel::Action);
  void StartGroup(const std::string& actionName, const std::string& title, TStatusTag tag);
  void EndGroup(const std::string& actionName, TStatusTag tag);
  void Progress(const std::string& actionName, const std::string& text, int percent);
  void Metric(const std::string& actionName, const std::string& category, const std::string& name,
              const std::string& value, bool isInt);
  void UnitTests(const std::string& actionName, std::shared_ptr<const TLWUnitTestRun> run);
  int Depth() const;

 private:
  // An entry of this kind from the action, as every method starts it.
  static TLogEntry NewEntry(TLogEntry::Kind kind, const std::string& actionName, TStatusTag tag = stInfo);
  void Write(TLogEntry& entry);

  mutable std::mutex mutex_;
  ILogSink* sink_;
  int depth_ = 0;
};

}  // namespace lw
