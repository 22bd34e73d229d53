#pragma once

#include "Form.h"
#include "ServiceState.h"

namespace velmorta::standin {

// Piles and stations as the charge tab sees them, and the road of a charge: start on an idle
// pile, live values, stop into an unpaid order.
class ChargingApi {
 public:
  explicit ChargingApi(ServiceState& state);

  void addRoutes(RouteTable& routes);

 private:
  nlohmann::json monitorGoon(const Form& form);
  nlohmann::json getChargingPileBySN(const Form& form);
  nlohmann::json getStationByLongitudeAndLatitude(const Form& form);
  nlohmann::json getPileStatusForStation(const Form& form);
  nlohmann::json startCharging(const Form& form);
  nlohmann::json monitorChargingStatus(const Form& form);
  nlohmann::json stopCharging(const Form& form);

  ChargeSession::Tariff tariffAt(const Station* station, TimePoint time) const;
  std::string newOrderId(const std::string& pileSN, TimePoint time);
  // Piles that carry one of our charges report its state of charge as it grows.
  void refreshCharging();

  ServiceState& state_;
  int orderSequence_ = 0;
};

}  // namespace velmorta::standin
