/*
 * Holds the display names of known code pages and answers two questions from that one table: what
 * a page is called, and which pages can be used here. The name lookup reads the table alone, while
 * the list of usable pages tries a conversion for each entry, so a page can have a name and still
 * be absent from the list.
 */
#include "Platform/CodePageNames.h"

#include "Platform/Encoding.h"

#include <iterator>

namespace lw {

namespace {

struct TCodePageName {
  int codePage;
  const char* name;
};

// clang-format off
const TCodePageName kCodePages[] = {
    {37, "IBM EBCDIC (US-Canada)"},
    {437, "OEM United States"},
    {500, "IBM EBCDIC (International)"},
    {720, "Arabic (DOS)"},
    {737, "Greek (DOS)"},
    {775, "Baltic (DOS)"},
    {850, "Western European (DOS)"},
    {852, "Central European (DOS)"},
    {855, "OEM Cyrillic"},
    {857, "Turkish (DOS)"},
    {858, "OEM Multilingual Latin I"},
    {860, "Portuguese (DOS)"},
    {861, "Icelandic (DOS)"},
    {862, "Hebrew (DOS)"},
    {863, "French Canadian (DOS)"},
    {864, "Arabic (864)"},
    {865, "Nordic (DOS)"},
    {866, "Cyrillic (DOS)"},
    {869, "Greek, Modern (DOS)"},
    {874, "Thai (Windows)"},
    {932, "Japanese (Shift-JIS)"},
    {936, "Chinese Simplified (GB2312)"},
    {949, "Korean"},
    {950, "Chinese Traditional (Big5)"},
    {1200, "Unicode"},
    {1201, "Unicode (Big-Endian)"},
    {1250, "Central European (Windows)"},
    {1251, "Cyrillic (Windows)"},
    {1252, "Western European (Windows)"},
    {1253, "Greek (Windows)"},
    {1254, "Turkish (Windows)"},
    {1255, "Hebrew (Windows)"},
    {1256, "Arabic (Windows)"},
    {1257, "Baltic (Windows)"},
    {1258, "Vietnamese (Windows)"},
    {10000, "Western European (Mac)"},
    {20127, "US-ASCII"},
    {20866, "Cyrillic (KOI8-R)"},
    {21866, "Cyrillic (KOI8-U)"},
    {28591, "Western European (ISO)"},
    {28592, "Central European (ISO)"},
    {28593, "Latin 3 (ISO)"},
    {28594, "Baltic (ISO)"},
    {28595, "Cyrillic (ISO)"},
    {28596, "Arabic (ISO)"},
    {28597, "Greek (ISO)"},
    {28598, "Hebrew (ISO-Visual)"},
    {28599, "Turkish (ISO)"},
    {28605, "Latin 9 (ISO)"},
    {51932, "Japanese (EUC)"},
    {51949, "Korean (EUC)"},
    {54936, "Chinese Simplified (GB18030)"},
    {65000, "Unicode (UTF-7)"},
    {65001, "Unicode (UTF-8)"},
};
// clang-format on

bool CanConvert(int codePage) {
  // Support is found by trying: the encoded result is dropped, and only whether a std::exception
  // is thrown counts. The sample is a single non-ASCII character, U+00E9 written in UTF-8.
  try {
    EncodeText("\xC3\xA9", TEncoding::FromCodePage(codePage));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// A linear search by number: 1252 gives "Western European (Windows)", while a number not in the
// table, such as 1, gives an empty string and no error.
std::string CodePageToString(int codePage) {
  for (const TCodePageName& entry : kCodePages) {
    if (entry.codePage == codePage) return entry.name;
  }
  return "";
}

std::vector<int> SupportedCodePages() {
  std::vector<int> pages;
  // The result keeps the table's order, which is ascending by number. Nothing is cached, so every
  // call repeats all the trial conversions.
  for (const TCodePageName& entry : kCodePages) {
    if (CanConvert(entry.codePage)) pages.push_back(entry.codePage);
  }
  return pages;
}

}  // namespace lw
