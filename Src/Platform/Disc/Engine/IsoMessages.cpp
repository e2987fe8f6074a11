#include "Platform/Disc/Engine/IsoMessages.h"

#include "Platform/Disc/Engine/LibraryMessages.h"
#include "Platform/Utf8Text.h"

#define LIBISOFS_WITHOUT_LIBBURN
#include <cstdint>
#include <libisofs/libisofs.h>

#include <map>
#include <mutex>

namespace lw::disc {

namespace {

constexpr std::string_view kCauseNote = " > Caused by: ";

// Guards the logs and their registry: messages are collected on the thread
// that reads an image as well as on the one that builds it.
std::mutex& LogsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<int, TIsoMessageLog*>& Logs() {
  static std::map<int, TIsoMessageLog*> logs;
  return logs;
}

int SeverityRank(const char* name) {
  int rank = 0;
  iso_text_to_sev(const_cast<char*>(name), &rank);
  return rank;
}

// What libisofs leaves out of a tree it reports as warnings: a file beyond
// a limit of the tree, or one the tree cannot hold.
bool IsDroppedItem(int code) {
  return code == iso_error_get_code(static_cast<int>(ISO_FILE_IMGPATH_WRONG)) ||
         code == iso_error_get_code(static_cast<int>(ISO_FILE_IGNORED));
}

bool IsSourceReadFailure(int code) {
  return code == iso_error_get_code(static_cast<int>(ISO_FILE_CANT_WRITE)) ||
         code == iso_error_get_code(static_cast<int>(ISO_FILE_READ_ERROR));
}

bool ObtainIso(const char* minimumSeverity, TLibraryMessage& message) {
  char text[ISO_MSGS_MESSAGE_LEN];
  char severity[80];
  if (iso_obtain_msgs(const_cast<char*>(minimumSeverity), &message.code, &message.origin, text, severity) != 1)
    return false;
  message.severity = severity;
  message.text = ToValidUtf8(text);
  return true;
}

}  // namespace

const TLibraryMessageQueue& IsoQueue() {
  static const TLibraryMessageQueue queue(ObtainIso);
  return queue;
}

void QueueIsoMessages() {
  // Everything is queued (the name of a failing file comes as an entry of
  // its own, below every severity); Collect keeps warnings and worse.
  iso_set_msgs_severities(const_cast<char*>("ALL"), const_cast<char*>("NEVER"), const_cast<char*>(""));
}

TIsoMessageLog::TIsoMessageLog(int imageId) : imageId_(imageId) {
  std::lock_guard<std::mutex> lock(LogsMutex());
  Logs()[imageId_] = this;
}

TIsoMessageLog::~TIsoMessageLog() {
  Collect();
  std::lock_guard<std::mutex> lock(LogsMutex());
  auto at = Logs().find(imageId_);
  if (at != Logs().end() && at->second == this) Logs().erase(at);
}

void TIsoMessageLog::Collect() {
  std::lock_guard<std::mutex> lock(LogsMutex());
  for (const TLibraryMessage& message : IsoQueue().Take("ALL")) {
    auto at = Logs().find(message.origin);
    // A message of no image (the library's own) goes to the image that
    // collects; one of an image that is gone is dropped with it.
    if (at != Logs().end()) at->second->Receive(message.code, message.severity, message.text);
    else if (message.origin <= 0) Receive(message.code, message.severity, message.text);
  }
}

void TIsoMessageLog::Receive(int code, const std::string& severity, const std::string& text) {
  static const int warningRank = SeverityRank("WARNING");
  static const int sorryRank = SeverityRank("SORRY");
  if (severity == "ERRFILE") {
    failedFile_ = text;
    return;
  }
  const int rank = SeverityRank(severity.c_str());
  if (rank < warningRank) {
    // A failure is explained by the note that follows it.
    if (!messages_.empty() && text.rfind(kCauseNote, 0) == 0)
      messages_.back().text += " (" + text.substr(kCauseNote.size()) + ")";
    return;
  }
  TImageMessage message;
  message.text = text;
  if (IsSourceReadFailure(code) || !failedFile_.empty() || (sourceFailed_ && rank >= sorryRank)) {
    // An error that follows a source failure (the cancelled write) belongs
    // to it.
    message.kind = TImageMessage::SourceFailure;
    if (!sourceFailed_)
      NoteFailure(failedFile_.empty()
                      ? text
                      : "the source file " + failedFile_ + " changed or vanished before its data was written");
    sourceFailed_ = true;
    failedFile_.clear();
  } else if (rank >= sorryRank || IsDroppedItem(code)) {
    message.kind = TImageMessage::Error;
    NoteFailure(text);
  }
  messages_.push_back(std::move(message));
}

void TIsoMessageLog::NoteFailure(const std::string& text) {
  if (failed_.load(std::memory_order_relaxed)) return;
  failure_ = text;
  failed_.store(true, std::memory_order_release);
}

void TIsoMessageLog::NoteSourceFailure(const std::string& path) {
  std::lock_guard<std::mutex> lock(LogsMutex());
  if (!sourceFailed_) NoteFailure("the source file " + path + " changed or vanished before its data was written");
  sourceFailed_ = true;
}

void TIsoMessageLog::Add(TImageMessage::TKind kind, const std::string& text) {
  std::lock_guard<std::mutex> lock(LogsMutex());
  messages_.push_back({kind, text});
  if (kind != TImageMessage::Warning) NoteFailure(text);
}

std::vector<TImageMessage> TIsoMessageLog::Take() {
  Collect();
  std::lock_guard<std::mutex> lock(LogsMutex());
  std::vector<TImageMessage> taken;
  taken.swap(messages_);
  return taken;
}

std::string TIsoMessageLog::Failure() const {
  std::lock_guard<std::mutex> lock(LogsMutex());
  return failure_;
}

}  // namespace lw::disc
