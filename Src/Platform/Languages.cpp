/*
 * Builds the language list once from ICU's locales: each gives its LCID, duplicates are dropped,
 * and the name is looked up from the LCID rather than from the locale that led to it.
 */
#include "Platform/Languages.h"

#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <set>

namespace lw {
namespace {

// Gives the English name, or the locale's own identifier when ICU has none or a conversion fails.
std::string DisplayName(const char* locale) {
  UChar buffer[256];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getDisplayName(locale, "en", buffer, 256, &status);
  if (U_FAILURE(status) || length <= 0) return locale;
  char utf8[1024];
  int32_t written = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(utf8, sizeof utf8, &written, buffer, std::min<int32_t>(length, 256), &status);
  if (U_FAILURE(status)) return locale;
  // Uses the counted length, as a name that fills the buffer may lack a terminator.
  return std::string(utf8, static_cast<size_t>(written));
}

std::vector<TLanguage> FindLanguages() {
  std::vector<TLanguage> languages;
  std::set<uint32_t> seen;
  const int32_t count = uloc_countAvailable();
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t lcid = uloc_getLCID(uloc_getAvailable(i));
    // Identifiers without a country or region (0x0009) are no locale of
    // their own; each identifier is named by the locale it stands for.
    if (lcid < 0x400 || !seen.insert(lcid).second) continue;
    char locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(lcid, locale, sizeof locale, &status);
    if (U_FAILURE(status)) continue;
    languages.push_back({lcid, DisplayName(locale)});
  }
  std::sort(languages.begin(), languages.end(), [](const TLanguage& a, const TLanguage& b) { return a.name < b.name; });
  return languages;
}

}  // namespace

const std::vector<TLanguage>& KnownLanguages() {
  // Built on the first call; later callers share the same list.
  static const std::vector<TLanguage> languages = FindLanguages();
  return languages;
}

}  // namespace lw
