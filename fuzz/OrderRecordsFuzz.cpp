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
    // A value that is no order fills nothing; a missing or null one never shows as "(null)";
    // refilling from an order without keys leaves nothing of the one before.
    fuzzsupport::checkRecord<velmorta::PayModel>(
        v, [](velmorta::PayModel& order, const Json& j) { order.getPayModelDic(j); }, fields);
  });
  return 0;
}
