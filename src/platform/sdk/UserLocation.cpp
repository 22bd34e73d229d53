/*
 * Reports the last fix's coordinate, or kInvalidCoordinate while there is no fix.
 */
#include "platform/sdk/UserLocation.h"

namespace sdk {

Coordinate UserLocation::coordinate() const {
  return location_ ? location_->coordinate : kInvalidCoordinate;
}

}  // namespace sdk
