#include "Platform/FileCopy.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "Platform/Errors.h"
#include "Platform/PathMapping.h"

namespace lw {

unsigned TParallelFileCopier::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores / 2, 1u, 4u);
}

TParallelFileCopier::TParallelFileCopier(unsigned threads) {
  const unsigned workers = std::max(threads, 1u) - 1;
  try {
    workers_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
  } catch (...) {
    Stop();
    throw;
  }
}

TParallelFileCopier::~TParallelFileCopier() { Stop(); }

void TParallelFileCopier::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void TParallelFileCopier::CopyAll(std::vector<TQueuedFileCopy>& batch, const std::function<bool()>& stop) {
  next_ = 0;
  firstFailure_ = SIZE_MAX;
  cancel_ = false;
  done_ = std::make_unique<std::atomic<bool>[]>(batch.size());
  turn_ = 0;
  failedBefore_ = false;
  // A batch too small to share is copied by the caller alone: waking the
  // workers would cost more than it saves.
  const bool share = !workers_.empty() && batch.size() >= 2 * (workers_.size() + 1);
  if (share) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch_ = &batch;
      busy_ = static_cast<unsigned>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
  }
  CopyFrom(batch, stop ? &stop : nullptr);
  if (share) {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return busy_ == 0; });
    batch_ = nullptr;
  }
  // Every copy is done now; whatever is still waiting for its turn gets it.
  {
    std::lock_guard<std::mutex> lock(turnMutex_);
    AdvanceTurn(batch);
  }
  ReleaseReplaced(true);
  done_.reset();
}

void TParallelFileCopier::Work() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    std::vector<TQueuedFileCopy>& batch = *batch_;
    lock.unlock();
    CopyFrom(batch, nullptr);
    lock.lock();
    if (--busy_ == 0) idle_.notify_one();
  }
}

namespace {

// How far a replacement may be written ahead of the one whose turn it is:
// each waiting replacement holds an open file.
constexpr size_t kReplacementsAhead = 64;
// How many replaced files may wait to be closed before a thread closes
// more than one between two copies (each holds a descriptor).
constexpr size_t kReplacedHeld = 64;

}  // namespace

void TParallelFileCopier::CopyFrom(std::vector<TQueuedFileCopy>& batch, const std::function<bool()>* stop) {
  for (;;) {
    ReleaseReplaced(false);
    if (stop && !cancel_ && (*stop)()) cancel_ = true;
    const size_t index = next_.fetch_add(1);
    if (index >= batch.size()) {
      ReleaseReplaced(true);
      return;
    }
    TQueuedFileCopy& copy = batch[index];
    if (cancel_ || index > firstFailure_) {
      copy.copied = false;
      copy.error = kErrorRequestAborted;
      Done(batch, index);
      continue;
    }
    if (copy.replace)
      for (size_t turn = turn_.load(); index >= turn + kReplacementsAhead; turn = turn_.load()) turn_.wait(turn);
    if (copy.nativeSource.empty()) copy.nativeSource = NativePath(copy.source);
    if (copy.nativeTarget.empty()) copy.nativeTarget = NativePath(copy.target);
    auto prepared = std::make_unique<TPreparedCopy>();
    const TCopyTarget kind = copy.replace ? TCopyTarget::MayExist : TCopyTarget::New;
    bool ok = PrepareNativeFileCopy(copy.nativeSource, copy.nativeTarget, copy.failIfExists, *prepared, kind,
                                    copy.replace, nullptr, &cancel_);
    if (ok && !copy.replace) ok = CommitFileCopy(*prepared);
    copy.copied = ok && !copy.replace;
    copy.error = ok ? 0 : GetLastError();
    copy.size = prepared->size;
    if (ok && copy.replace) copy.prepared = std::move(prepared);
    if (!ok) NoteFailure(index);
    Done(batch, index);
  }
}

void TParallelFileCopier::NoteFailure(size_t index) {
  size_t first = firstFailure_;
  while (index < first && !firstFailure_.compare_exchange_weak(first, index)) {
  }
}

void TParallelFileCopier::Done(std::vector<TQueuedFileCopy>& batch, size_t index) {
  done_[index].store(true);
  CommitInTurn(batch);
}

void TParallelFileCopier::CommitInTurn(std::vector<TQueuedFileCopy>& batch) {
  while (turnMutex_.try_lock()) {
    const size_t start = turn_.load();
    const size_t turn = AdvanceTurn(batch);
    turnMutex_.unlock();
    if (turn != start) turn_.notify_all();
    // A copy marked done while this thread held the lock found it taken and
    // left its turn to this thread: look again.
    if (turn >= batch.size() || !done_[turn].load()) return;
  }
}

size_t TParallelFileCopier::AdvanceTurn(std::vector<TQueuedFileCopy>& batch) {
  size_t turn = turn_.load();
  for (; turn < batch.size() && done_[turn].load(); turn_.store(++turn)) {
    TQueuedFileCopy& copy = batch[turn];
    if (copy.prepared) {
      if (failedBefore_) {
        copy.error = kErrorRequestAborted;
      } else {
        copy.copied = CommitFileCopy(*copy.prepared);
        if (!copy.copied) {
          copy.error = GetLastError();
          NoteFailure(turn);
        } else if (copy.prepared->replaced.Valid()) {
          std::lock_guard<std::mutex> lock(releaseMutex_);
          replaced_.push_back(std::move(copy.prepared->replaced));
          replacedCount_.store(replaced_.size());
        }
      }
      copy.prepared.reset();  // an uncommitted replacement leaves nothing
    }
    if (!copy.copied) failedBefore_ = true;
  }
  return turn;
}

void TParallelFileCopier::ReleaseReplaced(bool all) {
  // A batch of new files replaces nothing: no lock is taken for it.
  while (replacedCount_.load() > 0) {
    TFd file;
    size_t left = 0;
    {
      std::lock_guard<std::mutex> lock(releaseMutex_);
      if (replaced_.empty()) return;
      file = std::move(replaced_.back());
      replaced_.pop_back();
      left = replaced_.size();
      replacedCount_.store(left);
    }
    file.Close();
    if (!all && left <= kReplacedHeld) return;
  }
}

void RemoveCopiedTargets(std::vector<TQueuedFileCopy>& batch, size_t first) {
  for (size_t i = first; i < batch.size(); ++i) {
    TQueuedFileCopy& copy = batch[i];
    // The target was made by this copy under a name that did not exist (a
    // replacement after a failure was never committed).
    if (copy.copied && !copy.replace)
      ::unlink((copy.nativeTarget.empty() ? NativePath(copy.target) : copy.nativeTarget).c_str());
    copy.copied = false;
  }
}

}  // namespace lw
