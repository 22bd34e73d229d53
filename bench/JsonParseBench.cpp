// Parses a station-list answer as the server sends it (10k and 100k stations, about fourteen fields
// each, Chinese names, numbers sometimes as strings) and reads it into plain records with the
// checked helpers, the way the stations screens do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace {

using foundation::Json;

// One record per station, filled by readStations; the count of these records is what
// BM_ParseAndRead checks.
struct Station {
  std::int64_t id = 0;
  std::string stationId;
  std::string name;
  std::string address;
  double lat = 0;
  double lng = 0;
  std::int64_t fastNum = 0;
  std::int64_t slowNum = 0;
  std::int64_t freeNum = 0;
  double price = 0;
  double serviceFee = 0;
  std::int64_t status = 0;
  double distance = 0;
  std::string openTime;
};

std::string makeAnswer(int stations) {
  static const char* const kDistricts[] = {"朝阳区", "海淀区", "东城区", "西城区", "丰台区"};
  std::string out = R"({"msg":"success","success":1,"data":[)";
  // About 420 bytes per station is reserved up front so that building a 100k-station answer does
  // not keep reallocating.
  out.reserve(static_cast<std::size_t>(stations) * 420);
  for (int i = 0; i < stations; ++i) {
    if (i) out += ',';
    const std::string n = std::to_string(i);
    const char* district = kDistricts[i % 5];
    out += R"({"id":)" + n;
    out += R"(,"stationId":"ST)" + n + '"';
    out += R"(,"stationName":"北京)" + std::string(district) + "第" + n + R"(号充电站")";
    out += R"(,"address":"北京市)" + std::string(district) + "建国路" + std::to_string(i % 300) +
           R"(号地下停车场B2层")";
    out += R"(,"lat":)" + std::to_string(39.8 + (i % 1000) * 0.0003);
    // lng, fastNum, freeNum, price and distance are written as JSON strings, while lat, slowNum,
    // serviceFee and status are bare numbers, so the reader must take both forms.
    out += R"(,"lng":")" + std::to_string(116.3 + (i % 997) * 0.0003) + '"';
    out += R"(,"fastNum":")" + std::to_string(i % 8) + '"';
    out += R"(,"slowNum":)" + std::to_string(i % 12);
    out += R"(,"freeNum":")" + std::to_string(i % 5) + '"';
    // Prices run from "1.10" (i=0) to "1.89" (i=79) and then repeat.
    out += R"(,"price":"1.)" + std::to_string(10 + i % 80) + '"';
    out += R"(,"serviceFee":0.)" + std::to_string(5 + i % 4);
    out += R"(,"status":)" + std::to_string(i % 3);
    // std::to_string prints six decimals, so i=7 gives "0.070000".
    out += R"(,"distance":")" + std::to_string((i % 5000) * 0.01) + '"';
    out += R"(,"openTime":"00:00-24:00"})";
  }
  out += "]}";
  return out;
}

// Each size is built on its first use and kept in a static map, so the timed loops never pay for
// building the text.
const std::string& answer(int stations) {
  static std::map<int, std::string> cache;
  auto it = cache.find(stations);
  if (it == cache.end()) it = cache.emplace(stations, makeAnswer(stations)).first;
  return it->second;
}

std::vector<Station> readStations(const Json& doc) {
  std::vector<Station> stations;
  // Any other success value gives an empty list, which BM_ParseAndRead reports as a wrong station
  // count.
  if (foundation::text(doc["success"]) != "1") return stations;
  const Json& data = foundation::array(doc["data"]);
  // The array size is known before the loop, so the vector grows only once.
  stations.reserve(data.size());
  for (const Json& item : data.items()) {
    const Json& s = foundation::object(item);
    Station station;
    station.id = foundation::integer(s["id"]);
    station.stationId = foundation::text(s["stationId"]);
    station.name = foundation::text(s["stationName"]);
    station.address = foundation::text(s["address"]);
    station.lat = foundation::number(s["lat"]);
    station.lng = foundation::number(s["lng"]);
    station.fastNum = foundation::integer(s["fastNum"]);
    station.slowNum = foundation::integer(s["slowNum"]);
    station.freeNum = foundation::integer(s["freeNum"]);
    station.price = foundation::number(s["price"]);
    station.serviceFee = foundation::number(s["serviceFee"]);
    station.status = foundation::integer(s["status"]);
    station.distance = foundation::number(s["distance"]);
    station.openTime = foundation::text(s["openTime"]);
    stations.push_back(std::move(station));
  }
  return stations;
}

void BM_Parse(benchmark::State& state) {
  const std::string& text = answer(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto doc = Json::parse(text);
    if (!doc) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(doc);
  }
  // Bytes are the whole answer text per iteration, so throughput reads as parse speed over the raw
  // answer.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParseAndRead(benchmark::State& state) {
  const std::string& text = answer(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto doc = Json::parse(text);
    if (!doc) state.SkipWithError("parse failed");
    // After a failed parse the loop still runs on an empty Json, so readStations returns no
    // stations instead of dereferencing an empty result.
    auto stations = readStations(doc.value_or(Json()));
    // The count check makes sure every item was read, so a silently short read cannot look fast.
    if (stations.size() != static_cast<std::size_t>(state.range(0))) {
      state.SkipWithError("wrong station count");
    }
    benchmark::DoNotOptimize(stations);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Parse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
