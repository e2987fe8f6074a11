// Streams of the disc back end: a file opened as the source of an image
// item or of a burn, and the ISO image file being written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lw {
class TFileReplacement;
}

namespace lw::disc {

// What a write format burns: blocks read in order, laid out for a start
// block of the medium.
class IDiscDataStream {
 public:
  virtual ~IDiscDataStream() = default;
  // The exact size in bytes.
  virtual uint64_t Size() const = 0;
  // Reads up to count bytes; 0 at the end.
  virtual size_t Read(void* buffer, size_t count) = 0;
  // The block of the medium the stream's first block belongs at.
  virtual uint32_t StartBlock() const { return 0; }
  // The first 64 KiB to rewrite at block 0 of an overwritable medium once
  // the whole stream was written; empty when there is nothing to rewrite.
  virtual const std::vector<uint8_t>& OverwriteBuffer() const;
};

// A file opened for reading that other writers are kept off while it is
// open (a shared open-file-description lock; a program holding a write lock
// makes the open fail with the sharing violation).
class TFileReadStream : public IDiscDataStream {
 public:
  // Opens path (a native path); nullptr with the failure code
  // (CodeFromWinError of the system error) when it cannot be opened.
  static std::unique_ptr<TFileReadStream> Open(const std::string& path, uint32_t& code);
  ~TFileReadStream();
  TFileReadStream(const TFileReadStream&) = delete;
  TFileReadStream& operator=(const TFileReadStream&) = delete;

  const std::string& Path() const { return path_; }
  uint64_t Size() const override;
  // Reads up to count bytes at the current position; 0 at the end.
  // Raises EDiscError when the file cannot be read.
  size_t Read(void* buffer, size_t count) override;
  void SeekToStart();

 private:
  TFileReadStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

// A file written through the platform's replace layer: the bytes go to an
// unnamed file in the target's folder that Commit puts in the target's
// place in one step, so a failed, stopped or killed write leaves the target
// as it was (an older file of that name, or none) and nothing else.
class TFileWriteStream {
 public:
  // nullptr with the failure code (CodeFromWinError of the system error)
  // when the file cannot be made in the target's folder.
  static std::unique_ptr<TFileWriteStream> Create(const std::string& path, uint32_t& code);
  ~TFileWriteStream();  // discards the file unless committed
  TFileWriteStream(const TFileWriteStream&) = delete;
  TFileWriteStream& operator=(const TFileWriteStream&) = delete;

  // Raises EDiscError when the bytes cannot be written.
  void Write(const void* buffer, size_t count);
  // Flushes and replaces the target; raises EDiscError on failure.
  void Commit();

 private:
  explicit TFileWriteStream(std::string path);
  void WriteOut(const char* data, size_t count);
  void Flush();
  [[noreturn]] void Fail(const std::string& error);

  std::string path_;
  std::unique_ptr<TFileReplacement> file_;
  // Small writes (an image is copied block by block) are gathered here.
  std::vector<char> pending_;
  // Bytes written to the file, and those whose write-back to the disc was
  // started: the flush of Commit then waits only for the last of them.
  uint64_t written_ = 0;
  uint64_t writebackStarted_ = 0;
};

}  // namespace lw::disc
