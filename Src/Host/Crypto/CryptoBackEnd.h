// What the encryption library (liblwcrypto.so, libsodium) gives the
// functions of Host/Crypto.h. lwhost opens the library on the first value
// it encrypts or decrypts, so a run that touches no secret never loads
// libsodium.
#pragma once

#include <string>

namespace lw {

// The calls mean what the functions of Host/Crypto.h of the same names mean.
class ICryptoBackEnd {
 public:
  virtual std::string EncryptString(const std::string& clear) const = 0;
  virtual std::string DecryptString(const std::string& stored) const = 0;
  virtual std::string EncryptStringWithKey(const std::string& clear, const std::string& keyText) const = 0;
  virtual std::string DecryptStringWithKey(const std::string& stored, const std::string& keyText) const = 0;
  virtual std::string Base64Encode(const std::string& bytes) const = 0;
  virtual bool Base64Decode(const std::string& text, std::string& bytes) const = 0;

 protected:
  ~ICryptoBackEnd() = default;
};

}  // namespace lw

// The library's one entry point; the object lives as long as the process.
extern "C" const lw::ICryptoBackEnd* LWCryptoBackEnd();
