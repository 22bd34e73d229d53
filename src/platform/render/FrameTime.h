#pragma once

namespace render {

// The moment a frame shows, the same for every painter of the frame, and whether what the frame
// shows moves by itself (a spinner turning, an animated picture, an animation on its way), so
// that whoever shows frames knows to draw the next one.
class FrameTime {
 public:
  // The clock time of the frame being drawn; the run loop's clock outside a frame.
  static double now();
  // What a painter just drew changes with time.
  static void noteMotion();

  // A frame being drawn: fixes the time for the painters (an outer frame's time holds inside).
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    double now() const { return now_; }
    // Whether anything drawn since the scope began moves by itself.
    bool sawMotion() const;

   private:
    double now_;
    bool outer_;
  };
};

}  // namespace render
