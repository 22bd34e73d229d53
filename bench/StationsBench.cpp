// The all-stations answer at national scale, each figure next to its goal or reference, for
// 50,000 (the repeated decode only), 100,000 and then 200,000 generated stations (the stand-in
// service's generator and keys, its answer fetched over HTTP as the app gets it):
//  - a repeated decode of the same answer (each return to the map page) vs the plain fill with a
//    parser that keeps its buffers (x_kept_parser_fill, in processor time, goal <= 1.1);
//  - body -> station table and pins vs a plain simdjson On-Demand fill of plain structs
//    (x_plain_fill, in processor time, goal <= 1.2; both index the body with the library's
//    kernel chosen at run time, while the On-Demand code in simdjson's headers is built with the
//    project's flags, its portable kernel); the extra peak memory of each against the body
//    (goal <= 3x):
//    bytes the allocator handed out (an upper bound: simdjson sizes its index buffers by the body
//    and touches only part of them) and resident memory (sampled);
//  - the whole answer path on the map page (request, worker decode, completion on the main queue,
//    table handed to the map, first visible pass): the longest main-thread run-loop turn (goal
//    <= 16 ms);
//  - live pin views at zoom 14 over a city centre against the pins inside the map (goal <= 2x),
//    and the views a pan makes;
//  - a search keystroke through the map page's search bar (goal <= 15 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <simdjson.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "LocalService.h"
#include "PlainFill.h"
#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Window.h"
#include "stations/MapViewController.h"
#include "stations/StationDecoder.h"

// ---- memory ------------------------------------------------------------------------------------

