/*
 * Builds a map item flagged as the current location, or one placed at a given coordinate.
 */
#include "platform/sdk/MapItem.h"

namespace sdk {

MapItem MapItem::mapItemForCurrentLocation() {
  MapItem item;
  item.currentLocation_ = true;
  return item;
}

MapItem::MapItem(Coordinate placemarkCoordinate) : coordinate_(placemarkCoordinate) {}

}  // namespace sdk
