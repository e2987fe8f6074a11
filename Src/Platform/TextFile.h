// Whole text files: reading with byte-order-mark detection and writing in a
// chosen encoding. Both raise EFileError on failure, with a message that
// names the file and the reason.
#pragma once

#include "Platform/Encoding.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFileReader {
 public:
  // Reads the file and decodes it: a UTF-8, UTF-16 LE or UTF-16 BE
  // byte-order mark selects that encoding (the mark is not part of text),
  // anything else is read in the ANSI page. encoding and hasBOM tell which.
  static void LoadFromFile(const std::string& name, std::string& text, TEncoding& encoding, bool& hasBOM);
  // The text only.
  static std::string LoadFromFile(const std::string& name);
};

class TFileWriter {
 public:
  // Encodes text and replaces the file's content (through a temporary file
  // and a rename, so a failure leaves the old file). writeBOM puts the
  // encoding's byte-order mark first; encodings without one write none.
  static void SaveToFile(const std::string& name, std::string_view text, bool writeBOM, const TEncoding& encoding);
};

// A text file written in pieces: the text is gathered, encoded and written
// a megabyte at a time, so a large text is never held encoded as a whole.
// The file takes the old one's place only on Commit (see TFileReplacement
// in Platform/AtomicFile.h); dropped before, it leaves the old file as it
// was. Failures raise EFileError naming the file.
class TTextFileStream {
 public:
  TTextFileStream(const std::string& name, bool writeBOM, const TEncoding& encoding);
  ~TTextFileStream();
  TTextFileStream(const TTextFileStream&) = delete;
  TTextFileStream& operator=(const TTextFileStream&) = delete;

  void Write(std::string_view utf8);
  void Commit();

 private:
  void Flush(bool all);

  std::string name_;
  TEncoding encoding_;
  std::string pending_;  // UTF-8 not encoded yet
  struct Target;
  std::unique_ptr<Target> target_;
};

// The encoding a byte-order mark at the start of bytes names, and its length;
// false when there is none.
bool DetectBOM(std::string_view bytes, TEncoding& encoding, size_t& length);

}  // namespace lw