namespace {

namespace od = simdjson::ondemand;
using bench::plainFill;
using bench::PlainStation;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The calling thread's processor time: the decodes run on it alone, and a ratio of two of them
// does not swing with the machine's load as wall time does.
double threadMilliseconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long long residentBytes() {
  // No allocation here: the sampler runs beside the measured work.
  char buffer[128] = {};
  const int fd = ::open("/proc/self/statm", O_RDONLY);
  if (fd < 0) return 0;
  const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (n <= 0) return 0;
  long long size = 0, resident = 0;
  std::sscanf(buffer, "%lld %lld", &size, &resident);
  return resident * ::sysconf(_SC_PAGESIZE);
}

// The extra memory that `work` needs at its peak, beyond what was there before it: allocated
// bytes (exact) and resident bytes (sampled every 100 us). What `work` returns stays alive until
// the end, as the decoded table stays with the map.
struct ExtraPeak {
  long long allocated = 0;
  long long resident = 0;
};
template <class Work>
ExtraPeak measureExtraPeak(Work work) {
  // Freed heap memory goes back to the system, so reused pages count as new ones.
  malloc_trim(0);
  std::atomic<bool> stop{false};
  std::atomic<long long> residentPeak{residentBytes()};
  const long long residentBefore = residentPeak.load();
  std::thread sampler([&] {
    while (!stop.load(std::memory_order_relaxed)) {
      residentPeak.store(std::max(residentPeak.load(), residentBytes()));
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  });
  const long long liveBefore = bench::liveBytes();
  bench::resetPeakBytes();
  {
    auto kept = work();
    residentPeak.store(std::max(residentPeak.load(), residentBytes()));
    benchmark::DoNotOptimize(kept);
    stop = true;
    sampler.join();
  }
  return {bench::peakBytes() - liveBefore, residentPeak.load() - residentBefore};
}

void reportExtraPeak(benchmark::State& state, const ExtraPeak& extra, std::size_t body) {
  const auto b = static_cast<double>(body);
  state.counters["body_MB"] = b / 1e6;
  state.counters["bytes_per_station"] = b / static_cast<double>(state.range(0));
  state.counters["extra_alloc_x_body"] = static_cast<double>(extra.allocated) / b;
  state.counters["extra_resident_x_body"] = static_cast<double>(extra.resident) / b;
}

// ---- the service, its answer and the map page -------------------------------------------------

// The stand-in service with `stations` generated stations, its all-stations answer as the app's
// HTTP client receives it, and the map page showing it, in a window, over a city centre.
class Country {
 public:
  static constexpr sdk::Coordinate kCityCentre{30.2741, 120.1551};  // the generator's 杭州

  static Country& with(std::size_t stations) {
    if (!current() || current()->service_.generated() != stations) {
      current().reset();
      current().reset(new Country(stations));
    }
    return *current();
  }
  // Before the platform's singletons go at exit.
  static void release() { current().reset(); }
  ~Country() {
    screen_.reset();
    map_.reset();
    ui::Application::shared().keyWindow()->setRootViewController(nullptr);
    foundation::RunLoop::main().runPending();
  }

  const std::string& body() const { return body_; }
  const std::shared_ptr<velmorta::MapViewController>& screen() const { return screen_; }
  const std::shared_ptr<sdk::MapView>& map() const { return map_; }
  // The longest main-thread turn while the page was shown the first time and its first answer
  // came (every pin view new then, none to reuse).
  double firstAnswerLongestTurn() const { return firstAnswerLongestTurn_; }

  // Runs the main run loop until `done`, as the app's loop would, and gives the longest turn.
  static double runUntil(const std::function<bool()>& done) {
    double longest = 0;
    while (!done()) {
      const auto start = Clock::now();
      if (foundation::RunLoop::main().runPending()) {
        longest = std::max(longest, millisecondsSince(start));
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    }
    const auto start = Clock::now();
    if (foundation::RunLoop::main().runPending()) {
      longest = std::max(longest, millisecondsSince(start));
    }
    return longest;
  }

  // One appearance of the map page: the request, the answer and the first pass over the pins.
  // Gives the longest main-thread turn.
  double appear() {
    screen_->viewWillAppear(false);
    return runUntil([] { return velmorta::MHAsiNetworkHandler::sharedInstance()->isIdle(); });
  }

  // The pins whose station lies inside the map as it is now.
  std::size_t visiblePins() const {
    std::size_t visible = 0;
    const ui::Size size = map_->bounds().size();
    for (std::size_t row = 0; row < table_->size(); ++row) {
      if (auto c = table_->coordinate(row)) {
        const ui::Point p = map_->convertCoordinateToPoint(*c);
        visible += p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
      }
    }
    return visible;
  }

 private:
  explicit Country(std::size_t stations) : service_(stations) {
    fetchBody(service_.baseUrl() + "/getStationsListNEWAPP.ajax");
    table_ = velmorta::StationDecoder::decode(body_, body_.capacity() - body_.size())->stations;

    // The phone stands in the city centre: the map page's first fix centres it there at zoom 14.
    sdk::LocationManager::setLastKnownLocation(kCityCentre);
    ui::Application::shared().launch(std::make_shared<ui::ApplicationDelegate>());
    screen_ = std::make_shared<velmorta::MapViewController>();
    auto window = ui::Application::shared().keyWindow();
    window->setRootViewController(ui::NavigationController::create(screen_));
    window->makeKeyAndVisible();
    for (const auto& view : screen_->view()->subviews()) {
      if (auto map = std::dynamic_pointer_cast<sdk::MapView>(view)) map_ = map;
    }
    firstAnswerLongestTurn_ = runUntil([this] {
      return map_->pinGridSize() > 0 && velmorta::MHAsiNetworkHandler::sharedInstance()->isIdle();
    });
  }

  void fetchBody(const std::string& url) {
    bool done = false;
    foundation::HttpClient::shared().post(
        url, {}, [&done](foundation::HttpResponse) { done = true; },
        [this](foundation::HttpResponse& response) {
          body_.reserve(response.body.size() + simdjson::SIMDJSON_PADDING);
          body_ = response.body;
        },
        foundation::HttpClient::BodyCap::Large);
    runUntil([&done] { return done; });
  }

  static std::unique_ptr<Country>& current() {
    static std::unique_ptr<Country> country;
    return country;
  }

  bench::LocalService service_;
  std::string body_;
  std::shared_ptr<const velmorta::StationTable> table_;
  std::shared_ptr<velmorta::MapViewController> screen_;
  std::shared_ptr<sdk::MapView> map_;
  double firstAnswerLongestTurn_ = 0;
};

// ---- body -> records ---------------------------------------------------------------------------

// Processor time of one plain fill, by station count, for the goal's ratio.
std::map<std::int64_t, double> gPlainFillMs;

void BM_Reference_PlainOnDemandFill(benchmark::State& state) {
  const std::string& body = Country::with(static_cast<std::size_t>(state.range(0))).body();
  const double start = threadMilliseconds();
  for (auto _ : state) {
    auto stations = plainFill(body);
    benchmark::DoNotOptimize(stations.data());
  }
  gPlainFillMs[state.range(0)] =
      (threadMilliseconds() - start) / static_cast<double>(state.iterations());
  reportExtraPeak(state, measureExtraPeak([&] { return plainFill(body); }), body.size());
}

// The same fill again and again with one parser, its buffers kept between bodies: what a reader
// that answers the same request over and over must at least spend.
std::map<std::int64_t, double> gKeptParserFillMs;

void BM_Reference_KeptParserFill(benchmark::State& state) {
  const std::string& body = Country::with(static_cast<std::size_t>(state.range(0))).body();
  od::parser parser;
  benchmark::DoNotOptimize(plainFill(parser, body).data());  // the parser's buffers grown once
  const double start = threadMilliseconds();
  for (auto _ : state) {
    auto stations = plainFill(parser, body);
    benchmark::DoNotOptimize(stations.data());
  }
  gKeptParserFillMs[state.range(0)] =
      (threadMilliseconds() - start) / static_cast<double>(state.iterations());
}

velmorta::StationDecoder::Result decodeTable(const std::string& body) {
  return *velmorta::StationDecoder::decode(body, body.capacity() - body.size());
}

void BM_Goal_TableAndPins(benchmark::State& state) {
  const std::string& body = Country::with(static_cast<std::size_t>(state.range(0))).body();
  std::size_t pins = 0, tableBytes = 0;
  const double start = threadMilliseconds();
  for (auto _ : state) {
    auto result = decodeTable(body);
    pins = result.stations->pins()->size();
    tableBytes = result.stations->memoryUsed();
    benchmark::DoNotOptimize(result.stations.get());
  }
  const double ms = (threadMilliseconds() - start) / static_cast<double>(state.iterations());
  reportExtraPeak(state, measureExtraPeak([&] { return decodeTable(body); }), body.size());
  state.counters["x_plain_fill"] = ms / gPlainFillMs[state.range(0)];
  state.counters["table_MB"] = static_cast<double>(tableBytes) / 1e6;
  state.counters["pins"] = static_cast<double>(pins);
}

// Every return to the map page decodes the whole answer again, on whichever request worker takes
// it: the request layer's decoder on this thread, as a worker runs it, after a first decode.
void BM_Goal_RepeatedDecode(benchmark::State& state) {
  const std::string& body = Country::with(static_cast<std::size_t>(state.range(0))).body();
  auto decode = [&body] {
    std::string error;
    std::shared_ptr<const velmorta::StationTable> stations;
    auto envelope = velmorta::StationDecoder::decodeAnswer(body, error, stations);
    if (!envelope || !stations) std::abort();
    return stations;
  };
  benchmark::DoNotOptimize(decode().get());
  const double start = threadMilliseconds();
  for (auto _ : state) benchmark::DoNotOptimize(decode().get());
  const double ms = (threadMilliseconds() - start) / static_cast<double>(state.iterations());
  state.counters["x_kept_parser_fill"] = ms / gKeptParserFillMs[state.range(0)];
  state.counters["goal_x"] = 1.1;
}

// ---- the map page ------------------------------------------------------------------------------

// Each iteration is one appearance of the page against the service: the request, the worker's
// decode, the completion, the hand-over to the map and its first pass over the pins in view.
void BM_Goal_AnswerPathMainThread(benchmark::State& state) {
  Country& country = Country::with(static_cast<std::size_t>(state.range(0)));
  double longest = 0;
  for (auto _ : state) longest = std::max(longest, country.appear());
  state.counters["longest_main_task_ms"] = longest;
  state.counters["first_answer_longest_main_task_ms"] = country.firstAnswerLongestTurn();
  state.counters["goal_ms"] = 16;
}

void BM_Goal_LiveViewsAtZoom14(benchmark::State& state) {
  Country& country = Country::with(static_cast<std::size_t>(state.range(0)));
  const auto& map = country.map();
  std::size_t visible = 0, live = 0, made = 0, visibleAfter = 0, liveAfter = 0;
  for (auto _ : state) {
    map->setCenterCoordinate(Country::kCityCentre);
    map->setZoomLevel(14);
    Country::runUntil([] { return true; });
    visible = country.visiblePins();
    live = map->liveAnnotationViewCount();
    const std::size_t before = map->annotationViewsMade();
    // A finger's worth of panning about the centre.
    for (int i = 0; i < 20; ++i) {
      map->pan({(i % 10 < 5 ? 1 : -1) * 100.0, (i % 4 < 2 ? 1 : -1) * 60.0});
      Country::runUntil([] { return true; });
    }
    made = map->annotationViewsMade() - before;
    visibleAfter = country.visiblePins();
    liveAfter = map->liveAnnotationViewCount();
  }
  state.counters["zoom"] = map->zoomLevel();
  state.counters["visible"] = static_cast<double>(visible);
  state.counters["live_views"] = static_cast<double>(live);
  state.counters["live_x_visible"] = static_cast<double>(live) / std::max<double>(1, visible);
  state.counters["views_made_by_20_pans"] = static_cast<double>(made);
  state.counters["live_x_visible_after_pans"] =
      static_cast<double>(liveAfter) / std::max<double>(1, visibleAfter);
}

// A keystroke in the map page's search bar: the search of every name and the results table's
// reload and layout. The keystrokes of someone typing a street and a number, then a number in
// full-width digits.
void BM_Goal_SearchKeystroke(benchmark::State& state) {
  Country& country = Country::with(static_cast<std::size_t>(state.range(0)));
  const auto& screen = country.screen();
  auto bar = std::dynamic_pointer_cast<ui::SearchBar>(screen->navigationItem().titleView());
  screen->searchBarShouldBeginEditing(*bar);
  const char* typed[] = {"人",         "人民", "人民路", "人民路1", "人民路12",
                         "人民路12号", "1",    "12",     "１２"};
  std::size_t i = 0;
  double slowest = 0;
  for (auto _ : state) {
    const char* text = typed[i++ % std::size(typed)];
    const auto start = Clock::now();
    bar->setText(text);
    screen->searchBarTextDidChange(*bar, text);
    screen->view()->layoutIfNeeded();
    slowest = std::max(slowest, millisecondsSince(start));
  }
  screen->searchBarCancelButtonClicked(*bar);
  state.counters["slowest_ms"] = slowest;
  state.counters["goal_ms"] = 15;
}

}  // namespace

int main(int argc, char** argv) {
  // Large blocks come straight from the system and go back to it, so resident memory tells each
  // run's own.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  foundation::Log::setMinimumLevel(foundation::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  for (const long stations : {50000L, 100000L, 200000L}) {
    auto add = [&](const char* name, void (*fn)(benchmark::State&)) {
      return benchmark::RegisterBenchmark(name, fn)->Arg(stations)->Unit(benchmark::kMillisecond);
    };
    add("BM_Reference_KeptParserFill", BM_Reference_KeptParserFill);
    add("BM_Goal_RepeatedDecode", BM_Goal_RepeatedDecode);
    if (stations < 100000) continue;
    add("BM_Reference_PlainOnDemandFill", BM_Reference_PlainOnDemandFill);
    add("BM_Goal_TableAndPins", BM_Goal_TableAndPins);
    add("BM_Goal_AnswerPathMainThread", BM_Goal_AnswerPathMainThread)->Iterations(5);
    add("BM_Goal_LiveViewsAtZoom14", BM_Goal_LiveViewsAtZoom14)->Iterations(1);
    add("BM_Goal_SearchKeystroke", BM_Goal_SearchKeystroke);
  }
  benchmark::RunSpecifiedBenchmarks();
  Country::release();
  benchmark::Shutdown();
  return 0;
}
