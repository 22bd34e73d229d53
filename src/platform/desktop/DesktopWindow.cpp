#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/ModalLayout.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/MapView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace desktop {
namespace {

// A press that moves this far (points) is a drag, not a tap.
constexpr double kDragThreshold = 6;
// One notch of the wheel scrolls this far.
constexpr double kWheelStep = 40;
// The display's rate when SDL cannot tell it.
constexpr double kDefaultRefreshRate = 60;
// With nothing due the window still looks round this often, whatever it was told.
constexpr double kLongestSleep = 5;

// What a finger on `view` would move: the nearest scroll view that scrolls, or the map.
struct Draggable {
  std::shared_ptr<ui::ScrollView> scroll;
  std::shared_ptr<sdk::MapView> map;
  explicit operator bool() const { return scroll || map; }
};

Draggable draggableAt(ui::Window& window, ui::Point point) {
  for (auto view = window.viewAtPoint(point); view; view = view->superview()) {
    if (auto map = std::dynamic_pointer_cast<sdk::MapView>(view)) return {nullptr, map};
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view);
    if (scroll && scroll->isScrollEnabled()) return {scroll, nullptr};
  }
  return {};
}

std::shared_ptr<ui::NavigationController> shownNavigation(ui::Window& window) {
  auto root = window.rootViewController();
  if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(root)) {
    root = tabs->selectedViewController();
  }
  return std::dynamic_pointer_cast<ui::NavigationController>(root);
}

// The layout of the alert or sheet in front, if one is up.
std::optional<render::ModalLayout> frontModal(ui::Window& window) {
  if (!window.alerts().empty()) {
    return render::ModalLayout::forAlert(*window.alerts().back(), window.bounds());
  }
  if (!window.actionSheets().empty()) {
    return render::ModalLayout::forSheet(*window.actionSheets().back(), window.bounds());
  }
  return std::nullopt;
}

bool pressModalButton(ui::Window& window, int index) {
  if (!window.alerts().empty()) return window.alerts().back()->pressButtonAtIndex(index);
  if (!window.actionSheets().empty())
    return window.actionSheets().back()->pressButtonAtIndex(index);
  return false;
}

}  // namespace

struct DesktopWindow::Press {
  ui::Point start;
  ui::Point last;
  double lastTime = 0;
  ui::Point velocity;
  bool dragging = false;
  Draggable target;
};

DesktopWindow::DesktopWindow(Options options) : options_(std::move(options)) {}

DesktopWindow::~DesktopWindow() {
  if (sdlWindow_) {
    SDL_DestroyWindow(sdlWindow_);
    SDL_Quit();
  }
}

bool DesktopWindow::open(std::string* error) {
  // The window's surface goes to the display as it is (shared memory on X11) rather than through
  // a 3D pipeline, which, in software under a virtual display, costs more than drawing the frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  const ui::Rect screen = ui::mainScreenBounds();
  sdlWindow_ =
      SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(screen.width), static_cast<int>(screen.height),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Frames go to the window's own surface, drawn at its size.
  if (!sdlWindow_ || !SDL_GetWindowSurface(sdlWindow_)) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(sdlWindow_);
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  frameInterval_ = 1.0 / (known && mode.refresh_rate > 0 ? mode.refresh_rate : kDefaultRefreshRate);
  // A popped screen is gone at once; what slides out is its last picture.
  render::Renderer::keepPicturesOfLeavingScreens(scale_);
  return true;
}

