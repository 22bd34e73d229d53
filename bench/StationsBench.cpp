// The all-stations answer at national scale, each goal next to its reference, at 100,000 and
// 200,000 generated stations (the stand-in service's generator and keys):
//  - body -> station table and pins vs a plain simdjson On-Demand fill of plain structs
//    (goal <= 1.2x); the extra peak resident memory of each, against the body (goal <= 3x);
//  - a search keystroke over the folded names (goal <= 15 ms);
//  - live pin views at zoom 14 against the pins inside the screen (goal <= 2x), and a pan;
//  - the main thread's share: handing a decoded table to the map (goal <= 16 ms).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Store.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/PinAnnotationView.h"
#include "stations/StationAnnotation.h"
#include "stations/StationDecoder.h"

namespace {

namespace od = simdjson::ondemand;

const std::string& body(std::size_t stations) {
  static std::map<std::size_t, std::string> bodies;
  auto& b = bodies[stations];
  if (b.empty()) {
    std::string error;
    auto store = velmorta::standin::Store::load(VELMORTA_SAMPLE_DIR, error);
    store->stations().clear();
    store->addGeneratedStations(stations);
    nlohmann::json data = nlohmann::json::array();
    for (const auto& s : store->stations()) data.push_back(store->stationRecord(s));
    b = nlohmann::json{{"msg", "success"}, {"success", 1}, {"data", data}}.dump();
    b.reserve(b.size() + simdjson::SIMDJSON_PADDING);
  }
  return b;
}

// Resident memory now and its high-water mark, in bytes (the mark is reset before a run).
long statusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size())) * 1024;
  }
  return 0;
}
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The reference: what any reader of this answer must at least do.
struct PlainStation {
  std::string name, location, picturePath, pileCount, acCount, dcCount, companyBelong, operate,
      alert, timeStart, timeEnd;
  double latitude = 0, longitude = 0;
  std::int64_t stationId = 0, star = 0;
};

std::vector<PlainStation> plainFill(const std::string& text) {
  od::parser parser;
  std::vector<PlainStation> out;
  od::document doc = parser.iterate(text.data(), text.size(), text.capacity());
  for (auto item : doc["data"].get_array()) {
    PlainStation s;
    for (auto field : item.get_object()) {
      std::string_view key = field.unescaped_key();
      auto v = field.value();
      auto str = [&](std::string& to) {
        if (v.type() == od::json_type::string) {
          to = std::string(std::string_view(v.get_string()));
        } else {
          to = std::string(std::string_view(v.raw_json_token()));
        }
      };
      if (key == "STATION_NAME") str(s.name);
      else if (key == "LOCATION") str(s.location);
      else if (key == "PICTURE_PATH") str(s.picturePath);
      else if (key == "PILE_COUNT") str(s.pileCount);
      else if (key == "AC_COUNT") str(s.acCount);
      else if (key == "DC_COUNT") str(s.dcCount);
      else if (key == "COMPANY_BELONG") str(s.companyBelong);
      else if (key == "OPERATORS") str(s.operate);
      else if (key == "ALERT") str(s.alert);
      else if (key == "OPEN_TIME_START") str(s.timeStart);
      else if (key == "OPEN_TIME_END") str(s.timeEnd);
      else if (key == "LATITUDE") s.latitude = double(v);
      else if (key == "LONGITUDE") s.longitude = double(v);
      else if (key == "STATION_ID") s.stationId = std::int64_t(v);
      else if (key == "START") s.star = std::int64_t(v);
    }
    out.push_back(std::move(s));
  }
  return out;
}

