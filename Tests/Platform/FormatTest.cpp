/*
 * Checks the text Format produces, the separators it uses and the exception it raises for
 * specifiers that don't fit their arguments. Finished strings are compared in a table built under
 * pinned settings, while the failing calls are kept as functions and run one by one inside a try
 * block. Separators reach Format either through an explicit settings argument or through the
 * pinned settings in force.
 */
#include "Platform/Format.h"

#include <gtest/gtest.h>

#include <functional>

namespace lw {
namespace {

TEST(Format, Table) {
  // Must come before the table: its initialisers call Format at once, so the separators have to be
  // fixed by then.
  ScopedFormatSettings pinned;
  struct Case {
    std::string got;
    const char* expected;
  };
  // Precision counts digits without the sign, so -42 under %.5d gives -00042. Halves round away
  // from zero: 2.5 becomes 3. After an explicit index a plain %s takes the next argument, so "%1:s
  // %0:s %s" reads 1, 0, 1.
  const Case cases[] = {
      {Format("%d items", {42}), "42 items"},
      {Format("%5d|%-5d|", {42, 42}), "   42|42   |"},
      {Format("%.5d", {-42}), "-00042"},
      {Format("%u", {uint64_t{18446744073709551615ull}}), "18446744073709551615"},
      {Format("%d", {int64_t{-9223372036854775807LL - 1}}), "-9223372036854775808"},
      {Format("%x %X %.4x", {255, 255, 10}), "FF FF 000A"},
      {Format("%x", {-1}), "FFFFFFFFFFFFFFFF"},
      {Format("[%s] [%6s] [%-6s] [%.2s]", {"abc", "abc", "abc", "abc"}), "[abc] [   abc] [abc   ] [ab]"},
      {Format("[%4s] [%.1s]", {"\xC3\xA9", "\xC3\xA9t\xC3\xA9"}), "[   \xC3\xA9] [\xC3\xA9]"},
      {Format("%f %.1f %.0f", {3.14159, 0.25, 2.5}), "3.14 0.3 3"},
      {Format("%.2f", {-0.001}), "0.00"},
      {Format("%8.3f|", {-1.5}), "  -1.500|"},
      {Format("%n", {1234567.891}), "1,234,567.89"},
      {Format("%.0n %n %.1n", {999.5, -1234.5, 12.0}), "1,000 -1,234.50 12.0"},
      {Format("%e", {1234.5}), "1.23450000000000E+003"},
      {Format("%.3e", {-0.000123456}), "-1.23E-004"},
      {Format("%g %g %g %g", {1234.5, 0.5, 1e20, 1.5e-7}), "1234.5 0.5 1E20 1.5E-7"},
      {Format("%.3g", {1234.5}), "1.23E3"},
      {Format("100%%", {}), "100%"},
      {Format("%*d|%-*d|", {4, 7, 3, 8}), "   7|8  |"},
      {Format("%.*f", {1, 2.25}), "2.3"},
      {Format("%1:s %0:s %s", {"a", "b"}), "b a b"},
      {Format("%s=%d", {std::string("n"), 5u}), "n=5"},
      {Format("%S %D", {"up", 1}), "up 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Format, SeparatorsComeFromTheLocale) {
  TFormatSettings german;
  german.DecimalSeparator = ",";
  german.ThousandSeparator = ".";
  EXPECT_EQ(Format("%n|%f|%g", {1234567.5, 1.5, 0.25}, german), "1.234.567,50|1,50|0,25");
  // The next call passes no settings, so its separators can come only from this guard.
  ScopedFormatSettings pinned(german);
  EXPECT_EQ(Format("%.1n", {1000.0}), "1.000,0");
}

TEST(Format, BadSpecifiersAndArgumentsRaise) {
  const struct {
    const char* fmt;
    // Deferring the call makes it throw inside the try block, not while the table is built.
    std::function<std::string(const char*)> run;
  } cases[] = {
      {"%d", [](const char* f) { return Format(f, {}); }},
      {"%s %s", [](const char* f) { return Format(f, {"one"}); }},
      {"%d", [](const char* f) { return Format(f, {"text"}); }},
      {"%s", [](const char* f) { return Format(f, {1}); }},
      {"%f", [](const char* f) { return Format(f, {1}); }},
      {"%x", [](const char* f) { return Format(f, {1.5}); }},
      {"%q", [](const char* f) { return Format(f, {1}); }},
      {"50%", [](const char* f) { return Format(f, {}); }},
      {"%2:s", [](const char* f) { return Format(f, {"a"}); }},
      {"%*d", [](const char* f) { return Format(f, {"w", 1}); }},
  };
  for (const auto& c : cases) {
    try {
      c.run(c.fmt);
      ADD_FAILURE() << "no exception for " << c.fmt;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Format '") + c.fmt + "' invalid or incompatible with argument");
    }
  }
}

}  // namespace
}  // namespace lw
