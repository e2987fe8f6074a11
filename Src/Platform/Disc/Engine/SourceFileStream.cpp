#include "Platform/Disc/Engine/SourceFileStream.h"

#include "Platform/Disc/Engine/IsoMessages.h"

#define LIBISOFS_WITHOUT_LIBBURN
#include <cstdint>
#include <libisofs/libisofs.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace lw::disc {

namespace {

// The file-system id of these streams' (device, inode) ids, apart from
// libisofs's own; one file added twice is still stored once.
constexpr unsigned int kSourceFileSystemId = 0x4C57;

// libisofs asks for its data one 2048-byte block at a time; the file is
// read in pieces of up to this size and handed out from memory, so a large
// file costs one read call per piece rather than one per block.
constexpr size_t kReadAhead = 256 * 1024;

// struct iso_stream as libisofs lays it out (its C definition names a
// member "class"); libisofs frees it with free() after the last reference.
struct TIsoStreamRecord {
  IsoStreamIface* iface;
  int refcount;
  void* data;
};

struct TSourceFile {
  std::string path;
  off_t size;
  dev_t device;
  ino_t inode;
  std::shared_ptr<TIsoMessageLog> log;
  bool open = false;
  int fd = -1;     // -1 while open: the file could not be opened
  off_t done = 0;  // bytes handed to libisofs
  bool failed = false;
  // What was read from the file and not yet handed out: the bytes
  // [next, end) of buffer, which is there while the file is open.
  std::unique_ptr<char[]> buffer{};
  size_t next = 0;
  size_t end = 0;
  bool ended = false;  // the file gave no more bytes before its size
};

TSourceFile& Source(IsoStream* stream) {
  return *static_cast<TSourceFile*>(reinterpret_cast<TIsoStreamRecord*>(stream)->data);
}

void NoteFailure(TSourceFile& source) {
  if (source.failed) return;
  source.failed = true;
  source.log->NoteSourceFailure(source.path);
}

// A source that cannot be opened or has another size is noted here and
// read as ending at once or at its end: libisofs is told of no failure,
// since it would report it as one of an unknown source and pad the file
// with zeros; the noted failure fails the image's data instead.
int OpenSource(IsoStream* stream) {
  TSourceFile& source = Source(stream);
  if (source.open) return static_cast<int>(ISO_FILE_ALREADY_OPENED);
  source.open = true;
  source.done = 0;
  source.next = source.end = 0;
  source.ended = false;
  source.fd = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat now {};
  if (source.fd < 0 || ::fstat(source.fd, &now) != 0 || now.st_size != source.size) NoteFailure(source);
  if (source.fd >= 0 && source.size > 0) {
    // An exception must not pass through libisofs: no memory is its error.
    source.buffer.reset(new (std::nothrow) char[std::min<size_t>(kReadAhead, static_cast<size_t>(source.size))]);
    if (!source.buffer) {
      ::close(source.fd);
      source.fd = -1;
      source.open = false;
      return static_cast<int>(ISO_OUT_OF_MEM);
    }
  }
  return 1;
}

int CloseSource(IsoStream* stream) {
  TSourceFile& source = Source(stream);
  if (!source.open) return static_cast<int>(ISO_FILE_NOT_OPENED);
  // A file that grew after its data was read is not the file that was added.
  struct stat now {};
  if (source.fd >= 0 && source.done == source.size && (::fstat(source.fd, &now) != 0 || now.st_size != source.size))
    NoteFailure(source);
  if (source.fd >= 0) ::close(source.fd);
  source.fd = -1;
  source.open = false;
  source.buffer.reset();
  return 1;
}

off_t SourceSize(IsoStream* stream) { return Source(stream).size; }

// Refills the buffer with the file's next bytes, at most as many as are
// left of the size it was added with; false when the file gives none.
bool FillBuffer(TSourceFile& source) {
  const off_t unread = source.size - source.done;
  const size_t want = std::min<size_t>(kReadAhead, static_cast<size_t>(unread));
  source.next = source.end = 0;
  while (source.end < want) {
    ssize_t n = ::read(source.fd, source.buffer.get() + source.end, want - source.end);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      NoteFailure(source);  // unreadable, or cut short since it was added
      source.ended = true;
      break;
    }
    source.end += static_cast<size_t>(n);
  }
  return source.end > 0;
}

// Fills count bytes unless the file ends first; never past the size it was
// added with.
int ReadSource(IsoStream* stream, void* buffer, size_t count) {
  TSourceFile& source = Source(stream);
  if (!source.open) return static_cast<int>(ISO_FILE_NOT_OPENED);
  if (source.fd < 0) return 0;
  const off_t left = source.size - source.done;
  if (static_cast<off_t>(count) > left) count = static_cast<size_t>(left);
  size_t filled = 0;
  auto* out = static_cast<char*>(buffer);
  while (filled < count) {
    if (source.next == source.end && (source.ended || !FillBuffer(source))) break;
    const size_t n = std::min(count - filled, source.end - source.next);
    std::memcpy(out + filled, source.buffer.get() + source.next, n);
    source.next += n;
    filled += n;
    source.done += static_cast<off_t>(n);
  }
  return static_cast<int>(filled);
}

int SourceIsRepeatable(IsoStream*) { return 1; }

void SourceId(IsoStream* stream, unsigned int* fileSystem, dev_t* device, ino_t* inode) {
  const TSourceFile& source = Source(stream);
  *fileSystem = kSourceFileSystemId;
  *device = source.device;
  *inode = source.inode;
}

void FreeSource(IsoStream* stream) {
  TSourceFile* source = &Source(stream);
  if (source->fd >= 0) ::close(source->fd);
  delete source;
}

int UpdateSourceSize(IsoStream*) { return 1; }

IsoStreamIface kSourceFileStream = {
    1,        {'u', 's', 'e', 'r'}, OpenSource,       CloseSource, SourceSize, ReadSource, SourceIsRepeatable,
    SourceId, FreeSource,           UpdateSourceSize, nullptr,     nullptr,    nullptr};

}  // namespace

IsoStream* NewSourceFileStream(const std::string& path, const struct stat& info, std::shared_ptr<TIsoMessageLog> log) {
  auto* source = new TSourceFile{path, info.st_size, info.st_dev, info.st_ino, std::move(log)};
  auto* record = static_cast<TIsoStreamRecord*>(std::malloc(sizeof(TIsoStreamRecord)));
  if (!record) {
    delete source;
    return nullptr;
  }
  record->iface = &kSourceFileStream;
  record->refcount = 1;
  record->data = source;
  return reinterpret_cast<IsoStream*>(record);
}

}  // namespace lw::disc
