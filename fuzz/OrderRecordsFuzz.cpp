// The order record of the order lists and the paid-order detail (PayModel), fed every value of
// any document.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "payment/PayModel.h"

using foundation::Json;

namespace {

std::vector<const std::string*> fields(const velmorta::PayModel& order) {
  return {&order.stationName,
          &order.location,
          &order.pileName,
          &order.orderId,
          &order.startTime,
          &order.endTime,
          &order.creatTime,
          &order.electricityAmount,
          &order.electricityPrice,
          &order.serviceCharge,
          &order.electricityConsuption,
          &order.totalConsumption,
          &order.userStation,
          &order.period,
          &order.userPile};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const Json document = fuzzsupport::document(fuzzsupport::bytes(data, size));
  fuzzsupport::forEachValue(document, [](const Json& v) {
    velmorta::PayModel order;
    order.getPayModelDic(v);
    for (const std::string* field : fields(order)) {
      // A value that is no order fills nothing; a missing or null one never shows as "(null)".
      FUZZ_CHECK(v.isObject() || field->empty());
      FUZZ_CHECK(*field != "(null)" || v.dump().find("(null)") != std::string::npos);
    }
    // Refilling from an order without keys leaves nothing of the one before.
    order.getPayModelDic(Json::object());
    for (const std::string* field : fields(order)) FUZZ_CHECK(field->empty());
  });
  return 0;
}
