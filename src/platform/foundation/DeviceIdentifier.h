#pragma once

#include <string>

namespace foundation {

// The device's vendor identifier: a UUID v4 (upper-case hex, as the phone shows it) made on first
// use and kept in `<dataDir>/device-id` (mode 0600), never in the user defaults.
class DeviceIdentifier {
 public:
  static std::string identifierForVendor();
  static void setForTesting(const std::string& id);  // "" forgets it
  static std::string makeUuid();
};

}  // namespace foundation
