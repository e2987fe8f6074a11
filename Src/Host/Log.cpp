/*
 * Turns log calls into entries and passes them to one sink, with an in-memory sink that can be
 * queried afterwards. Each TBuildLog call builds its entry under the mutex, and the private Write
 * stamps the group depth, repairs the text to UTF-8 and forwards it. That one lock keeps entries
 * and depth in step across threads.
 */
#include "Host/Log.h"

#include "Platform/Utf8Text.h"

namespace lw {

const char* StatusTagName(TStatusTag tag) {
  switch (tag) {
    case stInfo: return "info";
    case stSuccess: return "success";
    case stWarning: return "warning";
    case stError: return "error";
  }
  // Reached only by a value outside the enumeration, such as one cast from a number.
  return "info";
}

void TMemoryLog::Write(const TLogEntry& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(entry);
}

// Returns a copy, so the caller can walk it while other threads keep writing.
std::vector<TLogEntry> TMemoryLog::Entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

std::vector<std::string> TMemoryLog::Messages() const {
  return MessageTexts([](const TLogEntry&) { return true; });
}

std::vector<std::string> TMemoryLog::Messages(TStatusTag tag) const {
  return MessageTexts([tag](const TLogEntry& e) { return e.tag == tag; });
}

// Matches a whole message text, not a part of it: "failed" does not find "Build failed".
bool TMemoryLog::Contains(const std::string& text) const {
  return !MessageTexts([&text](const TLogEntry& e) { return e.text == text; }).empty();
}

// Takes the lock itself, so callers must not hold it. The accept function runs under the lock and
// must not call back into this log.
std::vector<std::string> TMemoryLog::MessageTexts(const std::function<bool(const TLogEntry&)>& accept) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.kind == TLogEntry::Kind::Message && accept(e)) out.push_back(e.text);
  return out;
}

void TMemoryLog::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

namespace {

// Program output and variable values may hold any bytes; what a sink gets
// is UTF-8.
void MakeValidUtf8(std::string& text) {
  if (!IsValidUtf8(text)) text = ToValidUtf8(text);
}

}  // namespace

// The sink also runs under the lock, so it must not log to the same TBuildLog, which would
// deadlock. Without a sink the entry is dropped, though groups still change the depth.
void TBuildLog::Write(TLogEntry& entry) {
  // Called with mutex_ held, so entries keep their order across threads.
  entry.depth = depth_;
  // The list holds pointers so that the repair changes the entry's own strings, not copies.
  for (std::string* text : {&entry.text, &entry.actionName, &entry.category, &entry.metricName, &entry.metricValue})
    MakeValidUtf8(*text);
  if (sink_) sink_->Write(entry);
}

// Fields not set here or by the caller keep the defaults of TLogEntry.
TLogEntry TBuildLog::NewEntry(TLogEntry::Kind kind, const std::string& actionName, TStatusTag tag) {
  TLogEntry e;
  e.kind = kind;
  e.tag = tag;
  e.actionName = actionName;
  return e;
}

void TBuildLog::Message(const std::string& actionName, const std::string& text, TStatusTag tag,
                        TLogEntry::Channel channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e = NewEntry(TLogEntry::Kind::Message, actionName, tag);
  e.channel = channel;
  e.text = text;
  Write(e);
}

void TBuildLog::StartGroup(const std::string& actionName, const std::string& title, TStatusTag tag) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e = NewEntry(TLogEntry::Kind::GroupStart, actionName, tag);
  e.text = title;
  // Written before the depth grows, so the title sits at the outer level. From depth 0, the title
  // gets 0, messages inside get 1, and EndGroup lowers the depth first so that its entry gets 0
  // again.
  Write(e);
  ++depth_;
}

void TBuildLog::EndGroup(const std::string& actionName, TStatusTag tag) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A surplus EndGroup leaves the depth at 0 but still writes its entry.
  if (depth_ > 0) --depth_;
  TLogEntry e = NewEntry(TLogEntry::Kind::GroupEnd, actionName, tag);
  Write(e);
}

void TBuildLog::Progress(const std::string& actionName, const std::string& text, int percent) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e = NewEntry(TLogEntry::Kind::Progress, actionName);
  e.text = text;
  e.percent = percent;
  Write(e);
}

void TBuildLog::Metric(const std::string& actionName, const std::string& category, const std::string& name,
                       const std::string& value, bool isInt) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e = NewEntry(TLogEntry::Kind::Metric, actionName);
  e.category = category;
  e.metricName = name;
  e.metricValue = value;
  e.metricIsInt = isInt;
  Write(e);
}

void TBuildLog::UnitTests(const std::string& actionName, std::shared_ptr<const TLWUnitTestRun> run) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e = NewEntry(TLogEntry::Kind::UnitTests, actionName);
  // The entry shares ownership of the run, so a sink that keeps the entry keeps the results alive
  // too.
  e.unitTestRun = std::move(run);
  Write(e);
}

int TBuildLog::Depth() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return depth_;
}

}  // namespace lw
