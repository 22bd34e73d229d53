#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class View;

// The record of view animations (View::animateWithDuration). While an animation block runs,
// every property change of a view is noted against it; the block's values take effect at once
// (what the user sees moves to them over the duration: Presentation);
// the completion is posted to the run loop after delay + duration with finished = true, or
// with finished = false as soon as a later animation changes a property (frame/centre/bounds,
// alpha, background colour, transform) of the same view that this one changed.
class Animation {
 public:
  struct Record {
    double duration = 0;
    double delay = 0;
    unsigned options = 0;
    bool spring = false;
    double dampingRatio = 0;
    double initialVelocity = 0;
    std::size_t changes = 0;  // property changes made in the block
  };

  static void run(const Record& record, const std::function<void()>& animations,
                  std::function<void(bool finished)> completion);
  // The platform's own animations that are only seen, never recorded (an overlay fading, a scroll
  // view gliding): the changes take effect at once and the picture follows over `duration` with
  // the curve of `options` (see Presentation).
  static void present(double duration, unsigned options, const std::function<void()>& changes);

  // Called by View setters.
  static void noteChange(const std::shared_ptr<View>& view, int property);
  static bool isRecording();

  // Animations whose completion has not run yet.
  static std::size_t runningCount();
  // The animations started since the last reset, oldest first (tests read durations and
  // springs); the oldest are dropped past a thousand.
  static const std::vector<Record>& history();
  // Forgets running animations (their completions never run) and the history.
  static void reset();
};

}  // namespace ui
