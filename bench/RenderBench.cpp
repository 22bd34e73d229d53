// What a full redraw of the busiest screens costs at two pixels a point (a 750 x 1334 frame), each
// screen as the app shows it inside its tab and navigation stack, reached the way a user reaches
// it against the stand-in service in this process:
//  - the map tab with its pins, the user's position and a station's panel open, over the sample
//    stations and over a city centre dense with generated ones;
//  - the station list ("列表") with two pages loaded and scrolled into its middle;
//  - the detail of a station from the middle of that list;
//  - the pile page of a scanned pile with its tariff rows.
// The desktop window draws such a frame whenever something may have changed; the goal is under
// 8 ms a frame (the median of the frames, median_ms).
//
// Frames in the middle of an animation, when the window draws at the display's rate (goal: under
// 16 ms a frame at two pixels a point): the station panel half way up over the map, and the
// station list half way through pushing a station's detail over itself (both screens drawn).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LocalService.h"
#include "app/AppDelegate.h"
#include "app/ScriptRunner.h"
#include "charging/BeginChargingViewController.h"
#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/AnnotationView.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/StandIns.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/UI.h"
#include "platform/ui/ViewFinder.h"
#include "stations/EleDetailViewController.h"
#include "stations/ListViewController.h"
#include "stations/MapViewController.h"

namespace {

// Where the demo puts the phone: beside the first sample station, in 杭州.
constexpr sdk::Coordinate kBesideSampleStations{30.2810, 120.1295};
// The centre of the generator's 杭州, where its stations are densest.
constexpr sdk::Coordinate kGeneratedCityCentre{30.2741, 120.1551};
constexpr std::size_t kDenseStations = 100000;
// Frames a screen is drawn: a fixed count, so each screen is set up once.
constexpr int kFrames = 400;

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "render_bench: " << why << "\n";
  std::abort();
}

template <class T>
std::vector<std::shared_ptr<T>> visible(const std::shared_ptr<ui::View>& root) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& view :
       ui::findVisible(root, [](const ui::View& v) { return dynamic_cast<const T*>(&v); })) {
    out.push_back(std::static_pointer_cast<T>(view));
  }
  return out;
}

// The app on the real clock against the stand-in service with its sample stations and
// `generated` made-up ones, driven by the script language as a person drives it from outside.
class Phone {
 public:
  static Phone& with(std::size_t generated) {
    if (!current() || current()->service_.generated() != generated) {
      current().reset();
      current().reset(new Phone(generated));
    }
    return *current();
  }
  // Before the platform's singletons go at exit.
  static void release() { current().reset(); }

  ~Phone() { quit(); }

  // The app started afresh past its guide with the phone at `where`, on the map tab once its
  // stations are in.
  void launch(sdk::Coordinate where) {
    quit();
    sdk::LocationManager::setLastKnownLocation(where);
    foundation::UserDefaults::standard().setBool(velmorta::AppDelegate::kGuidePassedKey, true);
    ui::Application::shared().launch(std::make_shared<velmorta::AppDelegate>());
    play({"wait 0"});
    if (!findVisibleScreen<velmorta::MapViewController>()) fail("the map tab is not up");
  }

  // Plays script lines; a line the app cannot do stops the run, as its frame would not be the
  // screen the benchmark names.
  void play(std::initializer_list<std::string> lines) {
    std::ostringstream out, err;
    velmorta::ScriptRunner runner(out, err);
    if (!runner.run(std::vector<std::string>(lines))) fail(err.str());
  }
  void tapAt(ui::Point point) {
    play({"tap-at " + ui::formatNumber(point.x) + " " + ui::formatNumber(point.y)});
  }
  // A finger moving `scroll`'s content by `dy` points (up for a positive one) and lifted
  // without a fling.
  void dragContent(ui::ScrollView& scroll, double dy) {
    const ui::Rect frame = scroll.convertRectToView(scroll.bounds(), nullptr);
    const double x = frame.midX(), y = frame.midY();
    play({"drag " + ui::formatNumber(x) + " " + ui::formatNumber(y) + " " + ui::formatNumber(x) +
          " " + ui::formatNumber(y - dy)});
  }

