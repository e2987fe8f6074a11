// Text encodings at file and process boundaries. Inside the system text is
// UTF-8; DecodeText and EncodeText convert from and to the bytes of a file,
// through ICU converters.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

// Raised for a code page that no converter knows.
class EEncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One encoding: the ANSI or OEM page of the process (settings, resolved when
// used), UTF-8, UTF-16 in either byte order, or a Windows code page number.
class TEncoding {
 public:
  enum class Kind { Ansi, Oem, Utf8, Utf16LE, Utf16BE, CodePage };

  static TEncoding Ansi() { return TEncoding(Kind::Ansi, 0); }
  static TEncoding Oem() { return TEncoding(Kind::Oem, 0); }
  static TEncoding UTF8() { return TEncoding(Kind::Utf8, 65001); }
  static TEncoding UTF16LE() { return TEncoding(Kind::Utf16LE, 1200); }
  static TEncoding UTF16BE() { return TEncoding(Kind::Utf16BE, 1201); }
  // 65001, 1200 and 1201 give the matching Unicode kinds.
  static TEncoding FromCodePage(int codePage);

  Kind GetKind() const { return kind_; }
  // The Windows code page number, with ANSI and OEM resolved from the
  // process settings.
  int CodePage() const;
  // The byte-order mark written before the text; empty for single- and
  // multi-byte pages.
  std::string Preamble() const;
  std::string Name() const;

  bool operator==(const TEncoding& other) const { return CodePage() == other.CodePage(); }

  // The process's ANSI page (1252 unless set) and OEM page (850 unless set).
  static int AnsiCodePage();
  static void SetAnsiCodePage(int codePage);
  static int OemCodePage();
  static void SetOemCodePage(int codePage);

 private:
  TEncoding(Kind kind, int codePage) : kind_(kind), codePage_(codePage) {}
  Kind kind_;
  int codePage_;
};

// Bytes in the encoding to UTF-8; malformed input becomes U+FFFD.
std::string DecodeText(std::string_view bytes, const TEncoding& encoding);
// The same in place: bytes from offset skip on become the text. Bytes that
// are UTF-8 already (ASCII in a page that agrees with it, valid UTF-8 read
// as UTF-8) are kept without a copy.
void DecodeTextInPlace(std::string& bytes, size_t skip, const TEncoding& encoding);
// UTF-8 to bytes in the encoding; characters the page lacks become "?".
std::string EncodeText(std::string_view utf8, const TEncoding& encoding);

}  // namespace lw
