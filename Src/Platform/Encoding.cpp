/*
 * Converts text between UTF-8 and the bytes of a code page, passing through ICU's UTF-16 strings
 * when the bytes have to change. An encoding value is resolved to a page number first; that number
 * decides whether a scan can prove the bytes already right, and otherwise which ICU converter is
 * opened for that one call. The ANSI and OEM pages are process-wide settings looked up at each
 * use, so changing one also affects encoding values made earlier. Failures to find a converter or
 * to convert surface as EEncodingError.
 */
#include "Platform/Encoding.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

namespace lw {
namespace {

std::atomic<int> gAnsiCodePage{1252};
std::atomic<int> gOemCodePage{850};

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU names Windows pages in several families; the first that opens wins.
Converter OpenConverter(int codePage) {
  // Four slots are the maximum the default branch fills: 28592 tries ISO-8859-2, windows-28592,
  // cp28592 and ibm-28592. Another fallback name needs a larger array.
  std::string candidates[4];
  int n = 0;
  switch (codePage) {
    case 65001: candidates[n++] = "UTF-8"; break;
    case 1200: candidates[n++] = "UTF-16LE"; break;
    case 1201: candidates[n++] = "UTF-16BE"; break;
    case 12000: candidates[n++] = "UTF-32LE"; break;
    case 12001: candidates[n++] = "UTF-32BE"; break;
    case 20127: candidates[n++] = "US-ASCII"; break;
    case 65000: candidates[n++] = "UTF-7"; break;
    default:
      if (codePage >= 28591 && codePage <= 28605) {
        candidates[n++] = "ISO-8859-" + std::to_string(codePage - 28590);
      }
      candidates[n++] = "windows-" + std::to_string(codePage);
      candidates[n++] = "cp" + std::to_string(codePage);
      candidates[n++] = "ibm-" + std::to_string(codePage);
  }
  for (int i = 0; i < n; ++i) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(candidates[i].c_str(), &status);
    if (U_SUCCESS(status) && c) return Converter(c);
    if (c) ucnv_close(c);
  }
  throw EEncodingError("No converter for code page " + std::to_string(codePage));
}

}  // namespace

// No check is made here: an unknown number is accepted and fails only when a conversion opens its
// converter. 0 stays page 0 and does not mean ANSI.
TEncoding TEncoding::FromCodePage(int codePage) {
  switch (codePage) {
    case 65001: return UTF8();
    case 1200: return UTF16LE();
    case 1201: return UTF16BE();
    default: return TEncoding(Kind::CodePage, codePage);
  }
}

int TEncoding::CodePage() const {
  switch (kind_) {
    case Kind::Ansi: return AnsiCodePage();
    case Kind::Oem: return OemCodePage();
    default: return codePage_;
  }
}

// Goes by the resolved number, not the kind, so an ANSI page set to 65001 also gets the three-byte
// mark.
std::string TEncoding::Preamble() const {
  switch (CodePage()) {
    case 65001: return "\xEF\xBB\xBF";
    case 1200: return "\xFF\xFE";
    case 1201: return "\xFE\xFF";
    default: return {};
  }
}

std::string TEncoding::Name() const {
  switch (kind_) {
    case Kind::Ansi: return "ANSI (" + std::to_string(CodePage()) + ")";
    case Kind::Oem: return "OEM (" + std::to_string(CodePage()) + ")";
    case Kind::Utf8: return "UTF-8";
    case Kind::Utf16LE: return "UTF-16LE";
    case Kind::Utf16BE: return "UTF-16BE";
    case Kind::CodePage: break;
  }
  return "code page " + std::to_string(codePage_);
}

int TEncoding::AnsiCodePage() { return gAnsiCodePage.load(); }
void TEncoding::SetAnsiCodePage(int codePage) { gAnsiCodePage.store(codePage); }
int TEncoding::OemCodePage() { return gOemCodePage.load(); }
void TEncoding::SetOemCodePage(int codePage) { gOemCodePage.store(codePage); }

