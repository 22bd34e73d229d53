/*
 * Stores and checks secrets as salted PBKDF2-SHA256 digests, and makes random hex tokens and digit
 * codes from OpenSSL's generator. hashSecret draws a fresh salt and joins the scheme, iteration
 * count, salt and digest with '$'. verifySecret splits such a text, checks each field and derives
 * the digest again with the stored salt and count, so texts written with another count still
 * verify. Each function answers an empty string or false when OpenSSL fails.
 */
#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <optional>
#include <vector>

#include "platform/foundation/Signature.h"

namespace velmorta::standin {

namespace {

// Only new hashes use this count; verifySecret takes the count from the stored text.
constexpr int kIterations = 10000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kDigestBytes = 32;
constexpr std::string_view kScheme = "pbkdf2-sha256";

// Two hex digits per byte, e.g. "0aff" gives {0x0a, 0xff}. Empty text, an odd length or a non-hex
// digit gives nothing, so an empty salt or digest field fails verification.
std::optional<std::vector<unsigned char>> fromHex(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes.push_back(static_cast<unsigned char>(value));
  }
  return bytes;
}

std::optional<std::vector<unsigned char>> derive(std::string_view secret,
                                                 const std::vector<unsigned char>& salt,
                                                 int iterations) {
  std::vector<unsigned char> digest(kDigestBytes);
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(),
                        static_cast<int>(digest.size()), digest.data()) != 1) {
    return std::nullopt;
  }
  return digest;
}

}  // namespace

std::string hashSecret(std::string_view secret) {
  std::vector<unsigned char> salt(kSaltBytes);
  // An empty result means the generator failed; no hash is made without a random salt.
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return {};
  auto digest = derive(secret, salt, kIterations);
  if (!digest) return {};
  return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" +
         foundation::hexDigits(salt) + "$" + foundation::hexDigits(*digest);
}

bool verifySecret(std::string_view secret, std::string_view stored) {
  std::vector<std::string_view> fields;
  size_t from = 0;
  while (fields.size() < 4) {
    size_t next = stored.find('$', from);
    fields.push_back(stored.substr(from, next == std::string_view::npos ? next : next - from));
    if (next == std::string_view::npos) break;
    from = next + 1;
  }
  // Fewer than four fields, or another scheme name, fail before any derivation.
  if (fields.size() != 4 || fields[0] != kScheme) return false;
  int iterations = 0;
  auto [end, error] =
      std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), iterations);
  if (error != std::errc() || end != fields[1].data() + fields[1].size()) return false;
  // Bounds the work one stored text can demand; 0 or a negative count is rejected.
  if (iterations < 1 || iterations > 1000000) return false;
  auto salt = fromHex(fields[2]);
  auto expected = fromHex(fields[3]);
  // The expected digest must be exactly 32 bytes so that the comparison below reads inside both
  // buffers.
  if (!salt || !expected || expected->size() != kDigestBytes) return false;
  auto digest = derive(secret, *salt, iterations);
  return digest && CRYPTO_memcmp(digest->data(), expected->data(), kDigestBytes) == 0;
}

bool sameSignature(std::string_view a, std::string_view b) {
  // An empty signature never matches, not even another empty one.
  return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string randomHex(size_t length) {
  // Rounds up to whole bytes and trims the text: a length of 5 draws 3 bytes.
  std::vector<unsigned char> bytes((length + 1) / 2);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
  return foundation::hexDigits(bytes).substr(0, length);
}

std::string randomDigits(size_t length) {
  std::string digits;
  while (digits.size() < length) {
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1) return {};
    // 250 is the largest multiple of 10 that fits a byte: skipping bytes above it keeps the
    // digits uniform.
    if (byte < 250) digits += static_cast<char>('0' + byte % 10);
  }
  return digits;
}

}  // namespace velmorta::standin
