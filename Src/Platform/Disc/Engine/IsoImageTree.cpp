// Image trees on libisofs: ISO 9660 (interchange level 3), Joliet, the
// volume label, an El Torito boot image, item times, and the import of a
// disc's previous session; laid out as a libisofs burn source read in
// 2048-byte blocks.

#include "Platform/Disc/Engine/DiscEngineParts.h"

#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/Engine/IsoMessages.h"
#include "Platform/Disc/Engine/JolietNames.h"
#include "Platform/Disc/Engine/SourceFileStream.h"
#include "Platform/Utf16Text.h"

// The burn source struct comes with libisofs; libburn is not needed for it.
#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace lw::disc {

namespace {

constexpr size_t kOverwriteSize = 64 * 1024;
constexpr const char* kBootImageName = "_bootimage.img";
constexpr const char* kBootCatalogName = "_bootcatalog.cat";
constexpr int kHideEverywhere = LIBISO_HIDE_ON_RR | LIBISO_HIDE_ON_JOLIET | LIBISO_HIDE_ON_1999;

void InitLibrary() {
  static std::once_flag once;
  static int result = 0;
  std::call_once(once, [] {
    result = iso_init();
    if (result >= 0) QueueIsoMessages();
  });
  if (result < 0) throw EDiscError(kImageInternalError, "The image library cannot be initialised");
}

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

// Every item in every tree, at its path: ISO 9660 paths deeper than eight
// levels and longer than 255 characters, and Joliet paths longer than 240,
// which libisofs would otherwise leave out of the tree; Joliet names in
// UTF-16, so a character outside UCS-2 is kept rather than made "_". Every
// current reader takes them.
void KeepEveryItem(IsoWriteOpts* opts) {
  iso_write_opts_set_allow_deep_paths(opts, 1);
  iso_write_opts_set_allow_longer_paths(opts, 1);
  iso_write_opts_set_joliet_longer_paths(opts, 1);
  iso_write_opts_set_joliet_utf16(opts, 1);
}

// How often the data's reader collects libisofs's messages: a source that
// failed is noticed within this many bytes, and always before the last.
constexpr uint64_t kMessageInterval = 1 << 20;

// The laid-out blocks: a burn source of the image, which it keeps a
// reference to.
class TIsoImageData final : public IImageData {
 public:
  TIsoImageData(IsoImage* image, uint32_t startBlock, std::shared_ptr<TIsoMessageLog> messages)
      : image_(image), startBlock_(startBlock), messages_(std::move(messages)) {
    iso_image_ref(image_);
    if (startBlock_ > 0) overwrite_.assign(kOverwriteSize, 0);
  }
  ~TIsoImageData() override {
    if (source_) {
      if (!finished_ && source_->cancel) source_->cancel(source_);
      if (source_->free_data) source_->free_data(source_);
      std::free(source_);
    }
    iso_image_unref(image_);
  }
  TIsoImageData(const TIsoImageData&) = delete;
  TIsoImageData& operator=(const TIsoImageData&) = delete;

  // The buffer libisofs fills with the new descriptors for block 0; null
  // for an image at block 0.
  uint8_t* OverwriteTarget() { return overwrite_.empty() ? nullptr : overwrite_.data(); }
  void SetSource(burn_source* source) {
    source_ = source;
    size_ = static_cast<uint64_t>(source->get_size(source));
  }

  uint64_t Size() const override { return size_; }
  uint64_t Position() const override { return position_; }
  uint32_t StartBlock() const override { return startBlock_; }
  const std::vector<uint8_t>& OverwriteBuffer() const override {
    return startBlock_ > 0 && finished_ ? overwrite_ : emptyOverwrite_;
  }

  std::vector<TImageMessage> TakeMessages() override { return messages_->Take(); }