int DesktopWindow::run() {
  auto& loop = foundation::RunLoop::main();
  auto& application = ui::Application::shared();
  // Work posted from other threads (answers coming in) wakes the wait for events. What this
  // thread schedules needs no wake: the wait is measured after it, to the next item due.
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ != static_cast<std::uint32_t>(-1)) {
    loop.setWakeHandler([this, main = std::this_thread::get_id()] {
      if (std::this_thread::get_id() == main || wakePending_.exchange(true)) return;
      SDL_Event event{};
      event.type = wakeEvent_;
      SDL_PushEvent(&event);
    });
  }
  // Drawn when something shown may have changed, at the display's rate while it moves (see
  // FrameSchedule); in between it sleeps until the next event or the next item due.
  ui::Presentation::watchChanges(true);
  schedule_ = FrameSchedule(frameInterval_);
  while (!quit_ && !application.isTerminated()) {
    bool onlyBackground = false;
    auto window = application.keyWindow();
    if (loop.runPending(&onlyBackground) && window) {
      schedule_.workRan(onlyBackground, *window, loop.now());
    }
    window = application.keyWindow();
    if (!window) break;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (handle(event, *window)) schedule_.needFrame();
    }
    if (quit_) break;
    if (schedule_.isDue(loop.now())) {
      const double started = loop.now();
      if (auto shown = application.keyWindow()) schedule_.drawn(draw(*shown), started);
    }
    const double now = loop.now();
    double sleep = std::min(kLongestSleep, schedule_.nextFrame() - now);
    if (auto due = loop.nextWakeTime()) sleep = std::min(sleep, *due - now);
    if (sleep <= 0) continue;
    // Rounded up, so the wait ends at or after what is due rather than a turn early.
    const int ms = static_cast<int>(std::ceil(sleep * 1000));
    if (SDL_WaitEventTimeout(&event, ms) && handle(event, *window)) schedule_.needFrame();
  }
  ui::Presentation::watchChanges(false);
  loop.setWakeHandler(nullptr);
  return 0;
}

ui::Point DesktopWindow::toScreen(int x, int y) const {
  // From window coordinates to the surface's pixels, then into the canvas placed on it.
  return {(x * pixelsPerUnit_ - placed_.x) / scale_, (y * pixelsPerUnit_ - placed_.y) / scale_};
}

bool DesktopWindow::handle(const SDL_Event& event, ui::Window& window) {
  if (event.type == wakeEvent_) {
    // Later work wakes the window again.
    wakePending_ = false;
    return false;
  }
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        pointerDown(toScreen(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      pointer_ = toScreen(event.motion.x, event.motion.y);
      if (press_) pointerMoved(pointer_, window);
      return press_ != nullptr;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        pointerUp(toScreen(event.button.x, event.button.y), window);
      }
      return true;
    case SDL_MOUSEWHEEL:
      scrollWheel(pointer_, event.wheel.preciseY, window);
      return true;
    case SDL_TEXTINPUT:
      window.typeText(event.text.text);
      return true;
    case SDL_KEYDOWN:
      keyDown(event.key.keysym.sym, window);
      return true;
    case SDL_DROPFILE:
      if (event.drop.file) {
        dropFile(event.drop.file);
        SDL_free(event.drop.file);
      }
      return true;
    case SDL_WINDOWEVENT:
      return true;
    default:
      return false;
  }
}

void DesktopWindow::pointerDown(ui::Point point) {
  press_ = std::make_unique<Press>();
  press_->start = press_->last = point;
  press_->lastTime = foundation::RunLoop::main().now();
}

void DesktopWindow::pointerMoved(ui::Point point, ui::Window& window) {
  Press& press = *press_;
  if (!press.dragging) {
    if (std::hypot(point.x - press.start.x, point.y - press.start.y) < kDragThreshold) return;
    if (window.hasModal()) return;
    press.dragging = true;
    press.target = draggableAt(window, press.start);
    if (press.target.scroll && !press.target.scroll->beginDragging()) press.target.scroll.reset();
  }
  const ui::Point delta{point.x - press.last.x, point.y - press.last.y};
  const double now = foundation::RunLoop::main().now();
  if (now > press.lastTime) {
    press.velocity = {delta.x / (now - press.lastTime), delta.y / (now - press.lastTime)};
  }
  press.last = point;
  press.lastTime = now;
  if (press.target.scroll) press.target.scroll->dragBy(delta);
  if (press.target.map) press.target.map->pan(delta);
}

void DesktopWindow::pointerUp(ui::Point point, ui::Window& window) {
  if (!press_) return;
  std::unique_ptr<Press> press = std::move(press_);
  if (press->dragging) {
    // A finger resting before it lets go throws nothing.
    const bool resting = foundation::RunLoop::main().now() - press->lastTime > 0.1;
    if (press->target.scroll) {
      press->target.scroll->endDragging(resting ? ui::Point{} : press->velocity);
    }
    return;
  }
  if (auto modal = frontModal(window)) {
    const int index = modal->buttonAt(point);
    if (index >= 0) pressModalButton(window, index);
    return;
  }
  window.tap(point);
}

void DesktopWindow::scrollWheel(ui::Point point, double dy, ui::Window& window) {
  if (window.hasModal() || press_) return;
  Draggable target = draggableAt(window, point);
  const ui::Point delta{0, dy * kWheelStep};
  if (target.map) target.map->pan(delta);
  if (target.scroll && target.scroll->beginDragging()) {
    target.scroll->dragBy(delta);
    target.scroll->endDragging();
  }
}

