#pragma once

#include <string>

namespace foundation {

// The device's vendor identifier: a UUID v4 made on first use and kept in `<dataDir>/device-id`.
class DeviceIdentifier {
 public:
  static std::string identifierForVendor();
  static void setForTesting(const std::string& id);  // "" forgets it
  static std::string makeUuid();
};

}  // namespace foundation
