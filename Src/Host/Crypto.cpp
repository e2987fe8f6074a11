// The host's side of the encryption: each call is handed to
// liblwcrypto.so, which is opened on the first value encrypted or
// decrypted. Telling an encrypted value by its prefix needs no library, so
// settings stored in clear never load it.

#include "Host/Crypto.h"

#include "Host/Crypto/CryptoBackEnd.h"
#include "Platform/BackEndLibrary.h"

namespace lw {
namespace {

const ICryptoBackEnd& CryptoBackEnd() {
  static const ICryptoBackEnd& backEnd = OpenBackEnd<ICryptoBackEnd>(
      reinterpret_cast<const void*>(&CryptoBackEnd), "liblwcrypto.so", "LWCryptoBackEnd", "the encryption library");
  return backEnd;
}

}  // namespace

bool IsEncryptedText(const std::string& stored) { return stored.rfind("lwenc1:", 0) == 0; }

std::string EncryptString(const std::string& clear) { return CryptoBackEnd().EncryptString(clear); }

std::string DecryptString(const std::string& stored) { return CryptoBackEnd().DecryptString(stored); }

std::string EncryptStringWithKey(const std::string& clear, const std::string& keyText) {
  return CryptoBackEnd().EncryptStringWithKey(clear, keyText);
}

std::string DecryptStringWithKey(const std::string& stored, const std::string& keyText) {
  return CryptoBackEnd().DecryptStringWithKey(stored, keyText);
}

std::string Base64Encode(const std::string& bytes) { return CryptoBackEnd().Base64Encode(bytes); }

bool Base64Decode(const std::string& text, std::string& bytes) { return CryptoBackEnd().Base64Decode(text, bytes); }

}  // namespace lw
