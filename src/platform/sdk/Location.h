#pragma once

#include "platform/sdk/MapGeometry.h"

namespace sdk {

// One position fix.
struct Location {
  Coordinate coordinate = kInvalidCoordinate;
  double horizontalAccuracy = 5;  // metres
  double course = -1;             // degrees from north; negative: unknown
  double timestamp = 0;           // run-loop seconds when it was taken

  bool operator==(const Location& other) const = default;
};

}  // namespace sdk
