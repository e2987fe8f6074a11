#include "PlugIns/FileAndMiscPackage/LWReplacementOutput.h"

namespace lw {

void TReplacementOutput::Clear() {
  text_.clear();
  streaming_ = false;
  path_.clear();
  stream_.reset();
  error_.clear();
}

void TReplacementOutput::StreamTo(const std::string& path, bool writeBOM, const TEncoding& encoding) {
  Clear();
  try {
    stream_ = std::make_unique<TTextFileStream>(path, writeBOM, encoding);
  } catch (const EFileError&) {
    return;
  }
  streaming_ = true;
  path_ = path;
}

TReplacementOutput& TReplacementOutput::operator+=(std::string_view text) {
  if (!streaming_) {
    text_ += text;
  } else if (stream_) {
    // A failed write ends the stream; the failure is raised where the
    // file would be put in place, as a failed write of a whole text is.
    try {
      stream_->Write(text);
    } catch (const EFileError& e) {
      error_ = e.what();
      stream_.reset();
    }
  }
  return *this;
}

void TReplacementOutput::CommitStream() {
  if (!stream_) throw EFileError(error_.empty() ? "Cannot write file \"" + path_ + "\"." : error_);
  std::unique_ptr<TTextFileStream> stream = std::move(stream_);
  stream->Commit();
}

}  // namespace lw
