/*
 * Recognises .NET programs by reading the headers of a PE file, and keeps the process-wide name of
 * the runtime that starts them. The check walks from the DOS header to the PE signature, the
 * optional header and the CLI directory entry, and gives false at the first step that does not
 * fit. The runtime name is independent of that check: it starts as the default, and setter and
 * getter share it under one mutex.
 */
#include "Platform/ManagedAssembly.h"

#include "Platform/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>

namespace lw {

namespace {

// All headers looked at must lie within these first bytes; a PE header further in gives false.
constexpr size_t kHeaderBytes = 4096;
constexpr size_t kPeOffsetField = 0x3c;
constexpr size_t kCoffHeaderSize = 20;
constexpr uint16_t kPe32Magic = 0x10b;
constexpr uint16_t kPe32PlusMagic = 0x20b;
constexpr uint32_t kCliHeaderDirectory = 14;

uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

std::mutex runtimeMutex;
std::string& RuntimeValue() {
  static std::string runtime = kDefaultManagedRuntime;
  return runtime;
}

}  // namespace

bool IsManagedAssembly(const std::string& path) {
  TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return false;
  unsigned char bytes[kHeaderBytes];
  ssize_t got = 0;
  // A read may return fewer bytes than asked, so reading goes on until the buffer is full, the
  // file ends or an error occurs.
  while (got < static_cast<ssize_t>(sizeof bytes)) {
    ssize_t n = ::read(fd.Get(), bytes + got, sizeof bytes - static_cast<size_t>(got));
    if (n <= 0) break;
    got += n;
  }
  const size_t size = got > 0 ? static_cast<size_t>(got) : 0;
  if (size < kPeOffsetField + 4 || bytes[0] != 'M' || bytes[1] != 'Z') return false;
  const size_t pe = Read32(bytes + kPeOffsetField);
  // Testing pe > size first keeps the unsigned subtraction from wrapping round.
  if (pe > size || size - pe < 4 + kCoffHeaderSize) return false;
  if (bytes[pe] != 'P' || bytes[pe + 1] != 'E' || bytes[pe + 2] != 0 || bytes[pe + 3] != 0) return false;
  const size_t optionalSize = Read16(bytes + pe + 4 + 16);
  const size_t optional = pe + 4 + kCoffHeaderSize;
  if (optional + optionalSize > size || optionalSize < 2) return false;
  const uint16_t magic = Read16(bytes + optional);
  size_t countField = 0;
  if (magic == kPe32Magic) countField = 92;
  else if (magic == kPe32PlusMagic) countField = 108;
  else return false;
  // The directory table follows its count field. For PE32, entry 14 starts at 96 + 14 * 8 = 208,
  // so the optional header needs 216 bytes; PE32+ needs 232.
  const size_t directories = countField + 4;
  const size_t cliEntry = directories + kCliHeaderDirectory * 8;
  if (cliEntry + 8 > optionalSize) return false;
  if (Read32(bytes + optional + countField) <= kCliHeaderDirectory) return false;
  return Read32(bytes + optional + cliEntry) != 0 && Read32(bytes + optional + cliEntry + 4) != 0;
}

void SetManagedRuntime(const std::string& program) {
  std::lock_guard<std::mutex> lock(runtimeMutex);
  RuntimeValue() = program.empty() ? std::string(kDefaultManagedRuntime) : program;
}

std::string ManagedRuntime() {
  std::lock_guard<std::mutex> lock(runtimeMutex);
  return RuntimeValue();
}

}  // namespace lw
