/*
 * Expands a format string by copying literal text and replacing each specifier with a converted
 * argument. Formatter walks the string once; Specifier parses index, width and precision, Convert
 * checks the argument's kind and produces the text, and Specifier then pads it. Floating-point
 * values go through Decimal, so rounding works on decimal digits and not on the binary value. One
 * argument cursor serves conversions and "*" alike, so arguments must be taken in the order the
 * specifier is read.
 */
#include "Platform/Format.h"

#include "Platform/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lw {
namespace {

// A finite double as decimal digits: value = 0.digits * 10^point.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// Seventeen significant digits are enough to identify a double. 1234.5 prints as
// 1.2345000000000000e+03, which gives the digits 12345000000000000 and point 4; zero gets point 1.
Decimal ToDecimal(double v) {
  Decimal d;
  d.negative = std::signbit(v);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.16e", std::fabs(v));
  // buf is "d.dddddddddddddddde[+-]XX".
  std::string s(buf);
  const size_t e = s.find('e');
  d.digits = s.substr(0, 1) + s.substr(2, e - 2);
  d.point = std::atoi(s.c_str() + e + 1) + 1;
  return d;
}

// Keeps the first count digits, rounding half away from zero.
void RoundAt(Decimal& d, int count) {
  // The value is less than a tenth of the last kept place, so it rounds to zero. 0.001 with one
  // decimal has point -2 and count -1.
  if (count < 0) {
    d.digits = "0";
    d.point = 1;
    return;
  }
  if (static_cast<size_t>(count) >= d.digits.size()) return;
  // The first dropped digit alone decides. 2.675 is held as 2.6749999999999998, so two decimals
  // see a 4 and give 2.67.
  const bool up = d.digits[static_cast<size_t>(count)] >= '5';
  d.digits.resize(static_cast<size_t>(count));
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {
      // All kept digits were nines, or none were kept. 9.99 cut to two digits turns 99 into 00,
      // then 100 with point 2, which reads as 10.0.
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  // A count of 0 that rounds down leaves no digits, but callers such as FormatGeneral read the
  // first one.
  if (d.digits.empty()) {
    d.digits = "0";
    d.point = 1;
  }
}

bool IsZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

// Positions outside the stored digits read as zero, which supplies both the zeros after the
// separator in 0.05 (point -1) and trailing zeros beyond the stored precision.
char DigitAt(const Decimal& d, int i) {
  return i >= 0 && static_cast<size_t>(i) < d.digits.size() ? d.digits[static_cast<size_t>(i)] : '0';
}

std::string SpecialValue(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

std::string GroupThousands(const std::string& intPart, const std::string& separator) {
  std::string out;
  const size_t n = intPart.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in where the digits left are a multiple of three: 1234567 gets one before
    // index 1 and one before index 4. The sign must not be in intPart, or it would be counted as a
    // digit.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += intPart[i];
  }
  return out;
}

std::string FormatFixed(double v, int precision, bool thousands, const TFormatSettings& fs) {
  if (!std::isfinite(v)) return SpecialValue(v);
  Decimal d = ToDecimal(v);
  // The digits to keep are those before the decimal separator plus the decimals: 1234.5 with
  // precision 2 keeps 4 + 2. The sum can be zero or negative for small values, which RoundAt
  // handles.
  RoundAt(d, d.point + precision);
  std::string intPart;
  for (int i = 0; i < d.point; ++i) intPart += DigitAt(d, i);
  if (intPart.empty()) intPart = "0";
  if (thousands) intPart = GroupThousands(intPart, fs.ThousandSeparator);
  // The sign is decided after rounding, so -0.001 with two decimals gives 0.00 without a minus.
  std::string out = (d.negative && !IsZero(d)) ? "-" : "";
  out += intPart;
  if (precision > 0) {
    out += fs.DecimalSeparator;
    for (int i = 0; i < precision; ++i) out += DigitAt(d, d.point + i);
  }
  return out;
}

std::string ExponentText(int exponent, int minDigits, bool plusSign) {
  std::string digits = std::to_string(std::abs(exponent));
  while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
  return std::string("E") + (exponent < 0 ? "-" : (plusSign ? "+" : "")) + digits;
}

std::string FormatScientific(double v, int precision, const TFormatSettings& fs) {
  if (!std::isfinite(v)) return SpecialValue(v);
  // Here precision counts significant digits, including the one before the separator: 1234.5 with
  // precision 5 gives 1.2345E+003.
  precision = std::clamp(precision, 1, 18);
  Decimal d = ToDecimal(v);
  RoundAt(d, precision);
  const bool zero = IsZero(d);
  std::string out = (d.negative && !zero) ? "-" : "";
  out += DigitAt(d, 0);
  if (precision > 1) {
    out += fs.DecimalSeparator;
    for (int i = 1; i < precision; ++i) out += DigitAt(d, i);
  }
  return out + ExponentText(zero ? 0 : d.point - 1, 3, true);
}

std::string FormatGeneral(double v, int precision, const TFormatSettings& fs) {
  if (!std::isfinite(v)) return SpecialValue(v);
  precision = std::clamp(precision, 1, 18);
  Decimal d = ToDecimal(v);
  RoundAt(d, precision);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  if (IsZero(d)) return "0";
  std::string out = d.negative ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  // Plain notation needs an integer part that fits the precision and a magnitude of at least
  // 0.00001. 1234.5 with precision 3 rounds to the digits 123 with point 4, so it becomes 1.23E3.
  if (d.point <= precision && std::fabs(v) >= 0.00001) {
    if (d.point <= 0) {
      out += "0" + fs.DecimalSeparator + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
    } else {
      // DigitAt restores integer zeros trimmed above: 1200 is held as 12 with point 4.
      for (int i = 0; i < d.point; ++i) out += DigitAt(d, i);
      if (count > d.point) out += fs.DecimalSeparator + d.digits.substr(static_cast<size_t>(d.point));
    }
    return out;
  }
  out += d.digits[0];
  if (count > 1) out += fs.DecimalSeparator + d.digits.substr(1);
  return out + ExponentText(d.point - 1, 0, false);
}

std::string PadDigits(std::string digits, int precision) {
  while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
  return digits;
}

// Holds the state of one Format call. The format and settings are referenced, not copied, so they
// must outlive the object; the arguments are copied.
class Formatter {
 public:
  Formatter(std::string_view fmt, std::initializer_list<TFormatArg> args, const TFormatSettings& fs)
      : fmt_(fmt), args_(args.begin(), args.end()), fs_(fs) {}

  std::string Run() {
    std::string out;
    size_t i = 0;
    while (i < fmt_.size()) {
      const size_t pct = fmt_.find('%', i);
      if (pct == std::string_view::npos) {
        out.append(fmt_.substr(i));
        break;
      }
      out.append(fmt_.substr(i, pct - i));
      i = pct + 1;
      if (i < fmt_.size() && fmt_[i] == '%') {
        out += '%';
        ++i;
        continue;
      }
      // Specifier moves i past what it parsed. A lone "%" at the end also gets here and fails for
      // want of a type.
      out += Specifier(i);
    }
    return out;
  }

 private:
  [[noreturn]] void Fail() const {
    throw EConvertError("Format '" + std::string(fmt_) + "' invalid or incompatible with argument");
  }

  const TFormatArg& NextArg() {
    if (next_ >= args_.size()) Fail();
    return args_[next_++];
  }

  // A number or "*" at i; false when there is neither.
  bool ReadNumber(size_t& i, int& value) {
    if (i < fmt_.size() && fmt_[i] == '*') {
      ++i;
      const TFormatArg& arg = NextArg();
      if (arg.GetKind() == TFormatArg::Kind::Signed) {
        value = static_cast<int>(arg.Signed());
      } else if (arg.GetKind() == TFormatArg::Kind::Unsigned) {
        value = static_cast<int>(arg.Unsigned());
      } else {
        Fail();
      }
      return true;
    }
    if (i >= fmt_.size() || fmt_[i] < '0' || fmt_[i] > '9') return false;
    value = 0;
    while (i < fmt_.size() && fmt_[i] >= '0' && fmt_[i] <= '9') {
      value = value * 10 + (fmt_[i] - '0');
      // Besides limiting the size, this check on each digit keeps the multiplication from
      // overflowing. Values from "*" don't pass through it.
      if (value > 100000) Fail();
      ++i;
    }
    return true;
  }

  std::string Specifier(size_t& i) {
    bool left = false;
    int width = -1, precision = -1, number = 0;
    const size_t start = i;
    const bool hadNumber = ReadNumber(i, number);
    // A leading number is an index or a width, and the colon tells which. An index moves the
    // cursor for later specifiers too: "%1:s %0:s %s" with a and b gives "b a b".
    if (hadNumber && i < fmt_.size() && fmt_[i] == ':') {
      if (number < 0) Fail();
      next_ = static_cast<size_t>(number);
      ++i;
    } else if (hadNumber) {
      i = start;  // it was the width; read it again below (a "*" width only once)
      if (fmt_[i] == '*') {
        ++i;
        width = number;
      }
    }
    if (i < fmt_.size() && fmt_[i] == '-') {
      left = true;
      ++i;
    }
    if (width < 0 && ReadNumber(i, number)) width = number;
    // A negative width from "*" ends up here as well and means no padding; it does not select left
    // alignment.
    if (width < 0) width = 0;
    if (i < fmt_.size() && fmt_[i] == '.') {
      ++i;
      // A "." without a number means precision 0, while no "." leaves -1, which Convert takes as
      // not given.
      if (!ReadNumber(i, precision)) precision = 0;
    }
    if (i >= fmt_.size()) Fail();
    // Setting this bit folds ASCII capitals to lower case, so one switch covers both cases.
    const char type = static_cast<char>(fmt_[i] | 0x20);
    ++i;
    std::string text = Convert(type, precision);
    const size_t length = Utf8Length(text);
    if (static_cast<size_t>(std::max(width, 0)) > length) {
      const std::string pad(static_cast<size_t>(width) - length, ' ');
      text = left ? text + pad : pad + text;
    }
    return text;
  }

  // One of the four pointers is set, according to the argument's kind. There is no conversion
  // between kinds: an integer given to %f breaks out of the switch and fails.
  std::string Convert(char type, int precision) {
    const TFormatArg& arg = NextArg();
    using Kind = TFormatArg::Kind;
    const int64_t* s = arg.GetKind() == Kind::Signed ? &arg.Signed() : nullptr;
    const uint64_t* u = arg.GetKind() == Kind::Unsigned ? &arg.Unsigned() : nullptr;
    const double* f = arg.GetKind() == Kind::Float ? &arg.Float() : nullptr;
    const std::string* str = arg.GetKind() == Kind::Text ? &arg.Text() : nullptr;
    switch (type) {
      case 'd':
      case 'u': {
        if (s) {
          if (type == 'u' && *s < 0) return PadDigits(std::to_string(static_cast<uint64_t>(*s)), precision);
          // Negating as unsigned also works for the lowest int64_t, whose magnitude does not fit
          // the signed type. The sign stays outside the padding, so -5 with precision 3 gives
          // -005.
          const uint64_t magnitude = *s < 0 ? 0 - static_cast<uint64_t>(*s) : static_cast<uint64_t>(*s);
          return (*s < 0 ? "-" : "") + PadDigits(std::to_string(magnitude), precision);
        }
        if (u) return PadDigits(std::to_string(*u), precision);
        break;
      }
      case 'x': {
        if (!s && !u) break;
        // Signed values were widened to 64 bits, so -1 prints as sixteen F digits whatever its
        // original type.
        const uint64_t v = s ? static_cast<uint64_t>(*s) : *u;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
        return PadDigits(buf, precision);
      }
      case 's': {
        if (!str) break;
        if (precision < 0 || Utf8Length(*str) <= static_cast<size_t>(precision)) return *str;
        // Cut after precision code points.
        size_t pos = 0;
        // Each round steps over a lead byte and its continuation bytes, so the cut never splits a
        // UTF-8 sequence.
        for (int n = 0; n < precision && pos < str->size(); ++n) {
          ++pos;
          while (pos < str->size() && (static_cast<unsigned char>((*str)[pos]) & 0xC0) == 0x80) ++pos;
        }
        return str->substr(0, pos);
      }
      case 'f':
        if (f) return FormatFixed(*f, precision < 0 ? 2 : precision, false, fs_);
        break;
      case 'n':
        if (f) return FormatFixed(*f, precision < 0 ? 2 : precision, true, fs_);
        break;
      case 'e':
        if (f) return FormatScientific(*f, precision < 0 ? 15 : precision, fs_);
        break;
      case 'g':
        if (f) return FormatGeneral(*f, precision < 0 ? 15 : precision, fs_);
        break;
      default: break;
    }
    Fail();
  }

  std::string_view fmt_;
  std::vector<TFormatArg> args_;
  const TFormatSettings& fs_;
  // Index of the argument NextArg hands out next; an explicit index overwrites it, and the range
  // is checked when it is used.
  size_t next_ = 0;
};

}  // namespace

std::string Format(std::string_view fmt, std::initializer_list<TFormatArg> args, const TFormatSettings& settings) {
  return Formatter(fmt, args, settings).Run();
}

}  // namespace lw
