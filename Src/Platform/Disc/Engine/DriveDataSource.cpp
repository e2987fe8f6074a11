// A libisofs data source that reads a disc through its libburn drive, so
// that the previous session of a disc in a drive can be imported.

#include "Platform/Disc/Engine/DiscEngineParts.h"

#include "Platform/Disc/BurnDrive.h"

#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <cstdlib>
#include <exception>

namespace lw::disc {

namespace {

constexpr uint64_t kBlock = 2048;

TBurnDrive& DriveOf(IsoDataSource* source) { return **static_cast<std::shared_ptr<TBurnDrive>*>(source->data); }

int OpenSource(IsoDataSource*) { return ISO_SUCCESS; }
int CloseSource(IsoDataSource*) { return ISO_SUCCESS; }

int ReadBlock(IsoDataSource* source, uint32_t lba, uint8_t* buffer) {
  if (!buffer) return ISO_NULL_POINTER;
  try {
    DriveOf(source).Read(static_cast<uint64_t>(lba) * kBlock, buffer, kBlock);
    return ISO_SUCCESS;
  } catch (const std::exception&) {
    return ISO_DATA_SOURCE_FAILURE;
  }
}

void FreeSource(IsoDataSource* source) { delete static_cast<std::shared_ptr<TBurnDrive>*>(source->data); }

}  // namespace

iso_data_source* NewDriveDataSource(std::shared_ptr<TBurnDrive> drive) {
  auto* source = static_cast<IsoDataSource*>(std::calloc(1, sizeof(IsoDataSource)));
  if (!source) return nullptr;
  source->version = 0;
  source->refcount = 1;
  source->open = OpenSource;
  source->close = CloseSource;
  source->read_block = ReadBlock;
  source->free_data = FreeSource;
  source->data = new std::shared_ptr<TBurnDrive>(std::move(drive));
  return source;
}

}  // namespace lw::disc
