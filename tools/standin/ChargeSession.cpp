/*
 * Models one charge as the pile's rated power flowing from the start time until the battery's free
 * room is filled. readingAt turns the time elapsed on the service clock into energy, minutes,
 * cost, state of charge, voltage and current. It derives each value from the start, the tariff and
 * the clamped starting state of charge alone, so it can be called any number of times.
 */
#include "ChargeSession.h"

#include <algorithm>
#include <cmath>

namespace velmorta::standin {

namespace {

constexpr double kAcPowerKw = 7.0;
constexpr double kDcPowerKw = 60.0;
constexpr double kBatteryKwh = 60.0;
constexpr double kAcVoltage = 220.0;

std::int64_t toCents(double yuan) {
  return static_cast<std::int64_t>(std::llround(yuan * 100));
}

}  // namespace

ChargeSession::ChargeSession(std::string orderId, std::string token, std::string userPhone,
                             std::string pileSN, bool dc, Tariff tariff, TimePoint start,
                             int startSoc)
    : orderId_(std::move(orderId)),
      token_(std::move(token)),
      userPhone_(std::move(userPhone)),
      pileSN_(std::move(pileSN)),
      dc_(dc),
      tariff_(std::move(tariff)),
      start_(start),
      startSoc_(std::clamp(startSoc, 0, 100)) {}

ChargeReading ChargeSession::readingAt(TimePoint now) const {
  // A time before the start counts as zero seconds, so the reading is all zeros rather than
  // negative.
  double seconds = std::max(0.0, std::chrono::duration<double>(now - start_).count());
  double power = dc_ ? kDcPowerKw : kAcPowerKw;
  double room = kBatteryKwh * (100 - startSoc_) / 100.0;
  // Example: AC at 7 kW from 0 % has 60 kWh of room; after 1800 s energy is 3.5 kWh, soc is 5
  // (5.83 truncated) and current is 7000 / 220, about 31.8 A.
  double energy = std::min(power * seconds / 3600.0, room);
  bool full = energy >= room;

  ChargeReading reading;
  reading.energyKwh = std::floor(energy * 100) / 100;
  reading.minutes = static_cast<int>(seconds / 60);
  reading.energyCents = toCents(reading.energyKwh * tariff_.energyPrice);
  reading.serviceCents = toCents(reading.energyKwh * tariff_.serviceRate);
  // State of charge uses the unrounded energy; cost uses the energy rounded down to 0.01 kWh.
  reading.soc = std::min(100, startSoc_ + static_cast<int>(energy / kBatteryKwh * 100));
  reading.voltage = dc_ ? 360.0 + 0.6 * reading.soc : kAcVoltage;
  reading.current = full ? 0.0 : power * 1000 / reading.voltage;
  return reading;
}

}  // namespace velmorta::standin
