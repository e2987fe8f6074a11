// Where the text of a replace goes while the matches are worked through:
// kept whole in memory (for a variable), or encoded and written into the
// new copy of a file as it grows, so a large file is never held twice.
#pragma once

#include "Platform/TextFile.h"

#include <memory>
#include <string>
#include <string_view>

namespace lw {

class TReplacementOutput {
 public:
  // Empty and in memory again; a stream not committed is dropped, leaving
  // its file as it was.
  void Clear();
  // From now on the text goes into a new copy of the file at path, which
  // replaces it on CommitStream. Stays in memory when the copy cannot be
  // made (the write reports why later).
  void StreamTo(const std::string& path, bool writeBOM, const TEncoding& encoding);
  bool Streaming() const { return streaming_; }
  const std::string& StreamPath() const { return path_; }

  void reserve(size_t size) {
    if (!streaming_) text_.reserve(size);
  }
  void append(const std::string& text, size_t from, size_t count) {
    *this += std::string_view(text).substr(from, count);
  }
  TReplacementOutput& operator+=(std::string_view text);

  // The text built in memory.
  const std::string& Text() const { return text_; }
  // Writes what is left and puts the file in place; raises EFileError,
  // also for a write that failed on the way.
  void CommitStream();

 private:
  std::string text_;
  bool streaming_ = false;
  std::string path_;
  std::unique_ptr<TTextFileStream> stream_;
  std::string error_;  // the first failed write, raised on commit
};

}  // namespace lw
