// Encryption of secrets the host stores: project properties marked
// encrypted and secrets in the options store.
//
// Authenticated encryption (libsodium secretbox, in liblwcrypto.so, opened
// on the first call that encrypts or decrypts) with a per-user key: the
// key file "key" in the settings folder (mode 0600, made on first use), or
// the environment variable LOOMWRIGHT_KEY (64 hexadecimal digits). No key is
// compiled in.
#pragma once

#include <string>

namespace lw {

// Every function but IsEncryptedText throws std::runtime_error when the
// encryption library cannot be loaded; the message holds no value.

// "lwenc1:" + base64(nonce + cipher text).
std::string EncryptString(const std::string& clear);
// The clear text; throws std::runtime_error when the text is not ours or
// was made with another key.
std::string DecryptString(const std::string& stored);
bool IsEncryptedText(const std::string& stored);

// Encryption with a key derived from a key text (Argon2id), for files the
// user moves between machines; one line of base64 per value.
std::string EncryptStringWithKey(const std::string& clear, const std::string& keyText);
std::string DecryptStringWithKey(const std::string& stored, const std::string& keyText);

std::string Base64Encode(const std::string& bytes);
bool Base64Decode(const std::string& text, std::string& bytes);

}  // namespace lw
