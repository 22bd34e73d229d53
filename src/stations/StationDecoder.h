#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"
#include "stations/StationTable.h"

namespace velmorta {

// Reads the station list answer. A large one (every station of the country) goes in one
// on-demand pass over the body straight into a StationTable, never through the generic JSON
// tree; a small one is parsed as usual and its items read through the checked helpers. Both give
// the same rows. Runs on the request's worker thread; the process keeps one parser between
// answers (see kKeptParserCapacity).
class StationDecoder {
 public:
  struct Result {
    // The answer without "data": what the completion reads besides the stations ("msg").
    foundation::Json envelope;
    std::shared_ptr<const StationTable> stations;
  };

  // Answers below this size keep the JSON tree.
  static constexpr std::size_t kTypedDecodeThreshold = 64 * 1024;
  // The largest body whose parser is kept for the next answer (the HTTP client's default
  // body cap): the map's answer comes again on every appearance of the page.
  static constexpr std::size_t kKeptParserCapacity = 128 * 1024 * 1024;

  // The one-pass decode of a whole body. `readableBeyond` bytes after the body may be read (a
  // parser's padding); with fewer, the body is copied first. Nothing (and `error`) when the body
  // is not a JSON object. Safe on any bytes.
  static std::optional<Result> decode(std::string_view body, std::size_t readableBeyond = 0,
                                      std::string* error = nullptr);
  // The same for raw bytes (fuzzing).
  static std::optional<Result> decode(const std::uint8_t* data, std::size_t size);

  // The request layer's decoder for "/getStationsListNEWAPP.ajax" (see postDecodedFor).
  static std::optional<foundation::Json> decodeAnswer(
      const std::string& body, std::string& error, std::shared_ptr<const StationTable>& stations);
};

}  // namespace velmorta
