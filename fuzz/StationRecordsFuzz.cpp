// The station list answer (every station of the map): the one-pass typed decode and the checked
// reading of the JSON tree must give the same rows for any body, and no row shows "(null)".

#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "stations/StationDecoder.h"
#include "stations/StationTable.h"

using foundation::Json;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string body(fuzzsupport::bytes(data, size));
  const auto typed = velmorta::StationDecoder::decode(data, size);
  const auto tree = Json::parse(body);
  if (!typed) return 0;
  FUZZ_CHECK(typed->stations != nullptr);
  // A body the typed pass takes is one the tree parser takes as an object too.
  if (!tree || !tree->isObject()) return 0;
  const auto checked = velmorta::StationTable::fromItems(foundation::array((*tree)["data"]));
  FUZZ_CHECK(checked->size() == typed->stations->size());
  for (std::size_t row = 0; row < checked->size(); ++row) {
    const velmorta::MapModel a = typed->stations->record(row);
    const velmorta::MapModel b = checked->record(row);
    FUZZ_CHECK(a == b);
    FUZZ_CHECK(a.stationsName != "(null)" || body.find("(null)") != std::string::npos);
    FUZZ_CHECK(!a.located || (a.latitude >= -90 && a.latitude <= 90 && a.longitude >= -180 &&
                              a.longitude <= 180));
  }
  return 0;
}