  size_t Read(void* buffer, size_t count) override {
    if (finished_ || position_ >= size_) return 0;
    uint64_t left = size_ - position_;
    if (count > left) count = static_cast<size_t>(left);
    size_t done = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (done < count) {
      int chunk = static_cast<int>(std::min<size_t>(count - done, 1 << 20));
      int n = source_->version >= 1 ? source_->read_xt(source_, out + done, chunk)
                                    : source_->read(source_, out + done, chunk);
      if (n <= 0) Fail();
      done += static_cast<size_t>(n);
    }
    // The library writes zeros for a source that failed and goes on; its
    // message, queued before those zeros, fails the read instead, as does
    // an error of writing.
    if (position_ / kMessageInterval != (position_ + done) / kMessageInterval || position_ + done >= size_)
      messages_->Collect();
    if (messages_->Failed()) Fail();
    position_ += done;
    if (position_ >= size_) finished_ = true;
    return done;
  }

 private:
  IsoImage* image_;
  burn_source* source_ = nullptr;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
  uint32_t startBlock_;
  bool finished_ = false;
  std::vector<uint8_t> overwrite_;  // filled by the generator when startBlock_ > 0
  std::vector<uint8_t> emptyOverwrite_;
  std::shared_ptr<TIsoMessageLog> messages_;

  // The data ended before its size, or the library reported an error or a
  // source that failed: the failure named.
  [[noreturn]] void Fail() {
    finished_ = true;
    messages_->Collect();
    if (messages_->Failed()) throw EDiscError(kImageInternalError, messages_->Failure());
    throw EDiscError(kImageInternalError, "The image could not be produced: its data ended after " +
                                              std::to_string(position_) + " of " + std::to_string(size_) + " bytes");
  }
};

class TIsoImageTree final : public IImageTree {
 public:
  TIsoImageTree() {
    InitLibrary();
    int r = iso_image_new("", &image_);
    if (r < 0) throw EDiscError(kImageInternalError, "Cannot create an image: " + IsoMessage(r));
    messages_ = std::make_shared<TIsoMessageLog>(iso_image_get_msg_id(image_));
    // File names are kept as given; links are stored as what they point to.
    iso_tree_set_follow_symlinks(image_, 1);
    iso_image_set_ignore_aclea(image_, 1 | 2 | 4);
  }
  ~TIsoImageTree() override { iso_image_unref(image_); }
  TIsoImageTree(const TIsoImageTree&) = delete;
  TIsoImageTree& operator=(const TIsoImageTree&) = delete;

  void AddDirectory(const std::string& path) override {
    std::string leaf;
    IsoDir* parent = FindParent(path, leaf);
    int r = iso_image_add_new_dir(image_, parent, leaf.c_str(), nullptr);
    if (r == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE))
      throw EDiscError(kImageDupName,
                       "The name '" + leaf + "' specified is already in use by another item in '" + path + "'");
    if (r < 0) throw EDiscError(kImageInvalidPath, "Cannot add the folder '" + path + "': " + IsoMessage(r));
    WarnOfInvalidName(path, leaf);
  }

