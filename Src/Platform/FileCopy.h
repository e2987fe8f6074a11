// File copies in two steps, and copies of many files at once.
//
// CopyFile (FileSystem.h) writes a file's copy beside its target without a
// name and names it when complete. The two steps can be taken apart: a
// prepared copy holds the complete, still unnamed file, and committing it
// gives it its name. TParallelFileCopier copies a batch of files into new
// targets on several threads: a copy of a small file costs far more in
// system calls than in data, and those of different files run side by side.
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
  uint64_t size = 0;  // the bytes copied
};

// The first step of CopyFile: every check and refusal of CopyFile, then the
// data written. False with the last error set as CopyFile sets it.
bool PrepareFileCopy(const std::string& source, const std::string& target, bool failIfExists, TPreparedCopy& copy,
                     TCopyTarget kind = TCopyTarget::MayExist, const TCopyProgress& progress = nullptr,
                     const std::atomic<bool>* cancel = nullptr);
// The second step: the prepared file gets its name (80 when failIfExists
// and a file of that name appeared meanwhile).
bool CommitFileCopy(TPreparedCopy& copy);

// One copy of a batch for TParallelFileCopier: what to copy, and afterwards
// whether it was copied (error: the last error when not).
struct TNewFileCopy {
  std::string source, target;
  bool failIfExists = false;
  bool copied = false;
  uint32_t error = 0;
  uint64_t size = 0;  // the source's size when it was opened
};

// Copies batches of files to targets that do not exist yet on several
// threads at once, the calling thread among them. Every copy follows
// CopyFile's rules with TCopyTarget::New: complete under its name or absent.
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
  // copies being written end at their next chunk. Copies after one that
  // failed may be left out (failing with 1235 too).
  void CopyAll(std::vector<TNewFileCopy>& batch, const std::function<bool()>& stop = nullptr);

 private:
  void Work();
  void Stop();  // ends and joins the workers
  void CopyFrom(std::vector<TNewFileCopy>& batch, const std::function<bool()>* stop);

  std::mutex mutex_;
  std::condition_variable wake_;  // a batch begins, or the copier stops
  std::condition_variable idle_;  // the last worker left the batch
  std::vector<TNewFileCopy>* batch_ = nullptr;
  uint64_t generation_ = 0;  // counts the batches
  unsigned busy_ = 0;        // workers still in the batch
  bool stopping_ = false;
  std::atomic<size_t> next_{0};          // the next copy to begin
  std::atomic<size_t> firstFailure_{0};  // the first copy that failed
  std::atomic<bool> cancel_{false};
  std::vector<std::thread> workers_;
};

// Deletes the targets of the copies of a batch from first on that were
// copied: after the copy at first - 1 failed, the target then holds what a
// copy of one file after another would have left.
void RemoveCopiedTargets(std::vector<TNewFileCopy>& batch, size_t first);

}  // namespace lw
