#pragma once

#include <string>

#include "platform/foundation/Json.h"

namespace velmorta {

// One charging order, as an element of the order lists' "data" carries it. Values are kept as
// received (numbers in their text form); an absent key leaves its field empty.
class PayModel {
 public:
  // Replaces every field from the order; a value that is not an object empties them all.
  void getPayModelDic(const foundation::Json& dic);

  std::string stationName;            // "stationName"
  std::string location;               // "location", the station's address
  std::string pileName;               // "pileName"
  std::string orderId;                // "orderId"
  std::string startTime;              // "startTime", start of charging
  std::string endTime;                // "endTime", end of charging
  std::string creatTime;              // "createTime", when the order was made
  std::string electricityAmount;      // "electricityAmount", kWh
  std::string electricityPrice;       // "electricityPrice", yuan per kWh
  std::string serviceCharge;          // "serviceCharge", yuan
  std::string electricityConsuption;  // "electricityConsuption", energy cost, yuan
  std::string totalConsumption;       // "totalConsumption", total to pay, yuan
  std::string userStation;            // "userStation", id of the order's station
  std::string period;                 // "chargingPeriod", minutes
  std::string userPile;               // "userPile", the pile used
};

}  // namespace velmorta
