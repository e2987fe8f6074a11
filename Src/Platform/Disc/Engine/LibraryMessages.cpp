/*
 * Empties a library's message queue by calling its obtain function until it returns false, and
 * keeps either all the messages in order or just the last text.
 */
#include "Platform/Disc/Engine/LibraryMessages.h"

namespace lw::disc {

std::vector<TLibraryMessage> TLibraryMessageQueue::Take(const char* minimumSeverity) const {
  std::vector<TLibraryMessage> messages;
  TLibraryMessage message;
  while (obtain_(minimumSeverity, message)) messages.push_back(message);
  return messages;
}

std::string TLibraryMessageQueue::TakeLast(const char* minimumSeverity) const {
  std::string last;
  TLibraryMessage message;
  while (obtain_(minimumSeverity, message)) last = message.text;
  return last;
}

}  // namespace lw::disc
