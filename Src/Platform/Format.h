// Delphi's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with
// the types d, u, s, x, f, n, e, g (either case) and "%%" for a percent sign.
// Index, width and precision may be "*", taken from the next argument.
#pragma once

#include "Platform/Locale.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

// A conversion that the input does not allow: a bad format, a date that does
// not exist, a text that is not a number or a date.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of Format: a signed or unsigned integer, a floating-point
// number or a text.
class TFormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Text };

  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) TFormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = v;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = v;
    }
  }
  TFormatArg(double v) : kind_(Kind::Float), float_(v) {}
  TFormatArg(const char* s) : kind_(Kind::Text), text_(s) {}
  TFormatArg(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
  TFormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
  TFormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
  // A Boolean is no Format argument; this keeps it from becoming a number.
  TFormatArg(bool) = delete;

  Kind GetKind() const { return kind_; }
  const int64_t& Signed() const { return signed_; }
  const uint64_t& Unsigned() const { return unsigned_; }
  const double& Float() const { return float_; }
  const std::string& Text() const { return text_; }

 private:
  Kind kind_ = Kind::Signed;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double float_ = 0;
  std::string text_;
};

// The formatted text; EConvertError "Format '<fmt>' invalid or incompatible
// with argument" for a bad specifier, a missing argument or an argument of
// the wrong kind. %x prints upper-case digits; %d/%x precision is the minimum
// digit count, %s precision the maximum character count; %f, %n (with
// thousand separators), %e and %g round half away from zero on the decimal
// digits and use the separators of settings.
std::string Format(std::string_view fmt, std::initializer_list<TFormatArg> args,
                   const TFormatSettings& settings = FormatSettings());

}  // namespace lw
