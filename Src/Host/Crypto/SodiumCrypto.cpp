// The encryption library: libsodium secretbox under the per-user key or a
// key derived from a key text, handed to lwhost through LWCryptoBackEnd.

#include "Host/Crypto/CryptoBackEnd.h"
#include "Host/Host.h"
#include "Platform/AtomicFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace lw {
namespace {

// IsEncryptedText in Host/Crypto.cpp holds the same text as a literal of its own, so the two must
// change together.
constexpr const char* kPrefix = "lwenc1:";
// Differs from kPrefix so that DecryptString and DecryptStringWithKey each refuse the other's
// values; IsEncryptedText answers false for these.
constexpr const char* kKeyPrefix = "lwkey1:";

// The static makes sodium_init run once even when threads race here. A failure is remembered, so
// every later call throws too.
void InitSodium() {
  static const int ok = sodium_init();
  if (ok < 0) throw std::runtime_error("The encryption library could not be initialised");
}

// True only for exactly 64 digits, giving 32 bytes: longer text overruns the given size and fails,
// a stray character fails because no end pointer is passed, and shorter text leaves len below 32.
// The key is overwritten even when the result is false.
bool HexToKey(const std::string& hex, std::string& key) {
  key.assign(crypto_secretbox_KEYBYTES, '\0');
  size_t len = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), hex.data(), hex.size(), nullptr, &len,
                     nullptr) != 0)
    return false;
  return len == crypto_secretbox_KEYBYTES;
}

// The per-user key: LOOMWRIGHT_KEY, else the key file of the settings
// folder, made on first use with mode 0600.
std::string UserKey() {
  InitSodium();
  // A variable that is set but empty counts as not set, and the key file is used.
  if (const char* env = std::getenv("LOOMWRIGHT_KEY"); env && *env) {
    std::string key;
    if (!HexToKey(env, key)) throw std::runtime_error("LOOMWRIGHT_KEY must hold 64 hexadecimal digits");
    return key;
  }
  // Keeps threads of this process from creating the file at the same time; O_EXCL below settles
  // the race between processes.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  std::string path = SettingsFolder() + "/key";
  std::string bytes;
  if (ReadFileBytes(path, bytes)) {
    if (bytes.size() != crypto_secretbox_KEYBYTES) throw std::runtime_error("The key file " + path + " is damaged");
    return bytes;
  }
  std::error_code ec;
  // The error code is not looked at, since a folder that could not be made shows up as a failed
  // open below.
  std::filesystem::create_directories(SettingsFolder(), ec);
  std::string key(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(key.data(), key.size());
  // With O_EXCL an existing key is never overwritten, which would make everything encrypted under
  // it unreadable.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Another process made it first: use that one.
    if (errno == EEXIST && ReadFileBytes(path, bytes) && bytes.size() == crypto_secretbox_KEYBYTES) return bytes;
    throw std::runtime_error("Could not create the key file " + path);
  }
  bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  ::close(fd);
  if (!written) throw std::runtime_error("Could not write the key file " + path);
  return key;
}

// Returns nonce, then authentication tag and cipher text, so the result is 40 bytes longer than
// the input: 5 bytes become 24 + 16 + 5 = 45. The nonce is drawn anew for each value because
// repeating one under the same key would break the secrecy; it is not secret itself and travels in
// front.
std::string Seal(const std::string& clear, const std::string& key) {
  std::string nonce(crypto_secretbox_NONCEBYTES, '\0');
  randombytes_buf(nonce.data(), nonce.size());
  std::string cipher(clear.size() + crypto_secretbox_MACBYTES, '\0');
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(cipher.data()),
                        reinterpret_cast<const unsigned char*>(clear.data()), clear.size(),
                        reinterpret_cast<const unsigned char*>(nonce.data()),
                        reinterpret_cast<const unsigned char*>(key.data()));
  return nonce + cipher;
}

// Undoes Seal. The length test must come first, as the subtraction below would wrap around for
// fewer than 40 bytes; exactly 40 bytes is an encrypted empty string.
std::string Open(const std::string& sealed, const std::string& key) {
  if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    throw std::runtime_error("The encrypted value is damaged");
  std::string clear(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  // The tag is checked before any text is given out, so altered data and a wrong key fail alike
  // and cannot be told apart.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                 reinterpret_cast<const unsigned char*>(sealed.data()) + crypto_secretbox_NONCEBYTES,
                                 sealed.size() - crypto_secretbox_NONCEBYTES,
                                 reinterpret_cast<const unsigned char*>(sealed.data()),
                                 reinterpret_cast<const unsigned char*>(key.data())) != 0)
    throw std::runtime_error("The encrypted value cannot be read with this key");
  return clear;
}