void BM_Reference_PlainOnDemandFill(benchmark::State& state) {
  const auto& text = body(static_cast<std::size_t>(state.range(0)));
  long extra = 0;
  for (auto _ : state) {
    const long before = statusBytes("VmRSS:");
    resetPeak();
    auto stations = plainFill(text);
    extra = std::max(extra, statusBytes("VmHWM:") - before);
    benchmark::DoNotOptimize(stations.data());
  }
  state.counters["body_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["extra_peak_x_body"] = static_cast<double>(extra) / static_cast<double>(text.size());
}

void BM_Goal_TableAndPins(benchmark::State& state) {
  const auto& text = body(static_cast<std::size_t>(state.range(0)));
  long extra = 0;
  std::size_t pins = 0, tableBytes = 0;
  for (auto _ : state) {
    const long before = statusBytes("VmRSS:");
    resetPeak();
    auto result = velmorta::StationDecoder::decode(text, text.capacity() - text.size());
    extra = std::max(extra, statusBytes("VmHWM:") - before);
    pins = result->stations->pins()->size();
    tableBytes = result->stations->memoryUsed();
    benchmark::DoNotOptimize(result->stations.get());
  }
  state.counters["body_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["extra_peak_x_body"] = static_cast<double>(extra) / static_cast<double>(text.size());
  state.counters["table_MB"] = static_cast<double>(tableBytes) / 1e6;
  state.counters["pins"] = static_cast<double>(pins);
}

std::shared_ptr<const velmorta::StationTable> table(std::size_t stations) {
  static std::map<std::size_t, std::shared_ptr<const velmorta::StationTable>> tables;
  auto& t = tables[stations];
  if (!t) {
    const auto& text = body(stations);
    t = velmorta::StationDecoder::decode(text, text.capacity() - text.size())->stations;
  }
  return t;
}

void BM_Goal_SearchKeystroke(benchmark::State& state) {
  auto stations = table(static_cast<std::size_t>(state.range(0)));
  const char* keys[] = {"人", "人民", "人民路", "人民路1", "ＳＴ", "杭州"};
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found = stations->search(keys[i++ % std::size(keys)]).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["goal_ms"] = 15;
}

class PinDelegate : public sdk::MapViewDelegate {
 public:
  std::shared_ptr<sdk::AnnotationView> mapViewViewForAnnotation(
      sdk::MapView& map, const std::shared_ptr<sdk::Annotation>& annotation) override {
    auto view = map.dequeueReusableAnnotationView("pin");
    if (!view) view = std::make_shared<sdk::PinAnnotationView>(annotation, "pin");
    view->setCenterOffset({0, -18});
    return view;
  }
};

// Handing the table to the map and the first view pass: the main thread's whole share of an
// answer (the decode ran on the worker); then pans.
void BM_Goal_MainThreadShareAndLiveViews(benchmark::State& state) {
  foundation::RunLoop::main().setClock(std::make_shared<foundation::ManualClock>());
  auto stations = table(static_cast<std::size_t>(state.range(0)));
  auto delegate = std::make_shared<PinDelegate>();
  auto map = std::make_shared<sdk::MapView>(ui::Rect{0, 64, 375, 603});
  map->setDelegate(delegate);
  map->setZoomLevel(14);
  map->setCenterCoordinate({30.2741, 120.1551});  // Hangzhou
  double longest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    map->setPinGrid(stations->pins(), [stations](std::uint32_t row) {
      return std::make_shared<velmorta::StationAnnotation>(stations, row);
    });
    foundation::RunLoop::main().runPending();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start).count());
  }
  std::size_t visible = 0;
  for (std::size_t row = 0; row < stations->size(); ++row) {
    if (auto c = stations->coordinate(row)) {
      const ui::Point p = map->convertCoordinateToPoint(*c);
      visible += (p.x >= 0 && p.y >= 0 && p.x <= 375 && p.y <= 603) ? 1 : 0;
    }
  }
  const std::size_t made = map->annotationViewsMade();
  for (int i = 0; i < 20; ++i) {
    map->pan({(i % 10 < 5 ? 1 : -1) * 100.0, 0});
    foundation::RunLoop::main().runPending();
  }
  state.counters["longest_main_ms"] = longest;
  state.counters["visible"] = static_cast<double>(visible);
  state.counters["live_views"] = static_cast<double>(map->liveAnnotationViewCount());
  state.counters["live_x_visible"] =
      static_cast<double>(map->liveAnnotationViewCount()) / std::max<double>(1, visible);
  state.counters["views_made_by_20_pans"] = static_cast<double>(map->annotationViewsMade() - made);
}

}  // namespace

BENCHMARK(BM_Reference_PlainOnDemandFill)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Goal_TableAndPins)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Goal_SearchKeystroke)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Goal_MainThreadShareAndLiveViews)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Large blocks straight from the system and back to it, so resident memory tells each run's own.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
