#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace ui {

bool TapGestureRecognizer::recognizesTap(const Touch& began, const Touch& ended) {
  // A finger that wandered off is a drag, not a tap.
  double dx = ended.locationInWindow.x - began.locationInWindow.x;
  double dy = ended.locationInWindow.y - began.locationInWindow.y;
  return taps_ <= 1 && std::hypot(dx, dy) <= 10;
}

}  // namespace ui
