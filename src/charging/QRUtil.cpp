#include "charging/QRUtil.h"

namespace velmorta {

ui::Rect QRUtil::screenBounds() {
  // The platform's screen keeps a fixed coordinate space, so its bounds are used as they are.
  return ui::mainScreenBounds();
}

sdk::VideoOrientation QRUtil::videoOrientationFromCurrentDeviceOrientation() {
  // The interface only ever stands upright on this platform.
  return sdk::VideoOrientation::Portrait;
}

}  // namespace velmorta
