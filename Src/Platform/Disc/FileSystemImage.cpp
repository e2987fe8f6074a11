#include "Platform/Disc/FileSystemImage.h"

#include "Platform/Disc/DiscRecorder.h"
#include "Platform/Disc/DiscStreams.h"
#include "Platform/PathUtils.h"

// The burn source struct comes with libisofs; libburn is not needed for it.
#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace lw::disc {

namespace {

constexpr int kBlockSize = 2048;
constexpr size_t kOverwriteSize = 64 * 1024;
constexpr const char* kBootImageName = "_bootimage.img";
constexpr const char* kBootCatalogName = "_bootcatalog.cat";
constexpr int kHideEverywhere = LIBISO_HIDE_ON_RR | LIBISO_HIDE_ON_JOLIET | LIBISO_HIDE_ON_1999;

void InitLibrary() {
  static std::once_flag once;
  static int result = 0;
  std::call_once(once, [] {
    result = iso_init();
    // Our own reports name what failed; libisofs's messages stay out of
    // the output.
    iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"), const_cast<char*>(""));
  });
  if (result < 0) throw EDiscError(kImageInternalError, "The image library cannot be initialised");
}

IsoImage* Img(void* p) { return static_cast<IsoImage*>(p); }

std::string IsoMessage(int code) {
  const char* text = iso_error_to_msg(code);
  return text ? text : "unknown error";
}

// Image path components: "\" and "/" both separate, empty parts are dropped.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

time_t ToTimeT(std::chrono::system_clock::time_point t) { return std::chrono::system_clock::to_time_t(t); }

}  // namespace

// ---- the image stream ----

struct TImageData {
  IsoImage* image = nullptr;
  burn_source* source = nullptr;
  uint64_t size = 0;
  uint64_t position = 0;
  uint32_t startBlock = 0;
  bool finished = false;
  std::vector<uint8_t> overwrite;  // filled by the generator when startBlock > 0
  std::vector<uint8_t> emptyOverwrite;

  ~TImageData() {
    if (source) {
      if (!finished && source->cancel) source->cancel(source);
      if (source->free_data) source->free_data(source);
      std::free(source);
    }
    if (image) iso_image_unref(image);
  }
};

TImageStream::TImageStream(std::shared_ptr<TImageData> data) : data_(std::move(data)) {}
TImageStream::~TImageStream() = default;

uint64_t TImageStream::Size() const { return data_->size; }
uint32_t TImageStream::StartBlock() const { return data_->startBlock; }

const std::vector<uint8_t>& TImageStream::OverwriteBuffer() const {
  return data_->startBlock > 0 && data_->finished ? data_->overwrite : data_->emptyOverwrite;
}

size_t TImageStream::Read(void* buffer, size_t count) {
  TImageData& d = *data_;
  if (d.finished || d.position >= d.size) return 0;
  uint64_t left = d.size - d.position;
  if (count > left) count = static_cast<size_t>(left);
  size_t done = 0;
  auto* out = static_cast<unsigned char*>(buffer);
  while (done < count) {
    int chunk = static_cast<int>(std::min<size_t>(count - done, 1 << 20));
    int n = d.source->version >= 1 ? d.source->read_xt(d.source, out + done, chunk)
                                   : d.source->read(d.source, out + done, chunk);
    if (n < 0)
      throw EDiscError(kImageInternalError,
                       "The image could not be produced (a source file may have become unreadable)");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  d.position += done;
  if (d.position >= d.size || done == 0) d.finished = true;
  return done;
}

void TImageStream::SeekToStart() {
  if (data_->position != 0) throw EDiscError(kNotImplemented, "The image stream can only be read once, from its start");
}

// ---- items ----

void TFsiItem::SetLastAccessedTime(std::chrono::system_clock::time_point time) {
  iso_node_set_atime(static_cast<IsoNode*>(node_), ToTimeT(time));
}
void TFsiItem::SetLastModifiedTime(std::chrono::system_clock::time_point time) {
  iso_node_set_mtime(static_cast<IsoNode*>(node_), ToTimeT(time));
}
void TFsiItem::SetCreationTime(std::chrono::system_clock::time_point time) {
  iso_node_set_ctime(static_cast<IsoNode*>(node_), ToTimeT(time));
}

void TFsiDirectoryItem::AddDirectory(const std::string& path) {
  std::string leaf;
  auto* parent = static_cast<IsoDir*>(image_.FindParent(path, leaf));
  int r = iso_image_add_new_dir(Img(image_.image_), parent, leaf.c_str(), nullptr);
  if (r == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE))
    throw EDiscError(kImageDupName,
                     "The name '" + leaf + "' specified is already in use by another item in '" + path + "'");
  if (r < 0) throw EDiscError(kImageInvalidPath, "Cannot add the folder '" + path + "': " + IsoMessage(r));
}

