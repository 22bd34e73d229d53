#pragma once

#include <optional>

namespace render {

// The moment a frame shows, the same for every painter of the frame, and when what the frame
// shows changes by itself (a spinner's next spoke, an animated picture's next frame), so that
// whoever shows frames knows when to draw the next one.
class FrameTime {
 public:
  // The clock time of the frame being drawn; the run loop's clock outside a frame.
  static double now();
  // What a painter just drew looks different from clock time `time` on.
  static void noteChangeAt(double time);

  // A frame being drawn: fixes the time for the painters (an outer frame's time holds inside).
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    double now() const { return now_; }
    // The earliest time at which something drawn since the scope began changes by itself.
    std::optional<double> nextChange() const;

   private:
    double now_;
    bool outer_;
  };
};

}  // namespace render
