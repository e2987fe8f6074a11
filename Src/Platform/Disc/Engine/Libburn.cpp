#include "Platform/Disc/Engine/Libburn.h"

#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/Engine/LibraryMessages.h"
#include "Platform/Utf8Text.h"

#include <libburn/libburn.h>

#include <mutex>

namespace lw::disc {

using namespace burn;

namespace {

// libburn takes its severity names as char*.
char kAll[] = "ALL", kNever[] = "NEVER", kPrefix[] = "libburn: ";

bool ObtainLibburn(const char* minimumSeverity, TLibraryMessage& message) {
  char text[BURN_MSGS_MESSAGE_LEN];
  char severity[80];
  int osErrno = 0;
  if (burn_msgs_obtain(const_cast<char*>(minimumSeverity), &message.code, text, &osErrno, severity) <= 0) return false;
  message.severity = severity;
  message.text = ToValidUtf8(text);
  message.origin = 0;
  return true;
}

std::mutex& WarningsMutex() {
  static std::mutex m;
  return m;
}
// Warnings taken off the queue while it was emptied, kept until the next
// TakeLibburnWarnings.
std::vector<std::string>& KeptWarnings() {
  static std::vector<std::string> kept;
  return kept;
}

// Empties the queue; its warnings are kept, lesser messages dropped.
// Messages of severity SORRY or worse have been taken by the caller, which
// puts them in the text of the failure it raises.
void Drain() {
  std::vector<std::string> warnings;
  for (const TLibraryMessage& message : LibburnQueue().Take("ALL"))
    if (message.severity == "WARNING") warnings.push_back(kPrefix + message.text);
  std::lock_guard<std::mutex> lock(WarningsMutex());
  KeptWarnings().insert(KeptWarnings().end(), warnings.begin(), warnings.end());
}

}  // namespace

// libburn's messages name no drive, so its queue stays one for the process.
const TLibraryMessageQueue& LibburnQueue() {
  static const TLibraryMessageQueue queue(ObtainLibburn);
  return queue;
}

void InitializeLibburn() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = burn_initialize() == 1;
    if (ok) burn_msgs_set_severities(kAll, kNever, kPrefix);
  });
  if (!ok) throw EDiscError(kGeneralFailure, "libburn cannot be initialized");
}

std::string TakeLibburnMessage() {
  std::string last = LibburnQueue().TakeLast("SORRY");
  Drain();
  return last;
}

std::string WithLibburnMessage(const std::string& what) {
  std::string message = TakeLibburnMessage();
  return message.empty() ? what : what + ": " + message;
}

std::vector<std::string> TakeLibburnWarnings() {
  std::vector<std::string> messages;
  {
    std::lock_guard<std::mutex> lock(WarningsMutex());
    messages.swap(KeptWarnings());
  }
  for (const TLibraryMessage& message : LibburnQueue().Take("WARNING")) messages.push_back(kPrefix + message.text);
  Drain();
  return messages;
}

}  // namespace lw::disc