  void AddFile(const std::string& path, const std::string& sourceFile) override {
    std::string leaf;
    IsoDir* parent = FindParent(path, leaf);
    IsoNode* node = nullptr;
    int r = AddSourceFile(parent, leaf, sourceFile, node);
    if (r == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE))
      throw EDiscError(kImageDupName,
                       "The name '" + leaf + "' specified is already in use by another item in '" + path + "'");
    if (r < 0) throw EDiscError(kImageInvalidPath, "Cannot add the file '" + path + "': " + IsoMessage(r));
    WarnOfInvalidName(path, leaf);
    // An item gets the time it was added unless its caller sets the source's.
    time_t now = time(nullptr);
    iso_node_set_atime(node, now);
    iso_node_set_mtime(node, now);
    iso_node_set_ctime(node, now);
  }

  void* FindItem(const std::string& path) override { return FindNode(path); }

  std::vector<TImageMessage> TakeMessages() override { return messages_->Take(); }

  void Import(const std::string& backingFile, uint32_t importStartBlock) override {
    IsoDataSource* source = nullptr;
    int r = iso_data_source_new_from_file(backingFile.c_str(), &source);
    if (r < 0) throw EDiscError(kImageImportFailed, "Cannot read the previous session: " + IsoMessage(r));
    ImportSource(source, importStartBlock);
  }

  void ImportFromDrive(std::shared_ptr<TBurnDrive> drive, uint32_t importStartBlock) override {
    IsoDataSource* source = NewDriveDataSource(std::move(drive));
    if (!source) throw EDiscError(kImageInternalError, "Cannot read the previous session: out of memory");
    ImportSource(source, importStartBlock);
  }

  // Imports the session and lets go of the source.
  void ImportSource(IsoDataSource* source, uint32_t importStartBlock) {
    IsoReadOpts* opts = nullptr;
    int r = iso_read_opts_new(&opts, 0);
    if (r < 0) {
      iso_data_source_unref(source);
      throw EDiscError(kImageInternalError, "Cannot read the previous session: " + IsoMessage(r));
    }
    iso_read_opts_set_start_block(opts, importStartBlock);
    iso_read_opts_set_preferjoliet(opts, 1);
    IsoReadImageFeatures* features = nullptr;
    r = iso_image_import(image_, source, opts, &features);
    iso_read_opts_free(opts);
    iso_data_source_unref(source);
    if (features) iso_read_image_features_destroy(features);
    if (r < 0) throw EDiscError(kImageImportFailed, "Cannot import the previous session: " + IsoMessage(r));
  }

  std::shared_ptr<IImageData> LayOut(const TImageLayout& layout) override {
    iso_image_set_volume_id(image_, layout.volumeName.c_str());
    iso_image_set_application_id(image_, "Loomwright");
    if (layout.boot) SetBootImage(*layout.boot);
    if (layout.joliet) ShortenJolietNames(iso_image_get_root(image_), *messages_);

    IsoWriteOpts* opts = nullptr;
    int r = iso_write_opts_new(&opts, 0);
    if (r < 0) throw EDiscError(kImageInternalError, "Cannot lay out the image: " + IsoMessage(r));
    iso_write_opts_set_iso_level(opts, 3);
    iso_write_opts_set_rockridge(opts, 0);
    iso_write_opts_set_joliet(opts, layout.joliet ? 1 : 0);
    KeepEveryItem(opts);
    // Joliet names carry no ";1" version; ISO 9660 names keep theirs.
    iso_write_opts_set_omit_version_numbers(opts, 2);
    // A Joliet name without an extension stays as it is ("Makefile", not
    // "Makefile."); ISO 9660 names need the dot.
    iso_write_opts_set_no_force_dots(opts, 2);
    // Directory records carry each item's own modification time.
    iso_write_opts_set_dir_rec_mtime(opts, 1 | 2 | 4);
    iso_write_opts_set_appendable(opts, layout.appendable ? 1 : 0);
    iso_write_opts_set_ms_block(opts, layout.startBlock);

    auto data = std::make_shared<TIsoImageData>(image_, layout.startBlock, messages_);
    if (uint8_t* target = data->OverwriteTarget()) iso_write_opts_set_overwrite_buf(opts, target);
    burn_source* source = nullptr;
    r = iso_image_create_burn_source(image_, opts, &source);
    iso_write_opts_free(opts);
    if (r < 0) throw EDiscError(kImageInternalError, "Cannot lay out the image: " + IsoMessage(r));
    data->SetSource(source);
    return data;
  }

 private:
  // libisofs writes a name that is not UTF-8 with "_" for the bytes it
  // cannot take, and says nothing.
  void WarnOfInvalidName(const std::string& path, const std::string& leaf) {
    if (!IsValidUtf8(leaf))
      messages_->Add(TImageMessage::Warning, "The name of " + path +
                                                 " is not valid UTF-8: the image holds it with \"_\" in place of "
                                                 "what is not");
  }

  // A regular file's data is read by a stream of our own, which notices a
  // source that changed before its data was written; anything else is
  // added as libisofs adds it.
  int AddSourceFile(IsoDir* parent, const std::string& leaf, const std::string& sourceFile, IsoNode*& node) {
    struct stat info {};
    if (::stat(sourceFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      return iso_tree_add_new_node(image_, parent, leaf.c_str(), sourceFile.c_str(), &node);
    IsoStream* stream = NewSourceFileStream(sourceFile, info, messages_);
    if (!stream) return static_cast<int>(ISO_OUT_OF_MEM);
    IsoFile* file = nullptr;
    int r = iso_image_add_new_file(image_, parent, leaf.c_str(), stream, &file);
    if (r < 0) {
      iso_stream_unref(stream);
      return r;
    }
    node = reinterpret_cast<IsoNode*>(file);
    return r;
  }

  IsoNode* FindNode(const std::string& path) {
    IsoNode* node = reinterpret_cast<IsoNode*>(iso_image_get_root(image_));
    for (const std::string& part : Components(path)) {
      if (iso_node_get_type(node) != LIBISO_DIR) return nullptr;
      IsoNode* child = nullptr;
      if (iso_dir_get_node(reinterpret_cast<IsoDir*>(node), part.c_str(), &child) != 1) return nullptr;
      node = child;
    }
    return node;
  }

  IsoDir* FindParent(const std::string& path, std::string& leaf) {
    std::vector<std::string> parts = Components(path);
    if (parts.empty()) throw EDiscError(kImageInvalidPath, "The image path '" + path + "' names no item");
    leaf = parts.back();
    std::string parentPath;
    for (size_t i = 0; i + 1 < parts.size(); ++i) parentPath += "/" + parts[i];
    IsoNode* parent = FindNode(parentPath);
    if (!parent || iso_node_get_type(parent) != LIBISO_DIR)
      throw EDiscError(kImageItemNotFound, "The folder '" + parentPath + "' of '" + path + "' is not in the image");
    return reinterpret_cast<IsoDir*>(parent);
  }

  void SetBootImage(const TBootOptions& boot) {
    IsoNode* node = nullptr;
    IsoDir* root = iso_image_get_root(image_);
    int r = iso_tree_add_new_node(image_, root, kBootImageName, boot.bootImageFile.c_str(), &node);
    if (r < 0)
      throw EDiscError(kImageInvalidParam, "Cannot add the boot image " + boot.bootImageFile + ": " + IsoMessage(r));
    iso_node_set_hidden(node, kHideEverywhere | LIBISO_HIDE_BUT_WRITE);
    ElToritoBootImage* bootImage = nullptr;
    r = iso_image_set_boot_image(image_, (std::string("/") + kBootImageName).c_str(),
                                 boot.emulation == 0 ? ELTORITO_NO_EMUL : ELTORITO_FLOPPY_EMUL,
                                 (std::string("/") + kBootCatalogName).c_str(), &bootImage);
    if (r < 0) throw EDiscError(kImageInvalidParam, "Cannot make the image bootable: " + IsoMessage(r));
    iso_image_set_boot_catalog_hidden(image_, kHideEverywhere);
    el_torito_set_boot_platform_id(bootImage, static_cast<uint8_t>(boot.platformId));
    if (boot.emulation == 0) el_torito_set_load_size(bootImage, 4);
    uint8_t id[28] = {};
    std::memcpy(id, boot.manufacturer.data(), std::min<size_t>(boot.manufacturer.size(), sizeof id));
    el_torito_set_id_string(bootImage, id);
  }

  IsoImage* image_ = nullptr;
  std::shared_ptr<TIsoMessageLog> messages_;
};

}  // namespace

std::unique_ptr<IImageTree> NewIsoImageTree() { return std::make_unique<TIsoImageTree>(); }

void SetIsoItemTime(void* item, TItemTime which, std::chrono::system_clock::time_point time) {
  auto* node = static_cast<IsoNode*>(item);
  time_t t = std::chrono::system_clock::to_time_t(time);
  switch (which) {
    case TItemTime::Accessed: iso_node_set_atime(node, t); break;
    case TItemTime::Modified: iso_node_set_mtime(node, t); break;
    case TItemTime::Created: iso_node_set_ctime(node, t); break;
  }
}

}  // namespace lw::disc
