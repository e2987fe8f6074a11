// File copies in two steps, and copies of many files at once.
//
// CopyFile (FileSystem.h) writes a file's copy beside its target without a
// name and names it when complete. The two steps can be taken apart: a
// prepared copy holds the complete, still unnamed file, and committing it
// gives it its name. TParallelFileCopier copies a batch of files on several
// threads: a copy of a small file costs far more in system calls than in
// data, and those of different files run side by side.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/AtomicFile.h"
#include "Platform/FileDescriptor.h"
#include "Platform/FileSystem.h"

namespace lw {

// What a copy may find under the target's name. New: nothing is expected
// there, so it is not looked for, and a file that appears meanwhile is
// never replaced (the copy fails with 80 when it is named).
enum class TCopyTarget { MayExist, New };

// A copy whose data, mode, stored flags and last-write time are written to
// an unnamed file beside the target; dropped without Commit, it leaves nothing.
struct TPreparedCopy {
  TPendingFile file;
  std::string target;  // the native path the file gets, links resolved
  bool replace = false;
  bool targetExists = false;  // a file stood under the target's name when checked
  uint64_t size = 0;          // the bytes copied
  // The file the commit replaces, when the copy was asked to hold it: it
  // is freed (its blocks given back) when this closes, not in the rename.
  TFd replaced;
};

// The first step of CopyFile: every check and refusal of CopyFile, then the
// data written. False with the last error set as CopyFile sets it.
bool PrepareFileCopy(const std::string& source, const std::string& target, bool failIfExists, TPreparedCopy& copy,
                     TCopyTarget kind = TCopyTarget::MayExist, const TCopyProgress& progress = nullptr,
                     const std::atomic<bool>* cancel = nullptr);
// PrepareFileCopy for paths already mapped to this machine (NativePath).
// holdReplaced: an existing target file is kept open in copy.replaced.
bool PrepareNativeFileCopy(const std::string& source, const std::string& target, bool failIfExists, TPreparedCopy& copy,
                           TCopyTarget kind, bool holdReplaced, const TCopyProgress& progress = nullptr,
                           const std::atomic<bool>* cancel = nullptr);
// The second step: the prepared file gets its name (80 when failIfExists
// and a file of that name appeared meanwhile).
bool CommitFileCopy(TPreparedCopy& copy);

// One copy of a batch for TParallelFileCopier: what to copy, and afterwards
// whether it was copied (error: the last error when not).
struct TQueuedFileCopy {
  std::string source, target;
  // The same paths mapped to this machine (NativePath): left empty, they
  // are mapped when the copy begins; a caller that has mapped them already
  // gives them here.
  std::string nativeSource, nativeTarget;
  bool failIfExists = false;
  // The target may exist and is then replaced whole (CopyFile with
  // TCopyTarget::MayExist); otherwise it is new (TCopyTarget::New).
  bool replace = false;
  bool copied = false;
  uint32_t error = 0;
  uint64_t size = 0;                        // the source's size when it was opened
  std::unique_ptr<TPreparedCopy> prepared;  // a replacement waiting for its turn
};

// Copies batches of files on several threads at once, the calling thread
// among them. Every copy follows CopyFile's rules: complete under its name
// or absent. New targets are named as soon as they are written; a
// replacement is written on any thread but put in its target's place in
// the batch's order, only once every copy before it succeeded, so a failure
// leaves every later existing target as it was.
class TParallelFileCopier {
 public:
  // threads: how many copy at once, the caller included (at least one).
  explicit TParallelFileCopier(unsigned threads = DefaultThreads());
  ~TParallelFileCopier();
  TParallelFileCopier(const TParallelFileCopier&) = delete;
  TParallelFileCopier& operator=(const TParallelFileCopier&) = delete;

  // Up to four threads, fewer on a machine with fewer cores.
  static unsigned DefaultThreads();

  // Copies every file of the batch and returns when all are done. The
  // calling thread asks stop (when given) before each copy it begins; once
  // that answers true no further copy begins, those fail with 1235, and
  // copies being written end at their next chunk. New copies after one that
  // failed may be left out (failing with 1235 too); replacements after it
  // always are.
  void CopyAll(std::vector<TQueuedFileCopy>& batch, const std::function<bool()>& stop = nullptr);

 private:
  void Work();
  void Stop();  // ends and joins the workers
  void CopyFrom(std::vector<TQueuedFileCopy>& batch, const std::function<bool()>* stop);
  void NoteFailure(size_t index);  // keeps the first failure's index
  // Marks a copy done and commits the replacements whose turn has come.
  void Done(std::vector<TQueuedFileCopy>& batch, size_t index);
  void CommitInTurn(std::vector<TQueuedFileCopy>& batch);
  // Passes the done copies from turn_ on, committing the replacements;
  // the caller holds turnMutex_. Returns the new turn.
  size_t AdvanceTurn(std::vector<TQueuedFileCopy>& batch);
  // Closes files replaced by committed copies (see TPreparedCopy::replaced):
  // one, or all when all is set. Every copying thread takes its share, so
  // the replaced files are freed side by side, not one after another in
  // the ordered commits.
  void ReleaseReplaced(bool all);

  std::mutex mutex_;
  std::condition_variable wake_;  // a batch begins, or the copier stops
  std::condition_variable idle_;  // the last worker left the batch
  std::vector<TQueuedFileCopy>* batch_ = nullptr;
  uint64_t generation_ = 0;  // counts the batches
  unsigned busy_ = 0;        // workers still in the batch
  bool stopping_ = false;
  std::atomic<size_t> next_{0};          // the next copy to begin
  std::atomic<size_t> firstFailure_{0};  // the first copy that failed
  std::atomic<bool> cancel_{false};
  // The ordered commits: done_[i] once copy i is written (or failed),
  // turn_ the first copy not yet passed, failedBefore_ once a copy failed
  // (no replacement after it is committed). One thread at a time moves
  // turn_, holding turnMutex_.
  std::unique_ptr<std::atomic<bool>[]> done_;
  std::atomic<size_t> turn_{0};
  bool failedBefore_ = false;
  std::mutex turnMutex_;
  std::mutex releaseMutex_;
  std::vector<TFd> replaced_;             // files replaced by commits, still held open
  std::atomic<size_t> replacedCount_{0};  // replaced_.size(), read without the lock
  std::vector<std::thread> workers_;
};

// Deletes the new targets of the copies of a batch from first on that were
// copied: after the copy at first - 1 failed, the target then holds what a
// copy of one file after another would have left (no replacement after a
// failure was committed).
void RemoveCopiedTargets(std::vector<TQueuedFileCopy>& batch, size_t first);

}  // namespace lw
