#pragma once

#include <optional>
#include <string>

namespace sdk {

enum class MetadataObjectType { EAN13Code, EAN8Code, Code128Code, QRCode };

// A machine-readable code the camera read. The string value is absent when the code's content
// is not text.
struct MetadataObject {
  MetadataObjectType type = MetadataObjectType::QRCode;
  std::optional<std::string> stringValue;

  bool operator==(const MetadataObject& other) const = default;
};

}  // namespace sdk
