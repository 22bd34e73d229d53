#pragma once

#include <limits>

#include "platform/render/Renderer.h"

namespace ui {
class Window;
}

namespace desktop {

// When the desktop window draws. At once for input and for run-loop work that may have changed
// anything; at the display's rate while what the window shows moves, or while steady background
// work (a repeating timer and what it schedules, see RunLoop::runPending) changes a view it shows
// (its geometry, look, visibility or subviews, which views note of themselves); when a spinner or
// an animated picture shows its next step. Never for what it does not show: the scan line of a
// scan page in another tab steps on unseen, and the window sleeps.
class FrameSchedule {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  explicit FrameSchedule(double frameInterval = 1.0 / 60) : frameInterval_(frameInterval) {}

  // Input came or the window changed: a frame at once.
  void needFrame() { dirty_ = true; }
  // The run loop ran work, which changed the views noted since the last frame (Presentation's
  // watchChanges); `onlyBackground` as RunLoop::runPending tells it.
  void workRan(bool onlyBackground, const ui::Window& window, double now);
  bool isDue(double now) const { return dirty_ || now >= nextFrame_; }
  // A frame drawn from clock time `started` on showed `frame`.
  void drawn(const render::Renderer::Frame& frame, double started);
  // The clock time at which the next frame falls due; kNever when none will without a cause.
  double nextFrame() const { return dirty_ ? 0 : nextFrame_; }

 private:
  double frameInterval_;
  bool dirty_ = true;
  double nextFrame_ = kNever;
  double lastFrame_ = -kNever;
};

}  // namespace desktop
