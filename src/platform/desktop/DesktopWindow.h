#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/desktop/FrameSchedule.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Geometry.h"

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace ui {
class Window;
}

namespace desktop {

// The phone's screen on the desktop: a window (SDL2) that shows the application's key window live
// and turns a person's input into the phone's. A click is a tap (or presses the button of the
// alert or sheet in front), a drag moves the scroll view or map under the pointer, the wheel
// scrolls, typing goes to the focused field (Backspace deletes, Return ends the line), Escape goes
// back (or cancels the alert in front), a picture file dropped on the window is shown to the
// camera, and F12 keeps a screenshot and the view tree in the capture folder.
//
// The run loop and the window's events share the calling thread: each turn runs the work that is
// due, handles the events that came, and draws when anything may have changed, or at the
// display's rate while something moves on screen; then it sleeps until the next event, the
// next item due or the next frame of what moves.
class DesktopWindow {
 public:
  struct Options {
    std::string title = "Velmorta";
    // Where F12 writes velmorta-<n>.png (two pixels a point) and velmorta-<n>.txt.
    std::string captureDir = ".";
  };

  explicit DesktopWindow(Options options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Opens the window at one pixel a point; false with `error` set when there is no display.
  bool open(std::string* error);
  // Runs until the window is closed or the application terminates; returns the exit status.
  int run();

 private:
  struct Press;
  bool handle(const SDL_Event& event, ui::Window& window);
  void pointerDown(ui::Point point);
  void pointerMoved(ui::Point point, ui::Window& window);
  void pointerUp(ui::Point point, ui::Window& window);
  void scrollWheel(ui::Point point, double dy, ui::Window& window);
  void keyDown(int key, ui::Window& window);
  void dropFile(const std::string& path);
  void back(ui::Window& window);
  void capture(ui::Window& window);
  // Returns what the frame showed (whether it moves by itself, and when).
  render::Renderer::Frame draw(ui::Window& window);
  // The point of the phone's screen under window pixel coordinates.
  ui::Point toScreen(int x, int y) const;

  Options options_;
  SDL_Window* sdlWindow_ = nullptr;
  // The window's surface the last frame went to: where on it the canvas lies (x, y) and its size
  // (width, height), in pixels.
  SDL_Surface* surface_ = nullptr;
  ui::Rect placed_;
  double pixelsPerUnit_ = 1;  // surface pixels per window coordinate
  double scale_ = 1;
  render::Canvas canvas_;
  std::unique_ptr<Press> press_;
  ui::Point pointer_;
  int captures_ = 0;
  bool quit_ = false;
  double frameInterval_ = 1.0 / 60;
  FrameSchedule schedule_;
  // The event that wakes the wait for work posted from other threads, and whether one is queued.
  std::uint32_t wakeEvent_ = static_cast<std::uint32_t>(-1);
  std::atomic<bool> wakePending_{false};
};

}  // namespace desktop
