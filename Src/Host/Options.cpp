#include "Host/Options.h"

#include "Host/Crypto.h"

namespace lw {

const TClassInfo& TLWOptionsObject::ClassInfo() {
  static const TClassInfo info("TLWOptionsObject", "", nullptr, nullptr);
  return info;
}

std::string TLWOptionsObject::EncryptString(const std::string& clear) { return lw::EncryptString(clear); }

std::string TLWOptionsObject::DecryptString(const std::string& stored) {
  // Values written before they were encrypted still read.
  if (!IsEncryptedText(stored)) return stored;
  return lw::DecryptString(stored);
}

}  // namespace lw
