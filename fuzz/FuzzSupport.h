#pragma once

// What the fuzz targets share: a check that stops the run with a finding, the walk over every
// value of a document that the record targets feed to their decoders, and the check of a record
// filled from one value.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

// A broken promise is a finding like a crash: libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

namespace fuzzsupport {

inline std::string_view bytes(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input as a document; input that is not JSON comes as one string, so decoders see it too.
inline foundation::Json document(std::string_view input) {
  if (auto json = foundation::Json::parse(input)) return *json;
  return foundation::Json(input);
}

// A record filled from `v` by `fill(record, v)`, whose text fields `fields(record)` lists: filled
// only from an object, never "(null)" unless the input holds that text, and refilled from an
// empty object it keeps nothing.
template <class Model, class Fill, class Fields>
void checkRecord(const foundation::Json& v, Fill fill, Fields fields) {
  Model record;
  fill(record, v);
  const bool nullInInput = v.dump().find("(null)") != std::string::npos;
  for (const std::string* field : fields(record)) {
    FUZZ_CHECK(v.isObject() || field->empty());
    FUZZ_CHECK(*field != "(null)" || nullInInput);
  }
  fill(record, foundation::Json::object());
  for (const std::string* field : fields(record)) FUZZ_CHECK(field->empty());
}

// Calls `visit` for the value and every value inside it, parents first.
inline void forEachValue(const foundation::Json& value,
                         const std::function<void(const foundation::Json&)>& visit) {
  visit(value);
  for (const auto& item : value.items()) forEachValue(item, visit);
  for (const auto& member : value.members()) forEachValue(member.second, visit);
}

}  // namespace fuzzsupport
