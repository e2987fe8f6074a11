/*
 * Reading takes the whole file as bytes, picks the encoding from a byte-order mark and decodes in
 * the same buffer. Writing goes the other way in pieces: Write gathers UTF-8 in pending_, Flush
 * encodes the whole characters in it and hands the bytes to a TFileReplacement, and Commit flushes
 * the rest before the file is put in place. SaveToFile runs that sequence for a text already in
 * memory.
 */
#include "Platform/TextFile.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"

#include <algorithm>

namespace lw {

// On false, encoding and length keep the caller's values; LoadFromFile counts on this and presets
// ANSI and 0.
bool DetectBOM(std::string_view bytes, TEncoding& encoding, size_t& length) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    encoding = TEncoding::UTF8();
    length = 3;
    return true;
  }
  if (bytes.starts_with("\xFF\xFE")) {
    encoding = TEncoding::UTF16LE();
    length = 2;
    return true;
  }
  if (bytes.starts_with("\xFE\xFF")) {
    encoding = TEncoding::UTF16BE();
    length = 2;
    return true;
  }
  return false;
}

void TFileReader::LoadFromFile(const std::string& name, std::string& text, TEncoding& encoding, bool& hasBOM) {
  std::string bytes, error;
  if (!ReadFileBytes(NativePath(name), bytes, &error)) {
    throw EFileError("Cannot open file \"" + name + "\". " + error);
  }
  size_t bomLength = 0;
  TEncoding found = TEncoding::Ansi();
  hasBOM = DetectBOM(bytes, found, bomLength);
  try {
    // text and encoding are set only after decoding has succeeded, so an error leaves the caller's
    // values.
    DecodeTextInPlace(bytes, bomLength, found);
    text.swap(bytes);
  } catch (const EEncodingError& e) {
    throw EFileError("Cannot read file \"" + name + "\". " + e.what());
  }
  encoding = found;
}

std::string TFileReader::LoadFromFile(const std::string& name) {
  std::string text;
  TEncoding encoding = TEncoding::Ansi();
  bool hasBOM = false;
  LoadFromFile(name, text, encoding, hasBOM);
  return text;
}

namespace {

constexpr size_t kTextPiece = 1 << 20;

// The length of the longest start of text that ends on a whole UTF-8
// sequence (malformed bytes count as whole).
size_t WholeCharacters(std::string_view text) {
  // A sequence has at most four bytes, so a cut one shows its lead byte within the last three. For
  // 61 E2 82, back reaches 2, the lead asks for 3 bytes and end becomes 1; with AC added nothing
  // is cut.
  size_t end = text.size();
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto c = static_cast<unsigned char>(text[text.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (length > back) end = text.size() - back;
    break;
  }
  return end;
}

}  // namespace

struct TTextFileStream::Target {
  TFileReplacement file;
};

TTextFileStream::TTextFileStream(const std::string& name, bool writeBOM, const TEncoding& encoding)
    : name_(name), encoding_(encoding), target_(std::make_unique<Target>()) {
  std::string error;
  if (!target_->file.Open(NativePath(name), &error)) throw EFileError("Cannot write file \"" + name + "\". " + error);
  if (writeBOM) {
    const std::string preamble = encoding.Preamble();
    if (!target_->file.Write(preamble, &error)) throw EFileError("Cannot write file \"" + name + "\". " + error);
  }
}

// Defined here because unique_ptr needs the complete Target to delete it.
TTextFileStream::~TTextFileStream() = default;

void TTextFileStream::Write(std::string_view utf8) {
  // A long text goes through a piece at a time, never whole.
  while (!utf8.empty()) {
    // A flush may leave up to 3 bytes of a cut character; with 2 left, the next take is at most
    // 1048574. If a failed flush left pending_ full, take is 0 instead of wrapping below zero.
    const size_t take = std::min(utf8.size(), pending_.size() < kTextPiece ? kTextPiece - pending_.size() : 0);
    pending_.append(utf8.substr(0, take));
    utf8.remove_prefix(take);
    if (pending_.size() >= kTextPiece) Flush(false);
  }
}

void TTextFileStream::Flush(bool all) {
  const size_t whole = all ? pending_.size() : WholeCharacters(pending_);
  std::string bytes;
  try {
    bytes = EncodeText(std::string_view(pending_).substr(0, whole), encoding_);
  } catch (const EEncodingError& e) {
    throw EFileError("Cannot write file \"" + name_ + "\". " + e.what());
  }
  pending_.erase(0, whole);
  std::string error;
  if (!target_->file.Write(bytes, &error)) throw EFileError("Cannot write file \"" + name_ + "\". " + error);
}

void TTextFileStream::Commit() {
  // No more text can complete a cut sequence now, so everything left is encoded.
  Flush(true);
  std::string error;
  if (!target_->file.Commit(&error)) throw EFileError("Cannot write file \"" + name_ + "\". " + error);
}

void TFileWriter::SaveToFile(const std::string& name, std::string_view text, bool writeBOM, const TEncoding& encoding) {
  TTextFileStream stream(name, writeBOM, encoding);
  for (size_t at = 0; at < text.size(); at += kTextPiece) stream.Write(text.substr(at, kTextPiece));
  stream.Commit();
}

}  // namespace lw
