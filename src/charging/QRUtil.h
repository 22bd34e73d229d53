#pragma once

#include "platform/sdk/CaptureConnection.h"
#include "platform/ui/Geometry.h"

namespace velmorta {

// Screen geometry for the code scanner.
class QRUtil {
 public:
  // The screen's bounds in the coordinates the overlay and the camera preview use.
  static ui::Rect screenBounds();
  // The camera picture's orientation for the way the interface is held.
  static sdk::VideoOrientation videoOrientationFromCurrentDeviceOrientation();
};

}  // namespace velmorta
