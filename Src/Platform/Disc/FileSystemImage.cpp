// The image's settings and checks; the tree itself is the disc engine's.

#include "Platform/Disc/FileSystemImage.h"

#include "Platform/Disc/DiscRecorder.h"
#include "Platform/Disc/DiscStreams.h"
#include "Platform/Disc/Engine/DiscEngine.h"

namespace lw::disc {

namespace {

// The unit of every block count here: the result's TotalBlocks and its comparison with the free
// blocks.
constexpr int kBlockSize = 2048;

}  // namespace

// ---- the image stream ----

TImageStream::TImageStream(std::shared_ptr<IImageData> data) : data_(std::move(data)) {}
TImageStream::~TImageStream() = default;

// These calls pass straight to the laid-out data, which the stream shares ownership of and keeps
// no state beside.
uint64_t TImageStream::Size() const { return data_->Size(); }
uint32_t TImageStream::StartBlock() const { return data_->StartBlock(); }
const std::vector<uint8_t>& TImageStream::OverwriteBuffer() const { return data_->OverwriteBuffer(); }
size_t TImageStream::Read(void* buffer, size_t count) { return data_->Read(buffer, count); }
std::vector<TImageMessage> TImageStream::TakeMessages() { return data_->TakeMessages(); }

void TImageStream::SeekToStart() {
  // Passes while nothing has been read and moves nothing. After the first bytes were read, even
  // 2048 of them, there is no way back.
  if (data_->Position() != 0)
    throw EDiscError(kNotImplemented, "The image stream can only be read once, from its start");
}

// ---- items ----

void TFsiItem::SetLastAccessedTime(std::chrono::system_clock::time_point time) {
  // Acts on the tree's own node, not on a copy, so the change shows in the image laid out later.
  DiscEngine().SetItemTime(node_, TItemTime::Accessed, time);
}
void TFsiItem::SetLastModifiedTime(std::chrono::system_clock::time_point time) {
  DiscEngine().SetItemTime(node_, TItemTime::Modified, time);
}
void TFsiItem::SetCreationTime(std::chrono::system_clock::time_point time) {
  DiscEngine().SetItemTime(node_, TItemTime::Created, time);
}

void TFsiDirectoryItem::AddDirectory(const std::string& path) { image_.tree_->AddDirectory(path); }

void TFsiDirectoryItem::AddFile(const std::string& path, TFileReadStream& stream) {
  // Just the path is handed on; the open stream is not read here. The file must still be there,
  // unchanged, when the image's data is produced.
  image_.tree_->AddFile(path, stream.Path());
}

TFsiItem TFsiDirectoryItem::Item(const std::string& path) {
  void* node = image_.tree_->FindItem(path);
  if (!node) throw EDiscError(kImageItemNotFound, "The item '" + path + "' is not in the image");
  return TFsiItem(node);
}

// ---- the image ----

TFileSystemImage::TFileSystemImage() : tree_(DiscEngine().NewImageTree()), root_(*this) {}

TFileSystemImage::~TFileSystemImage() = default;

void TFileSystemImage::ChooseImageDefaultsForMediaType(int mediaType) {
  (void)mediaType;  // every type the actions pass is a disk without a block limit
  // 0 means no limit: CreateResultImage() compares sizes only when freeBlocks_ is above 0.
  freeBlocks_ = 0;
  startBlock_ = 0;
}

// Sets the start and the limit together. ImportFileSystem() also sets the start, so whichever of
// the two runs last decides it.
void TFileSystemImage::SetMaxMediaBlocksFromDevice(TDiscRecorder2& recorder) {
  startBlock_ = recorder.NextWritableAddress();
  freeBlocks_ = recorder.FreeSectorsOnMedia();
}

// A negative count becomes 0, which switches the size check off.
void TFileSystemImage::SetFreeMediaBlocks(int64_t blocks) { freeBlocks_ = blocks < 0 ? 0 : blocks; }
void TFileSystemImage::SetVolumeName(const std::string& name) { volumeName_ = name; }
void TFileSystemImage::SetFileSystemsToCreate(int flags) { fileSystems_ = flags; }

void TFileSystemImage::SetBootImageOptions(const TBootOptions& options) {
  boot_ = options;
  hasBoot_ = true;
}

void TFileSystemImage::SetMultisessionInterfaces(std::shared_ptr<TMultisessionInfo> info) {
  // Only stored; the earlier session enters the tree when ImportFileSystem() is called.
  multisession_ = std::move(info);
}

void TFileSystemImage::ImportFileSystem() {
  if (!multisession_) throw EDiscError(kImageInvalidParam, "No previous session was given to import");
  // A drive takes precedence over a backing file when both are given.
  if (multisession_->drive) tree_->ImportFromDrive(multisession_->drive, multisession_->importStartBlock);
  else tree_->Import(multisession_->backingFile, multisession_->importStartBlock);
  // Reached only if the import did not throw, so a failed one leaves the image unmarked and its
  // start block as it was.
  imported_ = true;
  startBlock_ = multisession_->nextWritableAddress;
}

std::vector<TImageMessage> TFileSystemImage::TakeMessages() { return tree_->TakeMessages(); }

TFileSystemImageResult TFileSystemImage::CreateResultImage() {
  // UDF is refused even when combined with other file systems. The flags are checked before any
  // layout work is done.
  if (fileSystems_ & fsUDF)
    throw EDiscError(kImageFileSystemNotSupported, "The UDF file system is not supported by this system");
  if (!(fileSystems_ & (fsISO9660 | fsJoliet)))
    throw EDiscError(kImageInvalidParam, "No file system was chosen for the image");
  TImageLayout layout;
  layout.volumeName = volumeName_;
  layout.joliet = (fileSystems_ & fsJoliet) != 0;
  if (hasBoot_) layout.boot = boot_;
  layout.startBlock = startBlock_;
  // An image counts as appendable exactly when an earlier session was imported into it.
  layout.appendable = imported_;
  std::shared_ptr<IImageData> data = tree_->LayOut(layout);

  TFileSystemImageResult result;
  result.BlockSize = kBlockSize;
  result.TotalBlocks = static_cast<int64_t>(data->Size() / kBlockSize);
  // Checked after the layout, since the size is not known sooner. With 500 blocks free, an image
  // of 1048576 bytes, 512 blocks, is refused; one of exactly 500 blocks passes.
  if (freeBlocks_ > 0 && result.TotalBlocks > freeBlocks_)
    throw EDiscError(kImageSizeLimit, "The image needs " + std::to_string(result.TotalBlocks) + " blocks; " +
                                          std::to_string(freeBlocks_) + " are free on the medium");
  // The data is moved away here, so its size has to be read before this.
  result.ImageStream = std::make_shared<TImageStream>(std::move(data));
  return result;
}

}  // namespace lw::disc
