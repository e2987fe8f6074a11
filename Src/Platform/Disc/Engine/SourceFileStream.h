// The data of an image's file, read from its source file when the image's
// data is produced: a source that cannot be opened, that ends before the
// size it had when it was added, or whose size is different once read, is
// noted in the image's log as a source failure naming it, which fails the
// reading of the image's data. libisofs's own file stream notices a
// changed size only when it opens the file, and pads a file cut short while
// it is read with zeros without a word.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>

typedef struct iso_stream IsoStream;

namespace lw::disc {

class TIsoMessageLog;

// A new stream (one reference) over the regular file path whose state at
// its adding is info.
IsoStream* NewSourceFileStream(const std::string& path, const struct stat& info, std::shared_ptr<TIsoMessageLog> log);

}  // namespace lw::disc
