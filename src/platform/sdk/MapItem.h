#pragma once

#include <string>

#include "platform/sdk/MapGeometry.h"

namespace sdk {

// A place handed to the phone's maps application: the phone's current location, or a placemark
// at a coordinate with a name.
class MapItem {
 public:
  static MapItem mapItemForCurrentLocation();
  // A placemark at the coordinate, without an address.
  explicit MapItem(Coordinate placemarkCoordinate);

  bool isCurrentLocation() const { return currentLocation_; }
  Coordinate coordinate() const { return coordinate_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  bool operator==(const MapItem& other) const = default;

 private:
  MapItem() = default;
  bool currentLocation_ = false;
  Coordinate coordinate_ = kInvalidCoordinate;
  std::string name_;
};

}  // namespace sdk
