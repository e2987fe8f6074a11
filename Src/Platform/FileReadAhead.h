// Reading a whole file while the caller works on what was read.
//
// A caller that digests a file block by block (a checksum) waits for each
// read in turn: the kernel's copy from the page cache stands in line with
// the caller's work. ReadFileAhead reads the next block on a second thread
// while the caller works on the last one, through two buffers, so the file
// is read in about the time the caller's work takes alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lw {

using TFileBlockConsumer = std::function<void(const uint8_t* data, size_t size)>;

// The size of the blocks ReadFileAhead hands out (the last may be shorter).
inline constexpr size_t kReadAheadBlockSize = size_t{1} << 20;

// Reads fd from its current position to its end and hands every byte to
// consume once, in order, in blocks of up to kReadAheadBlockSize bytes (an
// empty file gives no call). A file that fits in one block is read on the
// caller's thread alone; so is every file when no thread can be started.
// False with errno set when a read fails: the blocks before the failure
// have been consumed. An exception from consume stops the reading and
// passes on.
bool ReadFileAhead(int fd, const TFileBlockConsumer& consume);

}  // namespace lw
