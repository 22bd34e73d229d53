/*
 * Reads the all-stations answer in one simdjson On-Demand pass over its data array, filling one
 * PlainStation per item. Each field is matched by key. Latitude and longitude are read as doubles,
 * and STATION_ID and START as 64-bit integers. Eleven text keys are looked up in a table of member
 * pointers. Unknown keys are skipped. A text field takes either a JSON string or, for any other
 * type, the value's raw token text. The second overload makes a new parser for each call.
 */
#include "PlainFill.h"

#include <string_view>
#include <utility>

namespace bench {

namespace od = simdjson::ondemand;

std::vector<PlainStation> plainFill(od::parser& parser, const std::string& text) {
  using Text = std::string PlainStation::*;
  static constexpr std::pair<std::string_view, Text> kTexts[] = {
      {"STATION_NAME", &PlainStation::name},
      {"LOCATION", &PlainStation::location},
      {"PICTURE_PATH", &PlainStation::picturePath},
      {"PILE_COUNT", &PlainStation::pileCount},
      {"AC_COUNT", &PlainStation::acCount},
      {"DC_COUNT", &PlainStation::dcCount},
      {"COMPANY_BELONG", &PlainStation::companyBelong},
      {"OPERATORS", &PlainStation::operate},
      {"ALERT", &PlainStation::alert},
      {"OPEN_TIME_START", &PlainStation::timeStart},
      {"OPEN_TIME_END", &PlainStation::timeEnd},
  };
  std::vector<PlainStation> out;
  // The capacity is given as the padded length, so the string's spare capacity must hold
  // simdjson's padding.
  od::document doc = parser.iterate(text.data(), text.size(), text.capacity());
  for (auto item : doc["data"].get_array()) {
    PlainStation s;
    for (auto field : item.get_object()) {
      const std::string_view key = field.unescaped_key();
      auto v = field.value();
      if (key == "LATITUDE") {
        s.latitude = double(v);
      } else if (key == "LONGITUDE") {
        s.longitude = double(v);
      } else if (key == "STATION_ID") {
        s.stationId = std::int64_t(v);
      } else if (key == "START") {
        s.star = std::int64_t(v);
      } else {
        // A linear scan over the eleven table entries; a key matching none of them leaves its
        // member empty.
        for (const auto& [name, member] : kTexts) {
          if (key != name) continue;
          // Non-string values keep their JSON spelling, so a PILE_COUNT of 12 is stored as the
          // text "12".
          s.*member = v.type() == od::json_type::string
                          ? std::string(std::string_view(v))
                          : std::string(std::string_view(v.raw_json_token()));
          break;
        }
      }
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<PlainStation> plainFill(const std::string& text) {
  od::parser parser;
  return plainFill(parser, text);
}

}  // namespace bench
