/*
 * Holds the single settings object, created on the first call.
 */
#include "Platform/Locale.h"

namespace lw {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

}  // namespace lw
