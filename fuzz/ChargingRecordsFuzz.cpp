// The records of the charge road: a pile (ScanModel), the live values (EndModel), the tariff rows,
// and the pile serial helpers, fed every value of any document.

#include "FuzzSupport.h"
#include "charging/EndModel.h"
#include "charging/ScanModel.h"
#include "charging/TariffRows.h"
#include "platform/foundation/Text.h"

using foundation::Json;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view input = fuzzsupport::bytes(data, size);
  fuzzsupport::forEachValue(fuzzsupport::document(input), [](const Json& v) {
    velmorta::ScanModel pile;
    pile.getScanDic(v);
    if (!v.isObject()) FUZZ_CHECK(pile.pileId.empty() && pile.stationName.empty());
    velmorta::EndModel live;
    live.getEndModelDict(v);
    if (!v.isObject()) FUZZ_CHECK(live.used_power.empty() && live.money.empty());

    const std::size_t periods = foundation::array(v).size();
    const std::size_t rows = velmorta::tariffRows(v).size();
    FUZZ_CHECK(rows == (periods == 0 ? 0 : periods == 1 ? 1 : 3));

    const std::string serial = foundation::text(v);
    FUZZ_CHECK(foundation::utf16Length(velmorta::ScanModel::shortLabel(serial)) <= 7);
    FUZZ_CHECK(velmorta::ScanModel::isACSerial(serial) ==
               (foundation::characterAt(serial, 5) == std::optional<std::string>("A")));
  });
  velmorta::ScanModel::isACSerial(input);
  velmorta::ScanModel::shortLabel(input);
  return 0;
}
