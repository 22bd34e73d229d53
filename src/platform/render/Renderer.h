#pragma once

#include <optional>
#include <string>

#include "platform/render/Canvas.h"

namespace ui {
class View;
class Window;
}  // namespace ui

namespace render {

// Draws what the user sees into pixels with Cairo and Pango: a window's view tree after a layout
// pass, with the alert or action sheet in front, at a scale factor (two pixels a point by
// default, as the phone draws: a 750 x 1334 picture of the 375 x 667-point screen).
class Renderer {
 public:
  static constexpr double kDefaultScale = 2;

  explicit Renderer(double scale = kDefaultScale);

  // What a frame showed.
  struct Frame {
    // An animation of what the window shows is on its way: every next frame differs.
    bool animating = false;
    // When else what it shows changes by itself (a spinner's next spoke, an animated picture's
    // next frame); nothing when it does not.
    std::optional<double> nextChange;
  };

  // The window as the user sees it now: mid-animation, the picture of that moment.
  Canvas renderWindow(ui::Window& window) const;
  // The same into `canvas`, which is made anew unless it has the window's size at this scale
  // (the desktop window redraws into one canvas).
  void renderWindow(ui::Window& window, Canvas& canvas, Frame* frame = nullptr) const;
  // One view and its subtree on a transparent canvas of its size (the view's origin at the top
  // left), as it would show in a window.
  Canvas renderView(ui::View& view) const;

  // From now on a screen that leaves a navigation stack animated leaves its last picture, drawn
  // at `scale`, to slide out (whoever shows frames asks for it; it costs a drawing per pop).
  static void keepPicturesOfLeavingScreens(double scale = kDefaultScale);

  // A PNG of the window; false with `error` set when it cannot be written.
  bool writeScreenshot(ui::Window& window, const std::string& path,
                       std::string* error = nullptr) const;

 private:
  double scale_;
};

}  // namespace render
