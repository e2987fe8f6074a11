// The hash component: THashAlg (digest buffer, display forms) and its MD5
// algorithm THashAlgMD5 over THashAlgMD5Engine.
#pragma once

#include "PlugIns/FileAndMiscPackage/LWHashAlgMD5Engine.h"

#include <array>
#include <cstdint>
#include <string>

namespace lw {

using THashArray = std::array<uint8_t, 64>;

class THashAlg {
 public:
  virtual ~THashAlg() = default;
  virtual THashArray HashString(const std::string& theString) = 0;
  // False (never an exception) when the file cannot be opened or read.
  virtual bool HashFile(const std::string& filename, THashArray& digest) = 0;
  // The digest's bytes as two upper-case hexadecimal digits each.
  virtual std::string HashToDisplay(const THashArray& theHash);
  // The digest's bytes, one character each.
  virtual std::string HashToDataString(const THashArray& theHash);
  virtual std::string Title() { return fDigestTitle; }
  virtual int DigestSize() { return fDigestSize; }
  static void ClearHash(THashArray& theHash) { theHash.fill(0); }

 protected:
  std::string fDigestTitle = "<<UNDEFINED>>";
  int fDigestSize = 0;  // bits
};

class THashAlgMD5 : public THashAlg {
 public:
  THashAlgMD5() {
    fDigestTitle = "MD5";
    fDigestSize = 128;
  }
  // The UTF-8 text is taken as UTF-16 code units, each reduced to its low byte.
  THashArray HashString(const std::string& theString) override;
  bool HashFile(const std::string& filename, THashArray& digest) override;
  // The digest of bytes in memory.
  THashArray HashBytes(const void* data, size_t size);
};

}  // namespace lw
