// ReadFileAhead: every byte once and in order, around the block size, from
// a pipe that gives short reads, and the ways it stops.

#include "Platform/FileReadAhead.h"
#include "Platform/FileDescriptor.h"

#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// The bytes handed out, and the size of every block.
struct Collected {
  std::string bytes;
  std::vector<size_t> sizes;
  lw::TFileBlockConsumer Consumer() {
    return [this](const uint8_t* data, size_t size) {
      bytes.append(reinterpret_cast<const char*>(data), size);
      sizes.push_back(size);
    };
  }
};

TEST(FileReadAhead, HandsOutEveryByteInOrderInFullBlocks) {
  constexpr size_t kBlock = lw::kReadAheadBlockSize;
  lwtest::TempDir dir;
  for (size_t size : {size_t{0}, size_t{1}, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock, 5 * kBlock + 77}) {
    const std::string content = RandomBytes(size, static_cast<unsigned>(size));
    lw::TFd fd(::open(dir.Write("f" + std::to_string(size), content).c_str(), O_RDONLY));
    ASSERT_TRUE(fd.Valid());
    Collected got;
    ASSERT_TRUE(lw::ReadFileAhead(fd.Get(), got.Consumer())) << size;
    EXPECT_TRUE(got.bytes == content) << size;
    // Every block but the last is full, and none is empty.
    for (size_t i = 0; i < got.sizes.size(); ++i) {
      EXPECT_GT(got.sizes[i], 0u) << size;
      if (i + 1 < got.sizes.size()) EXPECT_EQ(got.sizes[i], kBlock) << size;
    }
    EXPECT_EQ(got.sizes.size(), (size + kBlock - 1) / kBlock) << size;
  }
}

TEST(FileReadAhead, StartsAtTheCurrentPosition) {
  lwtest::TempDir dir;
  const std::string content = RandomBytes(3 * lw::kReadAheadBlockSize, 7);
  lw::TFd fd(::open(dir.Write("f", content).c_str(), O_RDONLY));
  ASSERT_EQ(::lseek(fd.Get(), 1000, SEEK_SET), 1000);
  Collected got;
  ASSERT_TRUE(lw::ReadFileAhead(fd.Get(), got.Consumer()));
  EXPECT_TRUE(got.bytes == content.substr(1000));
}

// A pipe gives at most what was written so far: the blocks are still
// filled before they are handed out.
TEST(FileReadAhead, FillsBlocksFromShortReads) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  lw::TFd readEnd(ends[0]);
  const std::string content = RandomBytes(2 * lw::kReadAheadBlockSize + 4097, 11);
  std::thread writer([&content, fd = ends[1]] {
    for (size_t done = 0; done < content.size();) {
      const ssize_t n = ::write(fd, content.data() + done, std::min<size_t>(4093, content.size() - done));
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fd);
  });
  Collected got;
  const bool ok = lw::ReadFileAhead(readEnd.Get(), got.Consumer());
  writer.join();
  ASSERT_TRUE(ok);
  EXPECT_TRUE(got.bytes == content);
  EXPECT_EQ(got.sizes, (std::vector<size_t>{lw::kReadAheadBlockSize, lw::kReadAheadBlockSize, 4097}));
}

TEST(FileReadAhead, ReportsAFailedReadWithErrno) {
  lwtest::TempDir dir;
  lw::TFd fd(::open(dir.Path().c_str(), O_RDONLY));  // a folder: read fails
  ASSERT_TRUE(fd.Valid());
  Collected got;
  errno = 0;
  EXPECT_FALSE(lw::ReadFileAhead(fd.Get(), got.Consumer()));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_TRUE(got.sizes.empty());
}

// An exception from the consumer stops the reading while the second
// thread is still at work, and passes on.
TEST(FileReadAhead, PassesOnTheConsumersException) {
  lwtest::TempDir dir;
  lw::TFd fd(::open(dir.Write("f", RandomBytes(6 * lw::kReadAheadBlockSize, 3)).c_str(), O_RDONLY));
  int calls = 0;
  auto failOnSecond = [&](const uint8_t*, size_t) {
    if (++calls == 2) throw std::runtime_error("stop");
  };
  EXPECT_THROW(lw::ReadFileAhead(fd.Get(), failOnSecond), std::runtime_error);
  EXPECT_EQ(calls, 2);
}

}  // namespace