void DesktopWindow::keyDown(int key, ui::Window& window) {
  switch (key) {
    case SDLK_BACKSPACE:
      window.deleteBackward();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      window.pressReturn();
      break;
    case SDLK_ESCAPE:
      back(window);
      break;
    case SDLK_F12:
      capture(window);
      break;
    default:
      break;
  }
}

void DesktopWindow::back(ui::Window& window) {
  // Escape answers the alert or sheet in front with its cancel button, else goes back a screen
  // through the button the navigation bar shows.
  if (!window.alerts().empty()) {
    auto alert = window.alerts().back();
    if (alert->cancelButtonIndex() >= 0) alert->pressButtonAtIndex(alert->cancelButtonIndex());
    return;
  }
  if (!window.actionSheets().empty()) {
    auto sheet = window.actionSheets().back();
    if (sheet->cancelButtonIndex() >= 0) sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
    return;
  }
  auto navigation = shownNavigation(window);
  auto button = navigation ? navigation->navigationBar()->leftView() : nullptr;
  if (!button || !button->isVisibleInTree()) return;
  window.tap(button->convertPointToView(button->bounds().center(), nullptr));
}

void DesktopWindow::dropFile(const std::string& path) {
  if (sdk::CaptureSession::runningSessions().empty()) {
    foundation::Log::info("dropped " + path + ": no camera is capturing");
    return;
  }
  std::string error;
  if (sdk::CaptureSession::deliverImageFileToRunning(path, &error) == 0) {
    foundation::Log::info("dropped " + path + ": " + (error.empty() ? "no code in it" : error));
  }
}

void DesktopWindow::capture(ui::Window& window) {
  const std::string base = options_.captureDir + "/velmorta-" + std::to_string(++captures_);
  std::string error;
  // The tree first: whoever waits for the picture finds the tree complete.
  std::ofstream dump(base + ".txt");
  window.layoutTree();
  dump << window.dump();
  for (const auto& alert : window.alerts()) dump << "Alert " << alert->description() << "\n";
  for (const auto& sheet : window.actionSheets()) dump << "Sheet " << sheet->description() << "\n";
  dump.close();
  // Renamed into place once complete, so a picture that is there is whole.
  if (!render::Renderer().writeScreenshot(window, base + ".png.part", &error)) {
    foundation::Log::error(error);
    return;
  }
  std::error_code renameError;
  std::filesystem::rename(base + ".png.part", base + ".png", renameError);
  if (renameError) {
    foundation::Log::error("cannot keep " + base + ".png: " + renameError.message());
    return;
  }
  std::cout << "saved " << base << ".png and .txt" << std::endl;
}

render::Renderer::Frame DesktopWindow::draw(ui::Window& window) {
  render::Renderer::Frame frame;
  SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow_);
  if (!surface) return frame;
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(sdlWindow_, &windowWidth, &windowHeight);
  pixelsPerUnit_ = windowWidth > 0 ? static_cast<double>(surface->w) / windowWidth : 1;
  // The screen as large as the window holds it, centred, the rest black.
  const ui::Rect screen = window.bounds();
  const double scale =
      std::max(0.25, std::min(surface->w / screen.width, surface->h / screen.height));
  if (scale != scale_) {
    scale_ = scale;
    render::Renderer::keepPicturesOfLeavingScreens(scale_);
  }
  render::Renderer(scale_).renderWindow(window, canvas_, &frame);
  if (canvas_.isEmpty()) return frame;
  const int width = std::min(canvas_.width(), surface->w);
  const int height = std::min(canvas_.height(), surface->h);
  const int x = (surface->w - width) / 2, y = (surface->h - height) / 2;
  const ui::Rect placed{static_cast<double>(x), static_cast<double>(y),
                        static_cast<double>(surface->w), static_cast<double>(surface->h)};
  if (surface != surface_ || placed != placed_) {
    // A new surface (the window resized) or a new place: black around the screen.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    surface_ = surface;
    placed_ = placed;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return frame;
  auto* pixels = static_cast<unsigned char*>(surface->pixels) +
                 static_cast<std::ptrdiff_t>(y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel;
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, canvas_.data(), canvas_.stride(),
                    surface->format->format, pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(sdlWindow_);
  return frame;
}

}  // namespace desktop
