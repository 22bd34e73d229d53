#pragma once

#include <span>
#include <string>
#include <string_view>

namespace foundation {

// Bytes as lower-case hex digits, two a byte.
std::string hexDigits(std::span<const unsigned char> bytes);

// HMAC-SHA256 of `message` under `key`, in lower-case hex: how a payment provider signs what it
// tells a merchant's server. Empty when the digest cannot be made.
std::string hmacSha256Hex(std::string_view key, std::string_view message);

}  // namespace foundation