void TFsiDirectoryItem::AddFile(const std::string& path, TFileReadStream& stream) {
  std::string leaf;
  auto* parent = static_cast<IsoDir*>(image_.FindParent(path, leaf));
  IsoNode* node = nullptr;
  int r = iso_tree_add_new_node(Img(image_.image_), parent, leaf.c_str(), stream.Path().c_str(), &node);
  if (r == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE))
    throw EDiscError(kImageDupName,
                     "The name '" + leaf + "' specified is already in use by another item in '" + path + "'");
  if (r < 0) throw EDiscError(kImageInvalidPath, "Cannot add the file '" + path + "': " + IsoMessage(r));
  // An item gets the time it was added unless its caller sets the source's.
  time_t now = time(nullptr);
  iso_node_set_atime(node, now);
  iso_node_set_mtime(node, now);
  iso_node_set_ctime(node, now);
}

TFsiItem TFsiDirectoryItem::Item(const std::string& path) {
  void* node = image_.FindNode(path);
  if (!node) throw EDiscError(kImageItemNotFound, "The item '" + path + "' is not in the image");
  return TFsiItem(node);
}

// ---- the image ----

TFileSystemImage::TFileSystemImage() : root_(*this) {
  InitLibrary();
  IsoImage* image = nullptr;
  int r = iso_image_new("", &image);
  if (r < 0) throw EDiscError(kImageInternalError, "Cannot create an image: " + IsoMessage(r));
  image_ = image;
  // File names are kept as given; links are stored as what they point to.
  iso_tree_set_follow_symlinks(image, 1);
  iso_image_set_ignore_aclea(image, 1 | 2 | 4);
}

TFileSystemImage::~TFileSystemImage() {
  if (image_) iso_image_unref(Img(image_));
}

void* TFileSystemImage::FindNode(const std::string& path) {
  IsoNode* node = reinterpret_cast<IsoNode*>(iso_image_get_root(Img(image_)));
  for (const std::string& part : Components(path)) {
    if (iso_node_get_type(node) != LIBISO_DIR) return nullptr;
    IsoNode* child = nullptr;
    if (iso_dir_get_node(reinterpret_cast<IsoDir*>(node), part.c_str(), &child) != 1) return nullptr;
    node = child;
  }
  return node;
}

void* TFileSystemImage::FindParent(const std::string& path, std::string& leaf) {
  std::vector<std::string> parts = Components(path);
  if (parts.empty()) throw EDiscError(kImageInvalidPath, "The image path '" + path + "' names no item");
  leaf = parts.back();
  std::string parentPath;
  for (size_t i = 0; i + 1 < parts.size(); ++i) parentPath += "/" + parts[i];
  void* parent = FindNode(parentPath);
  if (!parent || iso_node_get_type(static_cast<IsoNode*>(parent)) != LIBISO_DIR)
    throw EDiscError(kImageItemNotFound, "The folder '" + parentPath + "' of '" + path + "' is not in the image");
  return parent;
}

void TFileSystemImage::ChooseImageDefaultsForMediaType(int mediaType) {
  (void)mediaType;  // every type the actions pass is a disk without a block limit
  freeBlocks_ = 0;
  startBlock_ = 0;
}

void TFileSystemImage::SetMaxMediaBlocksFromDevice(TDiscRecorder2& recorder) {
  startBlock_ = recorder.NextWritableAddress();
  freeBlocks_ = recorder.FreeSectorsOnMedia();
}

void TFileSystemImage::SetFreeMediaBlocks(int64_t blocks) { freeBlocks_ = blocks < 0 ? 0 : blocks; }
void TFileSystemImage::SetVolumeName(const std::string& name) { volumeName_ = name; }
void TFileSystemImage::SetFileSystemsToCreate(int flags) { fileSystems_ = flags; }

void TFileSystemImage::SetBootImageOptions(const TBootOptions& options) {
  boot_ = options;
  hasBoot_ = true;
}

void TFileSystemImage::SetMultisessionInterfaces(std::shared_ptr<TMultisessionInfo> info) {
  multisession_ = std::move(info);
}