  std::shared_ptr<ui::Window> window() const { return ui::Application::shared().keyWindow(); }

  // The top screen of the selected tab when it is a `T`.
  template <class T>
  std::shared_ptr<T> findVisibleScreen() const {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window()->rootViewController());
    if (!tabs) return nullptr;
    auto nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
    return nav ? std::dynamic_pointer_cast<T>(nav->topViewController()) : nullptr;
  }

 private:
  explicit Phone(std::size_t generated) : service_(generated) {}

  void quit() {
    if (auto w = ui::Application::shared().keyWindow()) w->setRootViewController(nullptr);
    ui::Application::shared().reset();
    foundation::RunLoop::main().runPending();
    velmorta::MHAsiNetworkHandler::sharedInstance()->reset();
    sdk::resetStandIns();
  }

  static std::unique_ptr<Phone>& current() {
    static std::unique_ptr<Phone> phone;
    return phone;
  }

  bench::LocalService service_;
};

// Redraws the whole window as the desktop window does, into one canvas, and reports the median
// frame next to the goal. With RENDER_BENCH_PICTURES set to a folder, the frame is kept there as
// <picture>.png, to see what was measured.
void drawFrames(benchmark::State& state, ui::Window& window, const std::string& picture,
                double goalMs = 8) {
  using Clock = std::chrono::steady_clock;
  const render::Renderer renderer(2);
  render::Canvas canvas;
  renderer.renderWindow(window, canvas);  // fonts and pictures loaded once, as in the window
  if (const char* folder = std::getenv("RENDER_BENCH_PICTURES")) {
    canvas.writePng(std::string(folder) + "/" + picture + ".png");
  }
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = Clock::now();
    renderer.renderWindow(window, canvas);
    benchmark::DoNotOptimize(canvas.data());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds * 1e3);
  }
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["goal_ms"] = goalMs;
}

// Time stands still at the moment it is started at, so that every frame drawn shows the same
// moment of an animation; the real clock again when it ends.
class FrozenClock {
 public:
  FrozenClock()
      : clock_(std::make_shared<foundation::ManualClock>(foundation::RunLoop::main().now())) {
    foundation::RunLoop::main().setClock(clock_);
  }
  ~FrozenClock() {
    foundation::RunLoop::main().setClock(std::make_shared<foundation::RealClock>());
  }
  void moveBy(double seconds) { clock_->set(clock_->now() + seconds); }

 private:
  std::shared_ptr<foundation::ManualClock> clock_;
};

// Taps as a finger does (no script's settling: the clock stands still), then lets the answers
// that the tap asked for come in.
void tapAndLoad(Phone& phone, ui::Point point) {
  auto window = phone.window();
  if (!window->tap(point)) fail("nothing to tap at " + ui::toString(point));
  foundation::RunLoop::main().runUntil(
      [&] {
        auto hud = ui::ProgressHUD::HUDForView(window);
        return !hud || !hud->isShowing();
      },
      10);
}

// ---- the screens -------------------------------------------------------------------------------

