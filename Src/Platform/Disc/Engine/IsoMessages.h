// libisofs's own messages, queued by the library and handed to the image
// they are about: a warning for what it changed, an error for what it left
// out, and a source failure for a file whose data could not be read in
// full (which then fails the reading of the image's data).
#pragma once

#include "Platform/Disc/FileSystemImage.h"

#include <atomic>
#include <string>
#include <vector>

namespace lw::disc {

// Makes libisofs queue its messages instead of printing them; called once
// the library is initialised.
void QueueIsoMessages();

// The messages of one image (by its libisofs message id). The queue is the
// library's (IsoQueue, LibraryMessages.h), shared by every image of the
// process: whoever collects hands each message to the log of its image.
class TIsoMessageLog {
 public:
  explicit TIsoMessageLog(int imageId);
  ~TIsoMessageLog();  // collects what is queued for the image and drops it
  TIsoMessageLog(const TIsoMessageLog&) = delete;
  TIsoMessageLog& operator=(const TIsoMessageLog&) = delete;

  // Takes what libisofs queued so far into the logs of their images.
  void Collect();
  // Notes that the source file path could not be read in full when its
  // data was written; what the library says about it next belongs to it.
  void NoteSourceFailure(const std::string& path);
  // Adds a message of our own about the image.
  void Add(TImageMessage::TKind kind, const std::string& text);
  // The messages collected since the last call, oldest first.
  std::vector<TImageMessage> Take();
  // Whether an error or a source failure was collected; then the first
  // one's text (for a source failure, one that names the file).
  bool Failed() const { return failed_.load(std::memory_order_acquire); }
  std::string Failure() const;

 private:
  // One message of the queue for this image; severity is libisofs's name.
  void Receive(int code, const std::string& severity, const std::string& text);
  void NoteFailure(const std::string& text);

  int imageId_;
  std::vector<TImageMessage> messages_;
  std::string failedFile_;  // named by the "ERRFILE" entry before a failure
  bool sourceFailed_ = false;
  std::string failure_;  // the first error or source failure
  std::atomic<bool> failed_{false};
};

}  // namespace lw::disc
