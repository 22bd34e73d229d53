/*
 * Maps an order's JSON keys onto PayModel's string fields one by one. Each value is read through
 * foundation::object and foundation::text, and most keys match their field names.
 */
#include "payment/PayModel.h"

namespace velmorta {

void PayModel::getPayModelDic(const foundation::Json& dic) {
  const foundation::Json& order = foundation::object(dic);
  auto value = [&order](const char* key) { return foundation::text(order[key]); };
  stationName = value("stationName");
  location = value("location");
  pileName = value("pileName");
  orderId = value("orderId");
  startTime = value("startTime");
  endTime = value("endTime");
  // Here the key differs from the field: "createTime" fills creatTime, and further down
  // "chargingPeriod" fills period.
  creatTime = value("createTime");
  electricityAmount = value("electricityAmount");
  electricityPrice = value("electricityPrice");
  serviceCharge = value("serviceCharge");
  electricityConsuption = value("electricityConsuption");
  totalConsumption = value("totalConsumption");
  userStation = value("userStation");
  period = value("chargingPeriod");
  userPile = value("userPile");
}

}  // namespace velmorta