// The same text and salt always give the same key. The limits and the algorithm are not stored
// with the value, so changing any of them makes existing "lwkey1:" values unreadable.
std::string DeriveKey(const std::string& keyText, const std::string& salt) {
  std::string key(crypto_secretbox_KEYBYTES, '\0');
  if (crypto_pwhash(reinterpret_cast<unsigned char*>(key.data()), key.size(), keyText.data(), keyText.size(),
                    reinterpret_cast<const unsigned char*>(salt.data()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("Not enough memory to derive the encryption key");
  return key;
}

class TSodiumCrypto final : public ICryptoBackEnd {
 public:
  std::string EncryptString(const std::string& clear) const override;
  std::string DecryptString(const std::string& stored) const override;
  std::string EncryptStringWithKey(const std::string& clear, const std::string& keyText) const override;
  std::string DecryptStringWithKey(const std::string& stored, const std::string& keyText) const override;
  std::string Base64Encode(const std::string& bytes) const override;
  bool Base64Decode(const std::string& text, std::string& bytes) const override;
};

}  // namespace

std::string TSodiumCrypto::Base64Encode(const std::string& bytes) const {
  InitSodium();
  // The computed length counts a closing zero byte, which the resize below drops: 3 bytes need a
  // buffer of 5 and give 4 characters.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

// Blanks, tabs and line breaks in the text are skipped, and any other foreign character fails. The
// decoded bytes are never longer than the text, so its length is a sufficient buffer until len is
// known. After a false result the content of bytes is of no use.
bool TSodiumCrypto::Base64Decode(const std::string& text, std::string& bytes) const {
  InitSodium();
  bytes.assign(text.size(), '\0');
  size_t len = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        " \r\n\t", &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return false;
  bytes.resize(len);
  return true;
}

std::string TSodiumCrypto::EncryptString(const std::string& clear) const {
  return kPrefix + Base64Encode(Seal(clear, UserKey()));
}

std::string TSodiumCrypto::DecryptString(const std::string& stored) const {
  // Tested before UserKey is called, so a value stored in clear neither reads nor creates the key
  // file.
  if (stored.rfind(kPrefix, 0) != 0) throw std::runtime_error("The value is not encrypted");
  std::string sealed;
  if (!Base64Decode(stored.substr(std::char_traits<char>::length(kPrefix)), sealed))
    throw std::runtime_error("The encrypted value is damaged");
  return Open(sealed, UserKey());
}

// The salt is new for each call and stored in front, since decryption needs it to derive the same
// key. A 5-byte text gives 16 + 45 = 61 bytes, which is 84 characters of base64 after the prefix.
std::string TSodiumCrypto::EncryptStringWithKey(const std::string& clear, const std::string& keyText) const {
  InitSodium();
  std::string salt(crypto_pwhash_SALTBYTES, '\0');
  randombytes_buf(salt.data(), salt.size());
  return kKeyPrefix + Base64Encode(salt + Seal(clear, DeriveKey(keyText, salt)));
}

std::string TSodiumCrypto::DecryptStringWithKey(const std::string& stored, const std::string& keyText) const {
  InitSodium();
  if (stored.rfind(kKeyPrefix, 0) != 0) throw std::runtime_error("The value is not encrypted");
  std::string bytes;
  // The size test keeps the substr calls below within the bytes; Open checks the length of what
  // follows the salt.
  if (!Base64Decode(stored.substr(std::char_traits<char>::length(kKeyPrefix)), bytes) ||
      bytes.size() < crypto_pwhash_SALTBYTES)
    throw std::runtime_error("The encrypted value is damaged");
  std::string salt = bytes.substr(0, crypto_pwhash_SALTBYTES);
  return Open(bytes.substr(crypto_pwhash_SALTBYTES), DeriveKey(keyText, salt));
}

}  // namespace lw

// Exported under its plain C name, because Host/Crypto.cpp looks it up by the string
// "LWCryptoBackEnd".
extern "C" __attribute__((visibility("default"))) const lw::ICryptoBackEnd* LWCryptoBackEnd() {
  static const lw::TSodiumCrypto crypto;
  return &crypto;
}
