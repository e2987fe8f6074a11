/*
 * Reads source files under a shared lock and writes an image file through a replacement that takes
 * the target's place only on commit. Both Open and Create return null with a failure code, while
 * later failures raise EDiscError. Written bytes pass from the gather buffer through WriteOut to
 * the replacement file, and Commit must come last, since it flushes what is still gathered.
 */
#include "Platform/Disc/DiscStreams.h"

#include "Platform/AtomicFile.h"
#include "Platform/Disc/DiscErrors.h"
#include "Platform/Errors.h"
#include "Platform/PathUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lw::disc {

namespace {

uint32_t CodeFromErrno(int err) { return CodeFromWinError(WinErrorFromErrno(err)); }

// A shared lock on the whole file; fails while another holder has a write lock.
bool LockShared(int fd) {
  // The zeroed fields matter: l_len 0 extends the lock to the end of the file however far it
  // grows, and F_OFD_SETLK requires l_pid to be 0.
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

const std::vector<uint8_t>& IDiscDataStream::OverwriteBuffer() const {
  static const std::vector<uint8_t> none;
  return none;
}

std::unique_ptr<TFileReadStream> TFileReadStream::Open(const std::string& path, uint32_t& code) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    code = CodeFromErrno(errno);
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    // Opening a directory read-only succeeds, so it is caught here, where errno holds no reason
    // and the code is chosen by hand.
    code = S_ISDIR(st.st_mode) ? CodeFromWinError(kErrorAccessDenied) : CodeFromErrno(errno);
    ::close(fd);
    return nullptr;
  }
  if (!LockShared(fd)) {
    code = (errno == EAGAIN || errno == EACCES) ? CodeFromWinError(kErrorSharingViolation) : CodeFromErrno(errno);
    ::close(fd);
    return nullptr;
  }
  code = 0;
  return std::unique_ptr<TFileReadStream>(new TFileReadStream(fd, path));
}

TFileReadStream::~TFileReadStream() { ::close(fd_); }

uint64_t TFileReadStream::Size() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) throw EDiscError(CodeFromErrno(errno), "Cannot read the size of " + path_);
  return static_cast<uint64_t>(st.st_size);
}

size_t TFileReadStream::Read(void* buffer, size_t count) {
  for (;;) {
    ssize_t n = ::read(fd_, buffer, count);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    // Kept before the message is built, as the calls that build it may change errno.
    int err = errno;
    throw EDiscError(CodeFromErrno(err), "Cannot read " + path_ + ": " + SysErrorMessage(WinErrorFromErrno(err)));
  }
}

void TFileReadStream::SeekToStart() {
  if (::lseek(fd_, 0, SEEK_SET) < 0) throw EDiscError(CodeFromErrno(errno), "Cannot seek in " + path_);
}

TFileWriteStream::TFileWriteStream(std::string path)
    : path_(std::move(path)), file_(std::make_unique<TFileReplacement>()) {}

TFileWriteStream::~TFileWriteStream() = default;

std::unique_ptr<TFileWriteStream> TFileWriteStream::Create(const std::string& path, uint32_t& code) {
  std::unique_ptr<TFileWriteStream> stream(new TFileWriteStream(path));
  if (!stream->file_->Open(path)) {
    code = CodeFromErrno(errno);
    return nullptr;
  }
  code = 0;
  return stream;
}

void TFileWriteStream::Write(const void* buffer, size_t count) {
  constexpr size_t kGather = 1 << 20;
  const char* p = static_cast<const char*>(buffer);
  // Flushing before a large block goes straight out keeps the bytes in order. With 2048-byte
  // writes, 512 fill the buffer to exactly 1 MiB and the 513th flushes it first.
  if (pending_.size() + count > kGather) Flush();
  if (count >= kGather) {
    WriteOut(p, count);
    return;
  }
  pending_.insert(pending_.end(), p, p + count);
}

void TFileWriteStream::Flush() {
  WriteOut(pending_.data(), pending_.size());
  pending_.clear();
}

void TFileWriteStream::WriteOut(const char* p, size_t count) {
  std::string error;
  if (!file_->IsOpen()) Fail("Cannot write " + path_ + ": the file was discarded after an earlier failure");
  if (!file_->Write(std::string_view(p, count), &error)) Fail(error);
  written_ += count;
  // The disc writes what is written so far while the image is made, so
  // the flush at the end does not wait for all of it. A hint only: where
  // it fails, the flush still writes everything.
  constexpr uint64_t kWritebackStep = 8 << 20;
  // Each range begins where the last one ended, so no byte is submitted twice. With 1 MiB flushes,
  // the eighth brings the difference to 8 MiB and starts the first write-back.
  if (written_ - writebackStarted_ >= kWritebackStep) {
    ::sync_file_range(file_->Fd(), static_cast<off_t>(writebackStarted_),
                      static_cast<off_t>(written_ - writebackStarted_), SYNC_FILE_RANGE_WRITE);
    writebackStarted_ = written_;
  }
}

void TFileWriteStream::Commit() {
  Flush();
  std::string error;
  if (!file_->Commit(&error)) Fail(error);
}

void TFileWriteStream::Fail(const std::string& error) {
  // Taken first, before anything here can change errno; zero means no system error is known, and
  // the general failure code stands in.
  const int err = errno;
  throw EDiscError(err ? CodeFromErrno(err) : kGeneralFailure, error);
}

}  // namespace lw::disc
