#pragma once

#include <simdjson.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The reference for reading the all-stations answer: what any reader of it must at least do, a
// simdjson On-Demand pass that fills plain structs.
struct PlainStation {
  std::string name, location, picturePath, pileCount, acCount, dcCount, companyBelong, operate,
      alert, timeStart, timeEnd;
  double latitude = 0, longitude = 0;
  std::int64_t stationId = 0, star = 0;
};

// `text` must have simdjson's padding within its capacity.
std::vector<PlainStation> plainFill(simdjson::ondemand::parser& parser, const std::string& text);
// A first fill: a parser of its own, made for this body.
std::vector<PlainStation> plainFill(const std::string& text);

}  // namespace bench
