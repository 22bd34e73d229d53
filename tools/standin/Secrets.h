#pragma once

#include <string>
#include <string_view>

namespace velmorta::standin {

// Login and pay passwords are kept only as salted PBKDF2-SHA256 digests, in the sample files as
// in memory, written "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>".
std::string hashSecret(std::string_view secret);

// False for a wrong secret and for a stored text that is not a digest of the form above
// (an empty one included).
bool verifySecret(std::string_view secret, std::string_view stored);

// Compares two signatures (foundation::hmacSha256Hex) in time that does not depend on where they
// differ.
bool sameSignature(std::string_view a, std::string_view b);

// Random texts from the system's secure generator: hex digits for tokens and nonces, decimal
// digits for voice codes.
std::string randomHex(size_t length);
std::string randomDigits(size_t length);

}  // namespace velmorta::standin
