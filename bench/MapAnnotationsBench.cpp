// What 100,000 station pins cost the map at zoom 14: adding them and showing the first screen,
// each pan pass afterwards (only the pins near the screen get views), and zooming out and in.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/PinAnnotationView.h"
#include "platform/sdk/PointAnnotation.h"

namespace {

constexpr const char* kIdentifier = "annotationReuseIndetifier";

class PinDelegate : public sdk::MapViewDelegate {
 public:
  std::shared_ptr<sdk::AnnotationView> mapViewViewForAnnotation(
      sdk::MapView& map, const std::shared_ptr<sdk::Annotation>& annotation) override {
    auto view = map.dequeueReusableAnnotationView(kIdentifier);
    if (!view) view = std::make_shared<sdk::PinAnnotationView>(annotation, kIdentifier);
    view->setCenterOffset({0, -18});
    return view;
  }
};

// 400 x 250 stations 0.005° apart around (30.5, 114.3).
std::vector<std::shared_ptr<sdk::Annotation>> stations() {
  std::vector<std::shared_ptr<sdk::Annotation>> out;
  out.reserve(100000);
  for (int row = 0; row < 250; ++row) {
    for (int column = 0; column < 400; ++column) {
      out.push_back(std::make_shared<sdk::PointAnnotation>(
          sdk::Coordinate{29.875 + row * 0.005, 113.3 + column * 0.005}, "station"));
    }
  }
  return out;
}

std::shared_ptr<sdk::MapView> makeMap(const std::shared_ptr<PinDelegate>& delegate) {
  auto map = std::make_shared<sdk::MapView>(ui::Rect{0, 64, 375, 603});
  map->setDelegate(delegate);
  map->setZoomLevel(14);
  map->setCenterCoordinate({30.5, 114.3});
  return map;
}

void useManualClock() {
  foundation::RunLoop::main().setClock(std::make_shared<foundation::ManualClock>());
}

void BM_AddHundredThousandAndShowFirstScreen(benchmark::State& state) {
  useManualClock();
  const auto all = stations();
  auto delegate = std::make_shared<PinDelegate>();
  std::size_t views = 0;
  for (auto _ : state) {
    auto map = makeMap(delegate);
    map->addAnnotations(all);
    foundation::RunLoop::main().runPending();
    views = map->liveAnnotationViewCount();
    benchmark::DoNotOptimize(views);
  }
  state.counters["views"] = static_cast<double>(views);
}
BENCHMARK(BM_AddHundredThousandAndShowFirstScreen)->Unit(benchmark::kMillisecond);

// A map on the manual clock with every station added and its first screen shown.
std::shared_ptr<sdk::MapView> mapShowingStations(const std::shared_ptr<PinDelegate>& delegate) {
  useManualClock();
  auto map = makeMap(delegate);
  map->addAnnotations(stations());
  foundation::RunLoop::main().runPending();
  return map;
}

// One pan of `range(0)` points and the view pass it causes.
void BM_PanPassOverHundredThousand(benchmark::State& state) {
  const auto delegate = std::make_shared<PinDelegate>();
  const auto map = mapShowingStations(delegate);
  const double step = static_cast<double>(state.range(0));
  double direction = 1;
  int steps = 0;
  for (auto _ : state) {
    // Back and forth over 20 steps, so the map stays among the stations.
    if (++steps % 20 == 0) direction = -direction;
    map->pan({direction * step, 0});
    foundation::RunLoop::main().runPending();
  }
  state.counters["views"] = static_cast<double>(map->liveAnnotationViewCount());
  state.counters["made"] = static_cast<double>(map->annotationViewsMade());
  state.counters["reuses"] = benchmark::Counter(static_cast<double>(map->annotationViewReuses()),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PanPassOverHundredThousand)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// One zoom step of `range(0)` levels out from 14 and back in, with the view pass each causes: at
// the widest zooms every one of the stations is in view, yet only the pins a user can tell apart
// get views.
void BM_ZoomOutAndInOverHundredThousand(benchmark::State& state) {
  const auto delegate = std::make_shared<PinDelegate>();
  const auto map = mapShowingStations(delegate);
  const double out = 14 - static_cast<double>(state.range(0));
  std::size_t widest = 0;
  for (auto _ : state) {
    map->setZoomLevel(out);
    foundation::RunLoop::main().runPending();
    widest = map->liveAnnotationViewCount();
    map->setZoomLevel(14);
    foundation::RunLoop::main().runPending();
  }
  state.counters["views_zoomed_out"] = static_cast<double>(widest);
}
BENCHMARK(BM_ZoomOutAndInOverHundredThousand)->Arg(3)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