namespace {

// Code pages whose first 128 characters are ASCII, one byte each: text
// that is all ASCII is the same bytes in them as in UTF-8, so it needs no
// conversion (the common case of source and build files).
bool IsAsciiCompatible(int codePage) {
  return codePage == 65001 || codePage == 20127 || codePage == 437 || codePage == 850 || codePage == 852 ||
         (codePage >= 1250 && codePage <= 1258) || (codePage >= 28591 && codePage <= 28605);
}

// Eight bytes at a time: whole files go through here.
bool IsAscii(std::string_view bytes) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  for (; end - p >= 8; p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    // The mask picks the top bit of each of the eight bytes, so byte order does not matter; memcpy
    // allows the read at any alignment. For 19 bytes, two words are tested here and the last three
    // bytes singly below.
    if (word & 0x8080808080808080ull) return false;
  }
  for (; p < end; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

// Well-formed UTF-8 as ICU reads it: no overlong forms, surrogates or
// values past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      // Runs of ASCII go eight bytes at a time.
      while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull) break;
        p += 8;
      }
      continue;
    }
    size_t length = 0;
    // The lead byte may narrow the range of the second byte: E0 needs A0 or more and F0 needs 90
    // or more (lower would be overlong), ED stops at 9F (higher would be a surrogate), and F4
    // stops at 8F (higher would pass U+10FFFF). C0 and C1 match no branch because they could only
    // encode ASCII.
    unsigned char low = 0x80, high = 0xBF;
    if (*p >= 0xC2 && *p <= 0xDF) length = 2;
    else if (*p >= 0xE0 && *p <= 0xEF) {
      length = 3;
      if (*p == 0xE0) low = 0xA0;
      if (*p == 0xED) high = 0x9F;
    } else if (*p >= 0xF0 && *p <= 0xF4) {
      length = 4;
      if (*p == 0xF0) low = 0x90;
      if (*p == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length test must come first: it keeps p[1] and the later bytes inside the text, and
    // makes a sequence cut off at the end invalid.
    if (static_cast<size_t>(end - p) < length || p[1] < low || p[1] > high) return false;
    for (size_t i = 2; i < length; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += length;
  }
  return true;
}

}  // namespace

void DecodeTextInPlace(std::string& bytes, size_t skip, const TEncoding& encoding) {
  // substr throws for an offset past the end, so skip is clamped; a larger skip gives an empty
  // text.
  const std::string_view body = std::string_view(bytes).substr(std::min(skip, bytes.size()));
  const int codePage = encoding.CodePage();
  if ((IsAsciiCompatible(codePage) && IsAscii(body)) || (codePage == 65001 && IsValidUtf8(body))) {
    bytes.erase(0, bytes.size() - body.size());
    return;
  }
  // body still points into bytes, so the result is built separately and swapped in afterwards.
  std::string text = DecodeText(body, encoding);
  bytes.swap(text);
}

std::string DecodeText(std::string_view bytes, const TEncoding& encoding) {
  if (bytes.empty()) return {};
  if (IsAsciiCompatible(encoding.CodePage()) && IsAscii(bytes)) return std::string(bytes);
  Converter conv = OpenConverter(encoding.CodePage());
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), conv.get(), status);
  if (U_FAILURE(status)) {
    throw EEncodingError("Cannot decode text as " + encoding.Name() + ": " + u_errorName(status));
  }
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string EncodeText(std::string_view utf8, const TEncoding& encoding) {
  if (utf8.empty()) return {};
  const int codePage = encoding.CodePage();
  if (IsAsciiCompatible(codePage) && IsAscii(utf8)) return std::string(utf8);
  // Malformed UTF-8 becomes U+FFFD here, which a page lacking that character then writes as "?".
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  if (codePage == 65001) {
    std::string out;
    text.toUTF8String(out);  // also repairs malformed input
    return out;
  }
  Converter conv = OpenConverter(codePage);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setSubstChars(conv.get(), "?", 1, &status);
  // A converter can refuse a one-byte substitute, as UTF-16 does, and then keeps its own. The
  // status is cleared because ICU calls do nothing when handed a failed one.
  status = U_ZERO_ERROR;
  // With no buffer this only measures, so an overflow status is the expected outcome and the
  // return value is the byte count.
  const int32_t needed = text.extract(nullptr, 0, conv.get(), status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
    throw EEncodingError("Cannot encode text as " + encoding.Name() + ": " + u_errorName(status));
  }
  std::string out(static_cast<size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  // The second pass must start from the converter's initial state, or its output might not match
  // the measured length.
  ucnv_reset(conv.get());
  text.extract(out.data(), needed, conv.get(), status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    throw EEncodingError("Cannot encode text as " + encoding.Name() + ": " + u_errorName(status));
  }
  return out;
}

}  // namespace lw
