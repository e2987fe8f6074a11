#include "Platform/FileReadAhead.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <new>
#include <mutex>

namespace lw {
namespace {

// The buffers start on a page: the kernel's copy from the page cache into
// a buffer that is not aligned as its pages are costs about half again as
// much system time.
constexpr size_t kPageSize = 4096;

struct TReadBlock {
  uint8_t* data = nullptr;
  size_t size = 0;
  int error = 0;      // errno of a failed read
  bool last = false;  // the end of the file was reached (or a read failed)
};

// Fills the block to its capacity, or up to the end of the file.
void FillBlock(int fd, TReadBlock& block) {
  block.size = 0;
  block.error = 0;
  while (block.size < kReadAheadBlockSize) {
    const ssize_t n = ::read(fd, block.data + block.size, kReadAheadBlockSize - block.size);
    if (n < 0) {
      if (errno == EINTR) continue;
      block.error = errno;
      break;
    }
    if (n == 0) break;
    block.size += static_cast<size_t>(n);
  }
  block.last = block.error != 0 || block.size < kReadAheadBlockSize;
}

// Two blocks: the reader thread fills one while the caller consumes the
// other. Block k lives in buffer k % 2; the reader may fill block k once
// block k - 2 is consumed. The thread is a plain one whose routine
// allocates nothing, so it sets up no heap arena of its own.
class TReadAhead {
 public:
  explicit TReadAhead(int fd)
      : fd_(fd), memory_(static_cast<uint8_t*>(std::aligned_alloc(kPageSize, 2 * kReadAheadBlockSize))) {
    if (!memory_) throw std::bad_alloc();
    blocks_[0].data = memory_.get();
    blocks_[1].data = memory_.get() + kReadAheadBlockSize;
  }
  ~TReadAhead() {
    if (!started_) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    spaceFreed_.notify_one();
    pthread_join(thread_, nullptr);
  }
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // False with the failed read's errno in error.
  bool Run(const TFileBlockConsumer& consume, int& error) {
    // The first block is read here: a small file needs no thread.
    FillBlock(fd_, blocks_[0]);
    filled_ = 1;
    if (!blocks_[0].last) started_ = pthread_create(&thread_, nullptr, &TReadAhead::ReadRest, this) == 0;
    for (uint64_t k = 0;; ++k) {
      TReadBlock& block = blocks_[k % 2];
      if (k > 0) {
        if (started_) {
          std::unique_lock<std::mutex> lock(mutex_);
          blockFilled_.wait(lock, [&] { return filled_ > k; });
        } else {
          FillBlock(fd_, block);
        }
      }
      if (block.error != 0) {
        error = block.error;
        return false;
      }
      if (block.size > 0) consume(block.data, block.size);
      if (block.last) return true;
      if (started_) {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          consumed_ = k + 1;
        }
        spaceFreed_.notify_one();
      }
    }
  }

 private:
  static void* ReadRest(void* self) {
    static_cast<TReadAhead*>(self)->ReadLoop();
    return nullptr;
  }

  void ReadLoop() {
    for (uint64_t k = 1;; ++k) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        spaceFreed_.wait(lock, [&] { return stop_ || k < consumed_ + 2; });
        if (stop_) return;
      }
      TReadBlock& block = blocks_[k % 2];
      FillBlock(fd_, block);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        filled_ = k + 1;
      }
      blockFilled_.notify_one();
      if (block.last) return;
    }
  }

  struct TFree {
    void operator()(uint8_t* p) const { std::free(p); }
  };

  const int fd_;
  std::unique_ptr<uint8_t, TFree> memory_;
  TReadBlock blocks_[2];
  std::mutex mutex_;
  std::condition_variable blockFilled_, spaceFreed_;
  uint64_t filled_ = 0, consumed_ = 0;  // counts of blocks
  bool stop_ = false;
  bool started_ = false;
  pthread_t thread_{};
};

}  // namespace

bool ReadFileAhead(int fd, const TFileBlockConsumer& consume) {
  // Asks for the kernel's larger read-ahead; only a hint, so its result
  // does not matter.
  (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  int error = 0;
  bool ok;
  {
    TReadAhead reader(fd);
    ok = reader.Run(consume, error);
  }
  // Set after the reader thread is joined, which could change errno.
  if (!ok) errno = error;
  return ok;
}

}  // namespace lw