void TFileSystemImage::ImportFileSystem() {
  if (!multisession_) throw EDiscError(kImageInvalidParam, "No previous session was given to import");
  IsoDataSource* source = nullptr;
  int r = iso_data_source_new_from_file(multisession_->backingFile.c_str(), &source);
  if (r < 0) throw EDiscError(kImageImportFailed, "Cannot read the previous session: " + IsoMessage(r));
  IsoReadOpts* opts = nullptr;
  r = iso_read_opts_new(&opts, 0);
  if (r < 0) {
    iso_data_source_unref(source);
    throw EDiscError(kImageInternalError, "Cannot read the previous session: " + IsoMessage(r));
  }
  iso_read_opts_set_start_block(opts, multisession_->importStartBlock);
  iso_read_opts_set_preferjoliet(opts, 1);
  IsoReadImageFeatures* features = nullptr;
  r = iso_image_import(Img(image_), source, opts, &features);
  iso_read_opts_free(opts);
  iso_data_source_unref(source);
  if (features) iso_read_image_features_destroy(features);
  if (r < 0) throw EDiscError(kImageImportFailed, "Cannot import the previous session: " + IsoMessage(r));
  imported_ = true;
  startBlock_ = multisession_->nextWritableAddress;
}

TFileSystemImageResult TFileSystemImage::CreateResultImage() {
  if (fileSystems_ & fsUDF)
    throw EDiscError(kImageFileSystemNotSupported, "The UDF file system is not supported by this system");
  if (!(fileSystems_ & (fsISO9660 | fsJoliet)))
    throw EDiscError(kImageInvalidParam, "No file system was chosen for the image");
  IsoImage* image = Img(image_);
  iso_image_set_volume_id(image, volumeName_.c_str());
  iso_image_set_application_id(image, "Loomwright");

  if (hasBoot_) {
    IsoNode* node = nullptr;
    IsoDir* root = iso_image_get_root(image);
    int r = iso_tree_add_new_node(image, root, kBootImageName, boot_.bootImageFile.c_str(), &node);
    if (r < 0)
      throw EDiscError(kImageInvalidParam, "Cannot add the boot image " + boot_.bootImageFile + ": " + IsoMessage(r));
    iso_node_set_hidden(node, kHideEverywhere | LIBISO_HIDE_BUT_WRITE);
    ElToritoBootImage* bootImage = nullptr;
    r = iso_image_set_boot_image(image, (std::string("/") + kBootImageName).c_str(),
                                 boot_.emulation == 0 ? ELTORITO_NO_EMUL : ELTORITO_FLOPPY_EMUL,
                                 (std::string("/") + kBootCatalogName).c_str(), &bootImage);
    if (r < 0) throw EDiscError(kImageInvalidParam, "Cannot make the image bootable: " + IsoMessage(r));
    iso_image_set_boot_catalog_hidden(image, kHideEverywhere);
    el_torito_set_boot_platform_id(bootImage, static_cast<uint8_t>(boot_.platformId));
    if (boot_.emulation == 0) el_torito_set_load_size(bootImage, 4);
    uint8_t id[28] = {};
    std::memcpy(id, boot_.manufacturer.data(), std::min<size_t>(boot_.manufacturer.size(), sizeof id));
    el_torito_set_id_string(bootImage, id);
  }

  IsoWriteOpts* opts = nullptr;
  int r = iso_write_opts_new(&opts, 0);
  if (r < 0) throw EDiscError(kImageInternalError, "Cannot lay out the image: " + IsoMessage(r));
  iso_write_opts_set_iso_level(opts, 3);
  iso_write_opts_set_rockridge(opts, 0);
  iso_write_opts_set_joliet(opts, (fileSystems_ & fsJoliet) ? 1 : 0);
  // Joliet names carry no ";1" version; ISO 9660 names keep theirs.
  iso_write_opts_set_omit_version_numbers(opts, 2);
  // Directory records carry each item's own modification time.
  iso_write_opts_set_dir_rec_mtime(opts, 1 | 2 | 4);
  iso_write_opts_set_appendable(opts, imported_ ? 1 : 0);
  iso_write_opts_set_ms_block(opts, startBlock_);

  auto data = std::make_shared<TImageData>();
  data->startBlock = startBlock_;
  if (startBlock_ > 0) {
    data->overwrite.assign(kOverwriteSize, 0);
    iso_write_opts_set_overwrite_buf(opts, data->overwrite.data());
  }
  burn_source* source = nullptr;
  r = iso_image_create_burn_source(image, opts, &source);
  iso_write_opts_free(opts);
  if (r < 0) throw EDiscError(kImageInternalError, "Cannot lay out the image: " + IsoMessage(r));
  data->source = source;
  iso_image_ref(image);
  data->image = image;
  data->size = static_cast<uint64_t>(source->get_size(source));

  TFileSystemImageResult result;
  result.BlockSize = kBlockSize;
  result.TotalBlocks = static_cast<int64_t>(data->size / kBlockSize);
  if (freeBlocks_ > 0 && result.TotalBlocks > freeBlocks_)
    throw EDiscError(kImageSizeLimit, "The image needs " + std::to_string(result.TotalBlocks) + " blocks; " +
                                          std::to_string(freeBlocks_) + " are free on the medium");
  result.ImageStream = std::make_shared<TImageStream>(std::move(data));
  return result;
}

}  // namespace lw::disc