// The pin nearest the middle of the map that a finger can reach.
ui::Point reachablePinNearTheMiddle(Phone& phone) {
  auto window = phone.window();
  auto map = visible<sdk::MapView>(window).at(0);
  const ui::Point centre = map->convertPointToView(map->bounds().center(), nullptr);
  std::optional<ui::Point> best;
  double bestDistance = 1e18;
  for (const auto& pin : map->liveAnnotationViews()) {
    if (pin->annotation() == map->userLocation() || !pin->isVisibleInTree()) continue;
    const ui::Point p = pin->convertPointToView(pin->bounds().center(), nullptr);
    auto hit = window->viewAtPoint(p);
    if (!hit || !hit->isDescendantOfView(pin.get())) continue;
    const double d = (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
    if (d < bestDistance) bestDistance = d, best = p;
  }
  if (!best) fail("no pin to tap");
  return *best;
}

// The map tab with a station's panel open: the pin nearest the map's centre that a finger can
// reach, tapped.
void BM_MapTab(benchmark::State& state) {
  const auto generated = static_cast<std::size_t>(state.range(0));
  Phone& phone = Phone::with(generated);
  phone.launch(generated ? kGeneratedCityCentre : kBesideSampleStations);
  auto window = phone.window();
  auto map = visible<sdk::MapView>(window).at(0);
  phone.tapAt(reachablePinNearTheMiddle(phone));
  if (!phone.findVisibleScreen<velmorta::MapViewController>()
           ->tabBarController()
           ->tabBar()
           ->isHidden()) {
    fail("the station panel did not open");
  }
  drawFrames(state, *window, generated ? "map-dense" : "map-sample");
  state.counters["pin_views"] = static_cast<double>(map->liveAnnotationViewCount());
  state.counters["stations"] = static_cast<double>(map->pinGridSize());
}
BENCHMARK(BM_MapTab)
    ->Arg(0)
    ->Arg(kDenseStations)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The map tab over 100,000 stations, zoomed out with its "−" button from 14 to the widest zoom and
// back in with "+", a tap at a time as a user does: at each zoom the tap (the map's pass over its
// pins included), a full frame and a finger's pan. Goals at every zoom: a tap <= 50 ms, a frame
// <= 16 ms, a pan <= 8 ms (each figure the median over the sweeps of that step, the worst step
// reported; x_goal is that over its goal).
void BM_Goal_MapAtEveryZoom(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  Phone& phone = Phone::with(kDenseStations);
  phone.launch(kGeneratedCityCentre);
  auto window = phone.window();
  auto map = visible<sdk::MapView>(window).at(0);
  auto& loop = foundation::RunLoop::main();
  // The zoom buttons: the halves of the control at the map's lower right.
  const double w = map->bounds().width, h = map->bounds().height;
  const ui::Point plus = map->convertPointToView({w - 30, h - 135 + 18}, nullptr);
  const ui::Point minus = map->convertPointToView({w - 30, h - 135 + 56}, nullptr);
  const int steps = static_cast<int>(map->zoomLevel() - map->minZoomLevel());
  const render::Renderer renderer(2);
  render::Canvas canvas;
  renderer.renderWindow(*window, canvas);
  // Per step of the sweep (down, then up): the figures of each sweep.
  std::vector<std::vector<double>> taps(2 * steps), frames(2 * steps), pans(2 * steps);
  std::size_t widestViews = 0;
  for (auto _ : state) {
    for (int step = 0; step < 2 * steps; ++step) {
      auto start = Clock::now();
      window->tap(step < steps ? minus : plus);
      loop.runPending();
      taps[step].push_back(since(start));
      if (step == steps - 1) widestViews = map->liveAnnotationViewCount();
      double frame = 1e9;
      for (int i = 0; i < 2; ++i) {
        start = Clock::now();
        renderer.renderWindow(*window, canvas);
        frame = std::min(frame, since(start));
      }
      frames[step].push_back(frame);
      std::vector<double> moved;
      for (const ui::Point d : {ui::Point{80, 50}, ui::Point{-80, -50}}) {
        start = Clock::now();
        map->pan(d);
        loop.runPending();
        moved.push_back(since(start));
      }
      pans[step].push_back(*std::max_element(moved.begin(), moved.end()));
    }
  }
  auto worst = [](std::vector<std::vector<double>>& figures) {
    double out = 0;
    for (auto& f : figures) {
      std::nth_element(f.begin(), f.begin() + f.size() / 2, f.end());
      out = std::max(out, f[f.size() / 2]);
    }
    return out;
  };
  const double tap = worst(taps), frame = worst(frames), pan = worst(pans);
  state.counters["worst_tap_ms"] = tap;
  state.counters["worst_frame_ms"] = frame;
  state.counters["worst_pan_ms"] = pan;
  state.counters["tap_x_goal"] = tap / 50;
  state.counters["frame_x_goal"] = frame / 16;
  state.counters["pan_x_goal"] = pan / 8;
  state.counters["views_at_widest"] = static_cast<double>(widestViews);
}
BENCHMARK(BM_Goal_MapAtEveryZoom)->Iterations(3)->Unit(benchmark::kMillisecond);

// "列表" from the map: the first page, pulled up for the second, then scrolled to the middle.
std::shared_ptr<ui::TableView> openStationList(Phone& phone) {
  phone.launch(kBesideSampleStations);
  phone.play({"tap 列表"});
  auto list = phone.findVisibleScreen<velmorta::ListViewController>();
  if (!list) fail("the station list is not up");
  auto table = visible<ui::TableView>(list->view()).at(0);
  const int firstPage = table->numberOfRowsInSection(0);
  // Past the end by more than the footer, then the second it waits and its answer.
  phone.dragContent(*table, table->maximumContentOffset().y - table->contentOffset().y +
                                ui::RefreshFooter::kHeight + 10);
  phone.play({"wait 1.2"});
  if (table->numberOfRowsInSection(0) <= firstPage) fail("no second page");
  const double middle = (table->minimumContentOffset().y + table->maximumContentOffset().y) / 2;
  phone.dragContent(*table, middle - table->contentOffset().y);
  return table;
}

void BM_StationList(benchmark::State& state) {
  Phone& phone = Phone::with(0);
  auto table = openStationList(phone);
  drawFrames(state, *phone.window(), "station-list");
  state.counters["rows"] = table->numberOfRowsInSection(0);
  state.counters["cells"] = static_cast<double>(table->visibleCells().size());
}
BENCHMARK(BM_StationList)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StationDetail(benchmark::State& state) {
  Phone& phone = Phone::with(0);
  auto table = openStationList(phone);
  // The row nearest the middle of the screen.
  auto cells = table->visibleCells();
  const double middle = table->contentOffset().y + table->bounds().height / 2;
  auto cell = *std::min_element(cells.begin(), cells.end(), [&](const auto& a, const auto& b) {
    return std::abs(a->frame().midY() - middle) < std::abs(b->frame().midY() - middle);
  });
  phone.tapAt(cell->convertPointToView(cell->bounds().center(), nullptr));
  if (!phone.findVisibleScreen<velmorta::EleDetailViewController>()) fail("no station detail");
  drawFrames(state, *phone.window(), "station-detail");
}
BENCHMARK(BM_StationDetail)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

// The pile page of the demo's first pile, its code shown to the charge tab's camera by the
// demo's user.
void BM_PilePage(benchmark::State& state) {
  Phone& phone = Phone::with(0);
  phone.launch(kBesideSampleStations);
  phone.play({"tab 我的", "tap 未登录", "type 13800000000 into 请输入手机号",
              "type demo123 into 请输入密码", "tap 登   录", "wait 1", "tab 充电",
              "scan VELM_AC00001"});
  if (!phone.findVisibleScreen<velmorta::BeginChargingViewController>()) fail("no pile page");
  drawFrames(state, *phone.window(), "pile-page");
}
BENCHMARK(BM_PilePage)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- frames in the middle of an animation -------------------------------------------------------

void BM_AnimationFrame(benchmark::State& state) {
  Phone& phone = Phone::with(0);
  const bool push = state.range(0) == 1;
  std::shared_ptr<ui::TableView> table;
  if (push) {
    table = openStationList(phone);
  } else {
    phone.launch(kBesideSampleStations);
  }
  render::Renderer::keepPicturesOfLeavingScreens(2);
  {
    FrozenClock clock;
    if (push) {
      auto cells = table->visibleCells();
      const auto& cell = cells.at(cells.size() / 2);
      tapAndLoad(phone, cell->convertPointToView(cell->bounds().center(), nullptr));
      if (!phone.findVisibleScreen<velmorta::EleDetailViewController>()) fail("no detail");
      clock.moveBy(ui::NavigationController::kTransitionDuration / 2);
    } else {
      tapAndLoad(phone, reachablePinNearTheMiddle(phone));
      clock.moveBy(0.25);  // the panel's slide takes half a second
    }
    if (!ui::Presentation::isAnimating(foundation::RunLoop::main().now())) {
      fail("nothing moves at the measured moment");
    }
    drawFrames(state, *phone.window(), push ? "push-half-way" : "panel-half-way", 16);
  }
  // Back to the real clock: what the frozen moment held up runs now.
  phone.play({"wait 0.6"});
}
BENCHMARK(BM_AnimationFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  foundation::Log::setMinimumLevel(foundation::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Phone::release();
  foundation::HttpClient::shared().shutdown();
  benchmark::Shutdown();
  return 0;
}
