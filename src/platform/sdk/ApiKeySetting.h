#pragma once

#include <cstdint>
#include <string>

namespace sdk {

// One key handed to a vendor services object. The sequence number is shared by every services
// object, so tests can tell which got its key first.
struct ApiKeySetting {
  std::string apiKey;
  std::uint64_t sequence = 0;

  bool operator==(const ApiKeySetting& other) const = default;
};

}  // namespace sdk
