/*
 * Turns bytes into lower-case hex text, and signs a message with HMAC-SHA256 through OpenSSL's
 * one-shot HMAC call, returning the digest as hex.
 */
#include "platform/foundation/Signature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace foundation {

std::string hexDigits(std::span<const unsigned char> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    // The high half of the byte comes first: 0xA7 gives "a7".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

std::string hmacSha256Hex(std::string_view key, std::string_view message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // On success `length` is set to 32 for SHA-256; a null return means failure.
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
            &length)) {
    return {};
  }
  return hexDigits({digest, length});
}

}  // namespace foundation
