#include "platform/desktop/FrameSchedule.h"

#include <algorithm>

#include "platform/ui/Presentation.h"

namespace desktop {

void FrameSchedule::workRan(bool onlyBackground, const ui::Window& window, double now) {
  if (!onlyBackground) {
    dirty_ = true;
    return;
  }
  // Steady work changes what is shown at its own pace (a scan line steps fifty times a second):
  // drawn at the display's rate, not once per step.
  if (ui::Presentation::takeChangesShownIn(window, now)) {
    nextFrame_ = std::min(nextFrame_, lastFrame_ + frameInterval_);
  }
}

void FrameSchedule::drawn(const render::Renderer::Frame& frame, double started) {
  // The frame shows every change made before it.
  ui::Presentation::forgetChanges();
  dirty_ = false;
  lastFrame_ = started;
  nextFrame_ = frame.animating ? started + frameInterval_ : kNever;
  if (frame.nextChange) nextFrame_ = std::min(nextFrame_, *frame.nextChange);
}

}  // namespace desktop
