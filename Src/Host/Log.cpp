#include "Host/Log.h"

namespace lw {

const char* StatusTagName(TStatusTag tag) {
  switch (tag) {
    case stInfo: return "info";
    case stSuccess: return "success";
    case stWarning: return "warning";
    case stError: return "error";
  }
  return "info";
}

void TMemoryLog::Write(const TLogEntry& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(entry);
}

std::vector<TLogEntry> TMemoryLog::Entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

std::vector<std::string> TMemoryLog::Messages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.kind == TLogEntry::Kind::Message) out.push_back(e.text);
  return out;
}

std::vector<std::string> TMemoryLog::Messages(TStatusTag tag) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.kind == TLogEntry::Kind::Message && e.tag == tag) out.push_back(e.text);
  return out;
}

bool TMemoryLog::Contains(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& e : entries_)
    if (e.kind == TLogEntry::Kind::Message && e.text == text) return true;
  return false;
}

void TMemoryLog::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

void TBuildLog::Write(TLogEntry& entry) {
  // Called with mutex_ held, so entries keep their order across threads.
  entry.depth = depth_;
  if (sink_) sink_->Write(entry);
}

void TBuildLog::Message(const std::string& actionName, const std::string& text, TStatusTag tag,
                        TLogEntry::Channel channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e;
  e.kind = TLogEntry::Kind::Message;
  e.channel = channel;
  e.tag = tag;
  e.text = text;
  e.actionName = actionName;
  Write(e);
}

void TBuildLog::StartGroup(const std::string& actionName, const std::string& title, TStatusTag tag) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e;
  e.kind = TLogEntry::Kind::GroupStart;
  e.tag = tag;
  e.text = title;
  e.actionName = actionName;
  Write(e);
  ++depth_;
}

void TBuildLog::EndGroup(const std::string& actionName, TStatusTag tag) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (depth_ > 0) --depth_;
  TLogEntry e;
  e.kind = TLogEntry::Kind::GroupEnd;
  e.tag = tag;
  e.actionName = actionName;
  Write(e);
}

void TBuildLog::Progress(const std::string& actionName, const std::string& text, int percent) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e;
  e.kind = TLogEntry::Kind::Progress;
  e.text = text;
  e.percent = percent;
  e.actionName = actionName;
  Write(e);
}

void TBuildLog::Metric(const std::string& actionName, const std::string& category, const std::string& name,
                       const std::string& value, bool isInt) {
  std::lock_guard<std::mutex> lock(mutex_);
  TLogEntry e;
  e.kind = TLogEntry::Kind::Metric;
  e.category = category;
  e.metricName = name;
  e.metricValue = value;
  e.metricIsInt = isInt;
  e.actionName = actionName;
  Write(e);
}

int TBuildLog::Depth() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return depth_;
}

}  // namespace lw
