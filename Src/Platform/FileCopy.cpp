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

void TParallelFileCopier::CopyAll(std::vector<TNewFileCopy>& batch, const std::function<bool()>& stop) {
  next_ = 0;
  firstFailure_ = SIZE_MAX;
  cancel_ = false;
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
}

void TParallelFileCopier::Work() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    std::vector<TNewFileCopy>& batch = *batch_;
    lock.unlock();
    CopyFrom(batch, nullptr);
    lock.lock();
    if (--busy_ == 0) idle_.notify_one();
  }
}

void TParallelFileCopier::CopyFrom(std::vector<TNewFileCopy>& batch, const std::function<bool()>* stop) {
  for (;;) {
    if (stop && !cancel_ && (*stop)()) cancel_ = true;
    const size_t index = next_.fetch_add(1);
    if (index >= batch.size()) return;
    TNewFileCopy& copy = batch[index];
    if (cancel_ || index > firstFailure_) {
      copy.copied = false;
      copy.error = kErrorRequestAborted;
      continue;
    }
    TPreparedCopy prepared;
    copy.copied =
        PrepareFileCopy(copy.source, copy.target, copy.failIfExists, prepared, TCopyTarget::New, nullptr, &cancel_) &&
        CommitFileCopy(prepared);
    copy.error = copy.copied ? 0 : GetLastError();
    copy.size = prepared.size;
    if (!copy.copied) {
      size_t first = firstFailure_;
      while (index < first && !firstFailure_.compare_exchange_weak(first, index)) {
      }
    }
  }
}

void RemoveCopiedTargets(std::vector<TNewFileCopy>& batch, size_t first) {
  for (size_t i = first; i < batch.size(); ++i) {
    TNewFileCopy& copy = batch[i];
    // The target was made by this copy under a name that did not exist.
    if (copy.copied) ::unlink(NativePath(copy.target).c_str());
    copy.copied = false;
  }
}

}  // namespace lw
