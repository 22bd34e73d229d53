/*
 * Serves the charge tab over the shared ServiceState: looking up piles and stations, starting a
 * charge on a vacant pile, reading its live values and stopping it into an unpaid order.
 * startCharging keeps a ChargeSession in the store's sessions under its order id and marks the
 * pile Charging, and monitorChargingStatus reads that session through readingAt. stopCharging
 * removes the session, frees the pile, adds an Order when the cost is above zero, and remembers
 * its answer in stoppedCharges for a repeated stop. Pile records carry the state of charge that
 * refreshCharging copies from running sessions, so the pile lookups refresh before building them.
 */
#include "ChargingApi.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "Secrets.h"

namespace velmorta::standin {

using nlohmann::json;

namespace {

// A DC charge starts at 30 % state of charge and an AC charge at 0 %; startCharging gives the
// session and the pile the same value.
constexpr int kDcStartSoc = 30;
// Least balance in cents needed to start a charge: 10 yuan on AC, 30 yuan on DC.
constexpr std::int64_t kAcMinimumCents = 1000;
constexpr std::int64_t kDcMinimumCents = 3000;
// Used by tariffAt when the station is unknown or none of its listed periods covers the time.
constexpr double kFallbackEnergyPrice = 1.0;
constexpr double kFallbackServiceRate = 0.8;

constexpr std::string_view kNoCharge = "无效的充电订单";
// How far a station may lie and still be offered as the nearby one.
constexpr double kNearbyRadiusMetres = 50000;

// Formats one number with a printf format such as "%.2f"; the buffer holds any of the fixed
// formats used here.
std::string decimal(double value, const char* format) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// "08:00-11:00" as minutes of the day; "24:00" ends the day.
std::optional<std::pair<int, int>> periodMinutes(const std::string& period) {
  int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
  char tail = 0;
  // The trailing %c catches any text after the end time: sscanf then converts five items instead
  // of four and the period is rejected. "08:00-11:00" gives {480, 660}.
  if (std::sscanf(period.c_str(), "%d:%d-%d:%d%c", &startHour, &startMinute, &endHour, &endMinute,
                  &tail) != 4) {
    return std::nullopt;
  }
  return std::pair{startHour * 60 + startMinute, endHour * 60 + endMinute};
}

// Nothing when the text does not parse into cents; otherwise those cents divided by 100, in yuan.
std::optional<double> price(const std::string& text) {
  auto cents = parseCents(text);
  if (!cents) return std::nullopt;
  return static_cast<double>(*cents) / 100;
}

}  // namespace

ChargingApi::ChargingApi(ServiceState& state) : state_(state) {}

// Each handler holds this object by reference, so it must outlive every use of the route table.
void ChargingApi::addRoutes(RouteTable& routes) {
  addHandlers(routes, *this,
              {
                  {"/monitorGoonAPP.ajax", &ChargingApi::monitorGoon},
                  {"/getChargingPileBySNAPP.ajax", &ChargingApi::getChargingPileBySN},
                  {"/getStationByLongitudeAndLatitudeNEWAPP.ajax",
                   &ChargingApi::getStationByLongitudeAndLatitude},
                  {"/getPileStatusForStationAPP.ajax", &ChargingApi::getPileStatusForStation},
                  {"/startChargingAPP.ajax", &ChargingApi::startCharging},
                  {"/monitorChargingStatusAPP.ajax", &ChargingApi::monitorChargingStatus},
                  {"/stopChargingAPP.ajax", &ChargingApi::stopCharging},
              });
}

// Answers with the first running session the phone owns, in the order the store keeps them, so the
// app can return to that charge.
json ChargingApi::monitorGoon(const Form& form) {
  auto phone = form.required("userPhone");
  if (!phone) return refusal(kMissingFields);
  for (const auto& [orderId, session] : state_.store.sessions()) {
    if (session.userPhone() == *phone) {
      return success(
          {{"orderId", orderId}, {"pileSN", session.pileSN()}, {"token", session.token()}});
    }
  }
  return refusal("false");
}

json ChargingApi::getChargingPileBySN(const Form& form) {
  auto sn = form.required("pileSN");
  if (!sn) return refusal(kMissingFields);
  Pile* pile = state_.store.pile(*sn);
  if (!pile) return refusal("false");
  // Brings each charging pile's state of charge up to date before its record is built.
  refreshCharging();
  const Station* station = state_.store.station(pile->stationId);
  // The tariff list is empty when the pile's station is not in the store.
  return success({{"data", state_.store.pileRecord(*pile)},
                  {"list", station ? Store::tariffList(*station) : json::array()}});
}

json ChargingApi::getStationByLongitudeAndLatitude(const Form& form) {
  auto latitude = form.number("latitude");
  auto longitude = form.number("longitude");
  if (!latitude || !longitude) return refusal(kMissingFields);
  // The nearest station that has a pile free now: a full station nearer by is no help to a driver
  // looking for a pile. Beyond the radius nothing counts as nearby, and the app is told so with
  // an empty list rather than sent across the country.
  std::vector<std::pair<double, const Station*>> nearby;
  for (const Station& station : state_.store.stations()) {
    double metres = distanceMetres(*latitude, *longitude, station.latitude, station.longitude);
    if (metres <= kNearbyRadiusMetres) nearby.emplace_back(metres, &station);
  }
  // Stable, so stations at the same distance keep the store's order.
  std::stable_sort(nearby.begin(), nearby.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [metres, station] : nearby) {
    json idle = json::array();
    for (const Pile* pile : state_.store.pilesOf(station->id)) {
      if (pile->state == PileState::Vacant) idle.push_back(state_.store.pileRecord(*pile));
    }
    if (!idle.empty()) {
      return success({{"stationName", station->name}, {"alllist", {{"dataPileList", idle}}}});
    }
  }
  // Reached when no station lies within the radius or when none of the nearby ones has a vacant
  // pile.
  return success({{"stationName", ""}, {"alllist", {{"dataPileList", json::array()}}}});
}

json ChargingApi::getPileStatusForStation(const Form& form) {
  auto stationId = form.integer("stationId");
  if (!stationId) return refusal(kMissingFields);
  if (!state_.store.station(*stationId)) return refusal("电站不存在");
  refreshCharging();
  json piles = json::array();
  for (const Pile* pile : state_.store.pilesOf(*stationId)) {
    piles.push_back(state_.store.pileRecord(*pile));
  }
  return success({{"data", piles}});
}

json ChargingApi::startCharging(const Form& form) {
  auto phone = form.required("userPhone");
  auto sn = form.required("pileSN");
  if (!phone || !sn) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  Pile* pile = state_.store.pile(*sn);
  if (!pile) return refusal("fail");
  // The checks run in this order, and the first to fail decides the code: a charge already
  // running, then an unpaid order, then a busy pile, then the balance floor.
  for (const auto& entry : state_.store.sessions()) {
    if (entry.second.userPhone() == *phone) return refusal("charging");
  }
  for (const Order& order : state_.store.orders()) {
    if (order.userPhone == *phone && !order.paid) return refusal("unpayed");
  }
  if (pile->state != PileState::Vacant) return refusal("unavailable");
  // The app tells the two floors apart only by "status": "2" for 30 yuan, "3" for 10 yuan.
  bool dc = pile->isDc();
  if (user->balanceCents < (dc ? kDcMinimumCents : kAcMinimumCents)) {
    return refusal("余额不足", {{"status", dc ? "2" : "3"}});
  }

  TimePoint now = state_.clock();
  std::string orderId = newOrderId(pile->sn, now);
  std::string token = randomHex(32);
  // The tariff is fixed at the start from the period covering that moment; a later price period
  // does not change this charge.
  ChargeSession session(orderId, token, *phone, pile->sn, dc,
                        tariffAt(state_.store.station(pile->stationId), now), now,
                        dc ? kDcStartSoc : 0);
  // emplace would do nothing on a taken id, which newOrderId rules out by also checking the
  // sessions.
  state_.store.sessions().emplace(orderId, std::move(session));
  pile->state = PileState::Charging;
  pile->soc = dc ? kDcStartSoc : 0;
  return success({{"orderId", orderId}, {"token", token}, {"pileSN", pile->sn}});
}

json ChargingApi::monitorChargingStatus(const Form& form) {
  auto orderId = form.required("orderId");
  auto sn = form.required("pileSN");
  auto phone = form.required("userPhone");
  if (!orderId || !sn || !phone) return refusal(kMissingFields);
  auto it = state_.store.sessions().find(*orderId);
  // The order must be running on the named pile for the named phone; any mismatch gets the same
  // refusal as an unknown order.
  if (it == state_.store.sessions().end() || it->second.pileSN() != *sn ||
      it->second.userPhone() != *phone) {
    return refusal(kNoCharge);
  }
  const ChargeSession& session = it->second;
  ChargeReading reading = session.readingAt(state_.clock());
  json data = {{"usedPower", decimal(reading.energyKwh, "%.2f")},
               {"usedTime", std::to_string(reading.minutes)},
               {"consumption", moneyText(reading.costCents())},
               {"gunOutputVoltage", decimal(reading.voltage, "%.0f")},
               {"gunoutputCurrent", decimal(reading.current, "%.1f")},
               {"gunCurrentSOC", session.isDc() ? std::to_string(reading.soc) : ""},
               {"pileType", session.isDc() ? "DC" : "AC"}};
  return success({{"data", data}});
}

json ChargingApi::stopCharging(const Form& form) {
  auto token = form.required("token");
  auto sn = form.required("pileSN");
  auto phone = form.required("userPhone");
  auto orderId = form.required("orderId");
  if (!token || !sn || !phone || !orderId) return refusal(kMissingFields);
  // The answer to a stop may be lost on its way; the same stop asked again gets the same answer,
  // so the app still reaches the bill.
  auto stopped = state_.store.stoppedCharges().find(*orderId);
  // A repeat must name the same token, pile and phone as the first stop; otherwise it is refused
  // like an unknown order.
  if (stopped != state_.store.stoppedCharges().end()) {
    const StoppedCharge& before = stopped->second;
    if (before.token == *token && before.pileSN == *sn && before.userPhone == *phone) {
      return before.answer;
    }
    return refusal(kNoCharge);
  }
  auto it = state_.store.sessions().find(*orderId);
  if (it == state_.store.sessions().end() || it->second.pileSN() != *sn ||
      it->second.userPhone() != *phone || it->second.token() != *token) {
    return refusal(kNoCharge);
  }
  TimePoint now = state_.clock();
  // Copied before the erase, which destroys the element that it->second refers to.
  ChargeSession session = it->second;
  state_.store.sessions().erase(it);
  // The pile goes back to Vacant at 0 % whatever the bill turns out to be.
  if (Pile* pile = state_.store.pile(session.pileSN())) {
    pile->state = PileState::Vacant;
    pile->soc = 0;
  }
  // Stores each answer from here on, refusal or bill, under the order id, so a repeated stop
  // returns it.
  auto remember = [&](json answer) {
    state_.store.stoppedCharges()[session.orderId()] =
        StoppedCharge{session.token(), session.pileSN(), session.userPhone(), answer};
    return answer;
  };
  ChargeReading reading = session.readingAt(now);
  // A charge that cost nothing leaves no order. AC at 7 kW reaches 0.01 kWh only after about 5.1
  // s, and less energy rounds down to zero.
  if (reading.costCents() == 0) return remember(refusal("zero"));

  Order order;
  order.orderId = session.orderId();
  order.userPhone = session.userPhone();
  order.pileSN = session.pileSN();
  order.startTime = localTimeText(session.start(), "%Y-%m-%d %H:%M:%S");
  order.endTime = localTimeText(now, "%Y-%m-%d %H:%M:%S");
  // The creation time is the stop time.
  order.createTime = order.endTime;
  order.minutes = reading.minutes;
  order.energyKwh = reading.energyKwh;
  // The order keeps the price text as the station lists it, not the parsed number.
  order.energyPrice = session.tariff().energyPriceText;
  order.energyCents = reading.energyCents;
  order.serviceCents = reading.serviceCents;
  const Order& stored = state_.store.addOrder(std::move(order));
  return remember(success({{"order", state_.store.orderRecord(stored)}}));
}

// Picks the first tariff whose period holds the local minute of day, counting the start but not
// the end. At 11:00 (minute 660), "08:00-11:00" does not match, but a period that starts at 11:00
// does. Tariffs whose period or either price fails to parse are skipped.
ChargeSession::Tariff ChargingApi::tariffAt(const Station* station, TimePoint time) const {
  if (station) {
    int minute = localMinuteOfDay(time);
    for (const Tariff& tariff : station->tariffs) {
      auto span = periodMinutes(tariff.period);
      auto energy = price(tariff.energyPrice);
      auto service = price(tariff.serviceRate);
      if (span && energy && service && minute >= span->first && minute < span->second) {
        return {tariff.energyPrice, *energy, *service};
      }
    }
  }
  // The fallback lists its price text as "1.00".
  return {decimal(kFallbackEnergyPrice, "%.2f"), kFallbackEnergyPrice, kFallbackServiceRate};
}

// The id is the pile serial, then the local time as YYYYMMDDHHMMSS, then a three-digit sequence.
std::string ChargingApi::newOrderId(const std::string& pileSN, TimePoint time) {
  // Order numbers begin with the pile's serial: the app reads the AC mark from them.
  std::string stamp = pileSN + localTimeText(time, "%Y%m%d%H%M%S");
  std::string orderId;
  do {
    char sequence[8];
    // One sequence is shared by all piles and wraps from 999 to 000. The loop takes the next
    // number until no order, running session or stopped charge uses the id.
    orderSequence_ = (orderSequence_ + 1) % 1000;
    std::snprintf(sequence, sizeof sequence, "%03d", orderSequence_);
    orderId = stamp + sequence;
  } while (state_.store.order(orderId) || state_.store.sessions().count(orderId) ||
           state_.store.stoppedCharges().count(orderId));
  return orderId;
}

void ChargingApi::refreshCharging() {
  TimePoint now = state_.clock();
  for (const auto& [orderId, session] : state_.store.sessions()) {
    // Sessions whose pile serial is not in the store are skipped.
    if (Pile* pile = state_.store.pile(session.pileSN())) pile->soc = session.readingAt(now).soc;
  }
}

}  // namespace velmorta::standin
