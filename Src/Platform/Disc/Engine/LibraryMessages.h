// The message queues of the disc engine's libraries: libburn and libisofs
// each queue what they have to say instead of printing it, and the engine
// takes it off their queues through one reader.
#pragma once

#include <string>
#include <vector>

namespace lw::disc {

// One message taken off a library's queue.
struct TLibraryMessage {
  int code = 0;
  std::string severity;  // the library's name of it: "WARNING", "SORRY", ...
  std::string text;      // made valid UTF-8
  int origin = 0;        // what it is about: libisofs's image id; 0 for libburn
};

// A library's queue, read through the library's obtain call.
class TLibraryMessageQueue {
 public:
  // Hands out the oldest message of minimumSeverity or worse (a name of the
  // library's) into message; false when there is none. The library drops
  // the lesser messages queued before it.
  using TObtain = bool (*)(const char* minimumSeverity, TLibraryMessage& message);

  explicit TLibraryMessageQueue(TObtain obtain) : obtain_(obtain) {}

  // Every queued message of minimumSeverity or worse, oldest first; the
  // queue is empty afterwards.
  std::vector<TLibraryMessage> Take(const char* minimumSeverity) const;
  // The text of the last of them, empty when there was none.
  std::string TakeLast(const char* minimumSeverity) const;

 private:
  TObtain obtain_;
};

// The two queues, each the library's one queue of the process: libisofs
// names the image of each message (its origin), and the image's message log
// (IsoMessages.h) takes it; libburn's messages name no drive, so what it
// queued is taken by whoever reports a libburn failure (Libburn.h).
const TLibraryMessageQueue& LibburnQueue();  // Libburn.cpp
const TLibraryMessageQueue& IsoQueue();      // IsoMessages.cpp

}  // namespace lw::disc
