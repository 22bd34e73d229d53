// The JSON layer: both parsers agree, the checked readers take any value, and a dump reads back as
// the same document.

#include <string>

#include "FuzzSupport.h"

using foundation::Json;

namespace {

void readEverything(const Json& root) {
  fuzzsupport::forEachValue(root, [](const Json& v) {
    const std::string shown = foundation::text(v);
    foundation::number(v);
    foundation::integer(v);
    foundation::isNumeric(v);
    if (v.isString()) FUZZ_CHECK(shown == v.asString());
    FUZZ_CHECK(foundation::object(v).isObject());
    FUZZ_CHECK(foundation::array(v).isArray());
    FUZZ_CHECK(v[v.size()].isNull());
    FUZZ_CHECK(foundation::object(v).size() == (v.isObject() ? v.size() : 0));
    // A key reads as its last occurrence, through the index of a large object too.
    const auto& members = v.members();
    for (std::size_t m = 0; m < members.size(); ++m) {
      bool last = true;
      for (std::size_t later = m + 1; later < members.size() && last; ++later) {
        last = members[later].first != members[m].first;
      }
      FUZZ_CHECK(foundation::has(v, members[m].first));
      if (last) FUZZ_CHECK(v[members[m].first] == members[m].second);
    }
  });
}

void roundTrip(const Json& v) {
  const std::string dumped = v.dump();
  std::string error;
  auto back = Json::parse(dumped, &error);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(*back == v);
  FUZZ_CHECK(back->dump() == dumped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view input = fuzzsupport::bytes(data, size);
  std::string error;
  auto plain = Json::parse(input, &error);
  FUZZ_CHECK(plain.has_value() == error.empty());

  std::string padded(input);
  padded.reserve(padded.size() + Json::kParsePadding);
  auto inPlace = Json::parsePadded(padded);
  FUZZ_CHECK(inPlace.has_value() == plain.has_value());

  // Behind an integer beyond 64 bits the same text goes through the fallback parser, which must
  // accept what the main one accepts and read it the same.
  auto fallback = Json::parse("[18446744073709551616," + std::string(input) + "]");
  if (plain) {
    FUZZ_CHECK(*inPlace == *plain);
    FUZZ_CHECK(fallback.has_value());
    FUZZ_CHECK((*fallback)[1] == *plain);
    readEverything(*plain);
    roundTrip(*plain);
  }
  if (fallback) {
    readEverything(*fallback);
    roundTrip(*fallback);
  }
  return 0;
}
