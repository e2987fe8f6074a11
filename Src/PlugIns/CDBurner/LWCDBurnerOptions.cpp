/*
 * Keeps the burner aliases and two plain settings, moves them to and from the options store, and
 * turns an alias into the burner text that names a recorder. ClassInfo exposes the values as
 * properties; the setters mark the object modified, while LoadOptions fills the fields directly
 * and does not. Lookup goes through CDOptions to the host's registered object and pairs the two
 * lists by index.
 */
#include "PlugIns/CDBurner/LWCDBurnerOptions.h"

#include "Host/Action.h"
#include "Platform/StrUtils.h"

#include <cassert>

namespace lw {

const TClassInfo& TLWCDOptions::ClassInfo() {
  using T = TLWCDOptions;
  static const TClassInfo info =
      DefineClass<T>("TLWCDOptions", "options.cdburning", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<T>& c) {
        c.Boolean("CaptureAllDebugMsgs", &T::GetCaptureAllDebugMsgs, &T::SetCaptureAllDebugMsgs, false);
        c.List("BurnerAliases", &T::BurnerAliasesValue, &T::SetBurnerAliases);
        c.List("BurnerList", &T::BurnerListValue, &T::SetBurnerList);
        c.Integer("DefaultMaxImageSize", &T::GetDefaultMaxImageSize, &T::SetDefaultMaxImageSize, 640);
      });
  return info;
}

void TLWCDOptions::SetBurnerAliases(const TStringVector& lines) {
  aliases_ = lines;
  SetModified();
}

void TLWCDOptions::SetBurnerList(const TStringVector& lines) {
  burners_ = lines;
  SetModified();
}

void TLWCDOptions::SetCaptureAllDebugMsgs(bool value) {
  // An unchanged value returns early so that it does not mark the options modified.
  if (value == captureAllDebugMsgs_) return;
  captureAllDebugMsgs_ = value;
  SetModified();
}

void TLWCDOptions::SetDefaultMaxImageSize(int value) {
  if (value == defaultMaxImageSize_) return;
  defaultMaxImageSize_ = value;
  SetModified();
}

void TLWCDOptions::LoadOptions(ILWOptionsReader& reader) {
  captureAllDebugMsgs_ = reader.ReadBool("CaptureAllDebugMsgs", false);
  defaultMaxImageSize_ = static_cast<int>(reader.ReadInteger("DefaultMaxImageSize", 640));
  aliases_.clear();
  burners_.clear();
  // Pairs are read until the first index where either half is missing.
  for (int i = 0;; ++i) {
    std::string alias = reader.ReadString("BurnerAlias" + std::to_string(i), "");
    std::string burner = reader.ReadString("Burner" + std::to_string(i), "");
    // With pairs 0 and 2 stored and pair 1 missing, pair 0 alone is loaded.
    if (alias.empty() || burner.empty()) break;
    aliases_.push_back(alias);
    burners_.push_back(burner);
  }
}

void TLWCDOptions::SaveOptions(ILWOptionsWriter& writer) {
  assert(aliases_.size() == burners_.size());
  writer.WriteBool("CaptureAllDebugMsgs", captureAllDebugMsgs_);
  writer.WriteInteger("DefaultMaxImageSize", defaultMaxImageSize_);
  // The assert vanishes in NDEBUG builds; the shorter length then keeps the index inside both
  // lists.
  size_t count = std::min(aliases_.size(), burners_.size());
  for (size_t i = 0; i < count; ++i) {
    writer.WriteString("BurnerAlias" + std::to_string(i), aliases_[i]);
    writer.WriteString("Burner" + std::to_string(i), burners_[i]);
  }
}

// The cast gives nullptr for a missing object and for one of another type, so callers test the
// result.
ILWCDOptions* CDOptions() { return dynamic_cast<ILWCDOptions*>(CurrentHostOptions("Other", "CD/DVD Burning")); }

// Failure comes back as text rather than as an exception, so a caller has to examine the result;
// InitBurner does so with its drive pattern. Duplicate aliases resolve to the first.
std::string AliasToBurner(const std::string& alias) {
  if (alias.empty()) return "ERROR! No CD Burner alias selected";
  ILWCDOptions* options = CDOptions();
  if (options) {
    const TStringVector& aliases = options->GetBurnerAliases();
    const TStringVector& burners = options->GetBurnerList();
    for (size_t i = 0; i < aliases.size() && i < burners.size(); ++i)
      if (SameText(aliases[i], alias)) return burners[i];
  }
  return "ERROR! CD Burner not found for alias: " + alias +
         "\r\nPlease make sure the alias is defined in the CD Burner Options";
}

}  // namespace lw
