/*
 * Converts a touch's stored window location into a view's coordinates on request; an event without
 * touches gives (0,0).
 */
#include "platform/ui/Event.h"

#include "platform/ui/View.h"

namespace ui {

Point Touch::locationInView(const View* target) const {
  if (!target) return locationInWindow;
  return target->convertPointFromView(locationInWindow, nullptr);
}

Point Event::locationInView(const View* view) const {
  if (touches.empty()) return {};
  return touches.front().locationInView(view);
}

}  // namespace ui
