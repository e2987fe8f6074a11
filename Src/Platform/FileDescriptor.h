// A file descriptor owned by a scope: closed when it goes, on every road.
#pragma once

#include <unistd.h>

namespace lw {

class TFd {
 public:
  TFd() = default;
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() { Close(); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  TFd(TFd&& other) noexcept : fd_(other.Release()) {}
  TFd& operator=(TFd&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = other.Release();
    }
    return *this;
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Hands the descriptor over; the object no longer closes it.
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // Closes now; false (errno set) when close fails, for writers that must
  // know their data reached the file.
  bool CloseChecked() {
    if (fd_ < 0) return true;
    return ::close(Release()) == 0;
  }

 private:
  int fd_ = -1;
};

}  // namespace lw
