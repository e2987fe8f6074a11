// File-system images for discs and ISO image files: ISO 9660 (interchange
// level 3), Joliet, the volume label, an El Torito boot image, item times,
// and the import of a disc's previous session so a new session can be
// appended to it. The finished image is read as a stream of 2048-byte blocks
// whose exact size is known before the first byte is read. The tree is kept
// by the disc engine (libisofs), which the first image made opens; when it
// cannot be opened, the constructor raises EDiscError (kGeneralFailure).
//
// Paths inside the image use "\" (or "/"); a leading delimiter is optional.
// Failures raise EDiscError with the image codes of DiscErrors.h.
#pragma once

#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/DiscStreams.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lw::disc {

class TDiscRecorder2;
class TBurnDrive;
class IImageData;
class IImageTree;

// File systems an image holds (or-ed).
enum TFileSystemFlags : int { fsISO9660 = 1, fsJoliet = 2, fsUDF = 4 };

// The previous session of a disc, handed from the write format to the image
// that appends to it.
struct TMultisessionInfo {
  std::string backingFile;            // where the disc's blocks are read from
  std::shared_ptr<TBurnDrive> drive;  // or the libburn drive they are read through
  uint32_t importStartBlock = 0;      // where the volume descriptors of the newest session are found
  uint32_t nextWritableAddress = 0;
};

// El Torito boot options: no emulation, the x86 platform, a manufacturer
// text, and the boot image file.
struct TBootOptions {
  std::string manufacturer;
  int emulation = 0;   // 0: none
  int platformId = 0;  // 0: x86
  std::string bootImageFile;
};

// A message of the image library about an image, for the action's log.
struct TImageMessage {
  enum TKind {
    Warning,        // something was changed (a name, a setting); the image holds every file
    Error,          // something was left out or could not be done: the image must not be used
    SourceFailure,  // a source file could not be read in full; reading the image's data fails
  };
  TKind kind = Warning;
  std::string text;
};

// The image's data: blocks read in order.
class TImageStream : public IDiscDataStream {
 public:
  explicit TImageStream(std::shared_ptr<IImageData> data);
  ~TImageStream();
  TImageStream(const TImageStream&) = delete;
  TImageStream& operator=(const TImageStream&) = delete;

  uint64_t Size() const override;
  // Raises EDiscError when the image cannot be produced (a source file
  // that became unreadable).
  size_t Read(void* buffer, size_t count) override;
  // The image library's messages since the last call, oldest first: those
  // of writing the data, once it is read.
  std::vector<TImageMessage> TakeMessages();
  // Only the start itself can be sought: the image is produced once, in order.
  void SeekToStart();
  void Commit() {}
  uint32_t StartBlock() const override;
  // For a stream that does not start at block 0: the descriptors that make
  // the new session the one found at block 0, once the whole stream was read.
  const std::vector<uint8_t>& OverwriteBuffer() const override;

 private:
  std::shared_ptr<IImageData> data_;
};

struct TFileSystemImageResult {
  int64_t TotalBlocks = 0;
  int BlockSize = 2048;
  std::shared_ptr<TImageStream> ImageStream;
};

class TFileSystemImage;

// An item of the image's tree whose times can be set.
class TFsiItem {
 public:
  void SetLastAccessedTime(std::chrono::system_clock::time_point time);
  void SetLastModifiedTime(std::chrono::system_clock::time_point time);
  void SetCreationTime(std::chrono::system_clock::time_point time);

 private:
  friend class TFsiDirectoryItem;
  explicit TFsiItem(void* node) : node_(node) {}
  void* node_;
};

// The image's root folder.
class TFsiDirectoryItem {
 public:
  // Adds the folder path (its parent must exist); kImageDupName when an item
  // of that name exists, kImageItemNotFound when the parent is missing.
  void AddDirectory(const std::string& path);
  // Adds a file at path (its folder must exist) with the content of stream.
  void AddFile(const std::string& path, TFileReadStream& stream);
  // The item at path; kImageItemNotFound when there is none.
  TFsiItem Item(const std::string& path);

 private:
  friend class TFileSystemImage;
  explicit TFsiDirectoryItem(TFileSystemImage& image) : image_(image) {}
  TFileSystemImage& image_;
};

class TFileSystemImage {
 public:
  TFileSystemImage();
  ~TFileSystemImage();
  TFileSystemImage(const TFileSystemImage&) = delete;
  TFileSystemImage& operator=(const TFileSystemImage&) = delete;

  // Media type 12 ("Disk") has no block limit.
  void ChooseImageDefaultsForMediaType(int mediaType);
  // The image starts at the recorder's next writable block and may use the
  // blocks left on its medium.
  void SetMaxMediaBlocksFromDevice(TDiscRecorder2& recorder);
  // 0: no limit.
  void SetFreeMediaBlocks(int64_t blocks);
  int64_t FreeMediaBlocks() const { return freeBlocks_; }
  void SetVolumeName(const std::string& name);
  // TFileSystemFlags; UDF is refused when the result is created.
  void SetFileSystemsToCreate(int flags);
  TFsiDirectoryItem& Root() { return root_; }
  void SetBootImageOptions(const TBootOptions& options);
  void SetMultisessionInterfaces(std::shared_ptr<TMultisessionInfo> info);
  // Reads the previous session's tree into the image; its files stay where
  // they are on the medium.
  void ImportFileSystem();
  // Lays out the image. kImageFileSystemNotSupported for UDF,
  // kImageSizeLimit when it needs more blocks than it may use.
  TFileSystemImageResult CreateResultImage();
  // The image library's messages since the last call, oldest first: those
  // of importing, adding and laying out. An Error means the image lacks
  // something it was given.
  std::vector<TImageMessage> TakeMessages();

 private:
  friend class TFsiDirectoryItem;

  std::unique_ptr<IImageTree> tree_;
  TFsiDirectoryItem root_;
  int64_t freeBlocks_ = 0;
  uint32_t startBlock_ = 0;
  std::string volumeName_;
  int fileSystems_ = fsISO9660 | fsJoliet;
  bool hasBoot_ = false;
  TBootOptions boot_;
  std::shared_ptr<TMultisessionInfo> multisession_;
  bool imported_ = false;
};

}  // namespace lw::disc
