#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen. Locations are kept in window coordinates and converted on request.
struct Touch {
  Point locationInWindow;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
  std::weak_ptr<View> view;  // the view the touch began in (hit-tested)
  std::weak_ptr<Window> window;

  // The location in `view`'s own coordinates (window coordinates when `view` is null).
  Point locationInView(const View* view) const;
  Point locationInView(const std::shared_ptr<View>& view) const {
    return locationInView(view.get());
  }
};

using TouchSet = std::vector<Touch>;

// The event a touch belongs to; a tap is one touch.
struct Event {
  TouchSet touches;

  // The first touch's location in `view`'s coordinates.
  Point locationInView(const View* view) const;
  Point locationInView(const std::shared_ptr<View>& view) const {
    return locationInView(view.get());
  }
};

}  // namespace ui
