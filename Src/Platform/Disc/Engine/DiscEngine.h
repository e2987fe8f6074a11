// What the disc engine (liblwdiscengine.so) gives the disc back end
// (liblwdisc.so): image trees on libisofs with their laid-out blocks, and
// drives driven through libburn. lwdisc opens the engine beside itself on
// the first call that needs it and never closes it, so a program that links
// lwdisc (the CD burner package, loaded at every start) loads libisofs,
// libburn and what they bring only when it makes an image or uses a libburn
// drive. No libisofs or libburn type appears here.
#pragma once

#include "Platform/Disc/BurnDrive.h"
#include "Platform/Disc/DriveScan.h"
#include "Platform/Disc/FileSystemImage.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lw::disc {

// The blocks of a laid-out image, produced once, in order.
class IImageData {
 public:
  virtual ~IImageData() = default;
  // The exact size in bytes, known before the first byte is read.
  virtual uint64_t Size() const = 0;
  // Up to count bytes; 0 at the end. Raises EDiscError when the image
  // cannot be produced, naming the source file that changed or vanished
  // before its data was read.
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Bytes read so far.
  virtual uint64_t Position() const = 0;
  virtual uint32_t StartBlock() const = 0;
  // The image library's messages about the image since the last call.
  virtual std::vector<TImageMessage> TakeMessages() = 0;
  // For an image that does not start at block 0, once all of it was read:
  // the descriptors that make it the session found at block 0; else empty.
  virtual const std::vector<uint8_t>& OverwriteBuffer() const = 0;
};

// How an image tree is laid out.
struct TImageLayout {
  std::string volumeName;
  bool joliet = true;
  std::optional<TBootOptions> boot;
  uint32_t startBlock = 0;
  bool appendable = false;  // the tree holds an imported session
};

// One image tree. Paths use "\" or "/"; a leading delimiter is optional.
class IImageTree {
 public:
  virtual ~IImageTree() = default;
  // kImageDupName when an item of that name exists, kImageItemNotFound when
  // the parent folder is missing, kImageInvalidPath otherwise.
  virtual void AddDirectory(const std::string& path) = 0;
  // Adds the file sourceFile (a native path) at path, with the time it was
  // added as its times.
  virtual void AddFile(const std::string& path, const std::string& sourceFile) = 0;
  // The item at path as the handle a TFsiItem keeps; null when there is none.
  virtual void* FindItem(const std::string& path) = 0;
  // Reads the tree of the session whose volume descriptors are at
  // importStartBlock of backingFile; kImageImportFailed when it cannot.
  virtual void Import(const std::string& backingFile, uint32_t importStartBlock) = 0;
  // The same, reading the disc in a libburn drive.
  virtual void ImportFromDrive(std::shared_ptr<TBurnDrive> drive, uint32_t importStartBlock) = 0;
  // Lays the tree out; the data keeps what it needs of the tree.
  virtual std::shared_ptr<IImageData> LayOut(const TImageLayout& layout) = 0;
  // The image library's messages about the tree since the last call (of
  // importing, adding and laying out).
  virtual std::vector<TImageMessage> TakeMessages() = 0;
};

enum class TItemTime { Accessed, Modified, Created };

class IDiscEngine {
 public:
  virtual std::unique_ptr<IImageTree> NewImageTree() const = 0;
  // Sets one time of an item found by IImageTree::FindItem.
  virtual void SetItemTime(void* item, TItemTime which, std::chrono::system_clock::time_point time) const = 0;
  // Grabs the libburn drive at address; kRecorderRequired naming it when
  // it cannot be grabbed.
  virtual std::unique_ptr<TBurnDrive> GrabDrive(const std::string& address) const = 0;
  // libburn's scan of the machine's optical drives; EDiscError when libburn
  // refuses it.
  virtual TDriveScanResult ScanDrives() const = 0;

 protected:
  ~IDiscEngine() = default;
};

// The engine, opened on the first call. Raises EDiscError
// (kGeneralFailure, "Cannot load the disc back end: ...") when it cannot be
// opened; a later call tries again.
const IDiscEngine& DiscEngine();

}  // namespace lw::disc

// The engine library's one entry point; the object lives as long as the
// process.
extern "C" const lw::disc::IDiscEngine* LWDiscEngine();
