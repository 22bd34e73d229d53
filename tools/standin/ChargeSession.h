#pragma once

#include <cstdint>
#include <string>

#include "ServiceClock.h"

namespace velmorta::standin {

// What the pile reports about a running charge at one moment.
struct ChargeReading {
  double energyKwh = 0;  // rounded to 0.01 kWh, the unit the bill is made in
  int minutes = 0;
  std::int64_t energyCents = 0;
  std::int64_t serviceCents = 0;
  double voltage = 0;
  double current = 0;
  int soc = 0;  // battery state of charge in percent

  std::int64_t costCents() const { return energyCents + serviceCents; }
};

// One charge on one pile: the car draws the pile's rated power from the moment it starts until
// the battery is full; energy, time and cost follow from the time elapsed on the service clock.
class ChargeSession {
 public:
  struct Tariff {
    std::string energyPriceText;  // as the station lists it, copied into the order
    double energyPrice = 0;       // yuan per kWh
    double serviceRate = 0;       // yuan per kWh
  };

  ChargeSession(std::string orderId, std::string token, std::string userPhone, std::string pileSN,
                bool dc, Tariff tariff, TimePoint start, int startSoc);

  ChargeReading readingAt(TimePoint now) const;

  const std::string& orderId() const { return orderId_; }
  const std::string& token() const { return token_; }
  const std::string& userPhone() const { return userPhone_; }
  const std::string& pileSN() const { return pileSN_; }
  bool isDc() const { return dc_; }
  const Tariff& tariff() const { return tariff_; }
  TimePoint start() const { return start_; }

 private:
  std::string orderId_;
  std::string token_;
  std::string userPhone_;
  std::string pileSN_;
  bool dc_ = false;
  Tariff tariff_;
  TimePoint start_;
  int startSoc_ = 0;
};

}  // namespace velmorta::standin
