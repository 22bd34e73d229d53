/*
 * Loads a sample folder of eight JSON files into in-memory stations, piles, comments, users,
 * orders, levels and news, and turns them back into the JSON records the routes answer with. load
 * reads every file first, then builds the store in an order that lets each item check the
 * stations, piles and users it names; a failed check stops the load with a message in `error`.
 * Lookups scan the vectors or the users map and return pointers that the routes change in place.
 * Generated stations carry fixed pile counts instead of piles, and the record builders tell the
 * two kinds apart by those counts.
 */
#include "Store.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velmorta::standin {

using nlohmann::json;

namespace {

// The seed files are ours, but a hand edit must give a clear error, not a crash: every read
// checks the type and falls back to an empty value.
std::string text(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A float such as 3.0 does not count as an integer and reads as 0.
std::int64_t integer(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

double number(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Returns a static empty array when the key is missing or holds something else, so the reference
// outlives the call.
const json& array(const json& object, const char* key) {
  static const json empty = json::array();
  auto it = object.find(key);
  return it != object.end() && it->is_array() ? *it : empty;
}

// Parses without exceptions: bad JSON gives a discarded value and the message below.
std::optional<json> readFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  json value = json::parse(buffer.str(), nullptr, false);
  if (value.is_discarded()) {
    error = path.string() + " is not valid JSON";
    return std::nullopt;
  }
  return value;
}

std::optional<PileState> parseState(const std::string& code) {
  if (code == "VACANT") return PileState::Vacant;
  if (code == "CHARGING") return PileState::Charging;
  if (code == "FAULT") return PileState::Fault;
  if (code == "OFFLINE") return PileState::Offline;
  return std::nullopt;
}

// Twelve characters: four letters, '_', "AC" or "DC", then five digits, e.g. ABCD_DC12345.
bool isSerial(const std::string& sn) {
  if (sn.size() != 12 || sn[4] != '_') return false;
  for (int i = 0; i < 4; ++i) {
    if (!std::isalpha(static_cast<unsigned char>(sn[i]))) return false;
  }
  if (sn.compare(5, 2, "AC") != 0 && sn.compare(5, 2, "DC") != 0) return false;
  return std::all_of(sn.begin() + 7, sn.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Two decimals, e.g. 7.5 becomes "7.50".
std::string decimalText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

}  // namespace

// The sign, the whole units, then two cent digits: -1234 gives "-12.34" and 5 gives "0.05".
std::string moneyText(std::int64_t cents) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>(std::llabs(cents) / 100),
                static_cast<long long>(std::llabs(cents) % 100));
  return buffer;
}

// Accepts digits with at most two decimals: "12.5" gives 1250 and "12.05" gives 1205, while "12.",
// ".5", "-1" and "1e3" give nothing.
std::optional<std::int64_t> parseCents(std::string_view text) {
  size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  };
  // At most nine whole digits keep the cents well inside int64, and the digit checks make the
  // unchecked from_chars calls below succeed.
  if (whole.empty() || whole.size() > 9 || !digits(whole)) return std::nullopt;
  if (dot != std::string_view::npos && (fraction.empty() || fraction.size() > 2))
    return std::nullopt;
  if (!digits(fraction)) return std::nullopt;
  std::int64_t cents = 0;
  std::from_chars(whole.data(), whole.data() + whole.size(), cents);
  cents *= 100;
  if (!fraction.empty()) {
    int part = 0;
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), part);
    // A single decimal digit is tenths: "12.5" adds 5 * 10 cents.
    cents += fraction.size() == 1 ? part * 10 : part;
  }
  return cents;
}

std::string maskedPhone(std::string_view phone) {
  // Shorter numbers get a fixed name instead of a mask; "13812345678" gives "138****5678".
  if (phone.size() < 8) return "用户";
  return std::string(phone.substr(0, 3)) + "****" + std::string(phone.substr(phone.size() - 4));
}

std::string pileStateCode(PileState state) {
  switch (state) {
    case PileState::Vacant:
      return "VACANT";
    case PileState::Charging:
      return "CHARGING";
    case PileState::Fault:
      return "FAULT";
    case PileState::Offline:
      return "OFFLINE";
  }
  // Reached only by a value outside the enum, which is shown as offline.
  return "OFFLINE";
}

std::string pileStateText(PileState state) {
  switch (state) {
    case PileState::Vacant:
      return "空闲中";
    case PileState::Charging:
      return "充电中";
    case PileState::Fault:
      return "故障中";
    case PileState::Offline:
      return "离网状态";
  }
  return "离网状态";
}

// Haversine distance on a sphere of 6371 km; 0.01 degree of latitude is about 1112 m.
double distanceMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double kEarthRadius = 6371000.0;
  constexpr double kRadians = 3.14159265358979323846 / 180.0;
  double dLatitude = (latitude2 - latitude1) * kRadians;
  double dLongitude = (longitude2 - longitude1) * kRadians;
  double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
             std::cos(latitude1 * kRadians) * std::cos(latitude2 * kRadians) *
                 std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
  // Clamping a at 1 keeps rounding error from taking asin outside its domain.
  return 2 * kEarthRadius * std::asin(std::sqrt(std::min(1.0, a)));
}

std::optional<Store> Store::load(const std::filesystem::path& folder, std::string& error) {
  std::map<std::string, json> files;
  for (const char* name : {"stations.json", "tariffs.json", "piles.json", "comments.json",
                           "levels.json", "users.json", "orders.json", "news.json"}) {
    // The first unreadable or invalid file stops the load and leaves its message in `error`.
    auto value = readFile(folder / name, error);
    if (!value) return std::nullopt;
    files[name] = std::move(*value);
  }

  // In this order: piles, comments and orders name stations, piles and users read before them.
  Store store;
  // The || chain stops at the first reader that fails, and that reader's message stays in `error`.
  if (!store.readStations(files["stations.json"], files["tariffs.json"], error) ||
      !store.readPiles(files["piles.json"], error) ||
      !store.readComments(files["comments.json"], error) ||
      !store.readUsers(files["users.json"], error) ||
      !store.readOrders(files["orders.json"], error)) {
    return std::nullopt;
  }
  // Levels and news cannot fail. A bad level entry reads as id 0 with an empty name, and news that
  // is not an array becomes an empty one.
  store.readLevels(files["levels.json"]);
  store.news_ = files["news.json"].is_array() ? files["news.json"] : json::array();
  return store;
}

bool Store::readStations(const json& items, const json& plans, std::string& error) {
  for (const json& item : items) {
    Station station;
    station.id = integer(item, "stationId");
    station.name = text(item, "name");
    station.location = text(item, "location");
    station.latitude = number(item, "latitude");
    station.longitude = number(item, "longitude");
    station.operators = text(item, "operators");
    station.openTimeStart = text(item, "openTimeStart");
    station.openTimeEnd = text(item, "openTimeEnd");
    station.star = static_cast<int>(integer(item, "star"));
    station.companyBelong = text(item, "companyBelong");
    station.picturePath = text(item, "picturePath");
    station.alert = text(item, "alert");
    // The station's tariffPlan names a key in tariffs.json; an unknown or missing plan leaves the
    // station without tariffs.
    for (const json& period : array(plans, text(item, "tariffPlan").c_str())) {
      station.tariffs.push_back(
          {text(period, "chargePeroid"), text(period, "eCharge"), text(period, "sCharge")});
    }
    // Checked after the fields are read, so one message covers both a missing id (read as 0) and
    // an id already loaded.
    if (station.id <= 0 || this->station(station.id)) {
      error = "stations.json: missing or repeated stationId";
      return false;
    }
    stations_.push_back(std::move(station));
  }
  return true;
}

bool Store::readPiles(const json& items, std::string& error) {
  for (const json& item : items) {
    Pile pile;
    pile.sn = text(item, "pileSN");
    pile.name = text(item, "pileName");
    pile.stationId = integer(item, "stationId");
    pile.manufacturer = text(item, "manufacturer");
    pile.soc = static_cast<int>(integer(item, "currentSoc"));
    auto state = parseState(text(item, "status"));
    // A pile needs a well-formed serial, a known status, an already loaded station and a serial
    // not yet taken.
    if (!isSerial(pile.sn) || !state || !station(pile.stationId) || this->pile(pile.sn)) {
      error = "piles.json: bad pile " + pile.sn;
      return false;
    }
    pile.state = *state;
    piles_.push_back(std::move(pile));
  }
  return true;
}

// Each station's comments, the latest first.
bool Store::readComments(const json& items, std::string& error) {
  for (const json& item : items) {
    Station* owner = station(integer(item, "stationId"));
    if (!owner) {
      error = "comments.json: unknown station";
      return false;
    }
    owner->comments.push_back({text(item, "userName"), static_cast<int>(integer(item, "starCount")),
                               text(item, "content"), text(item, "time")});
  }
  for (Station& each : stations_) {
    // Times compare as text, newest first, which is right for fixed-width, year-first times; equal
    // times keep the file's order.
    std::stable_sort(each.comments.begin(), each.comments.end(),
                     [](const Comment& a, const Comment& b) { return a.time > b.time; });
  }
  return true;
}

void Store::readLevels(const json& items) {
  for (const json& item : items) {
    levels_.push_back({static_cast<int>(integer(item, "levId")), text(item, "levName")});
  }
}

// Users with their favourites and recharge records (the latest first).
bool Store::readUsers(const json& items, std::string& error) {
  for (const json& item : items) {
    User user;
    user.phone = text(item, "userPhone");
    user.passwordHash = text(item, "password");
    user.payPasswordHash = text(item, "payPassword");
    auto balance = parseCents(text(item, "balance"));
    user.levelId = static_cast<int>(integer(item, "levId"));
    for (const json& id : array(item, "favourites")) {
      // Ids that are not integers are skipped rather than failing the load.
      if (id.is_number_integer()) user.favourites.push_back(id.get<std::int64_t>());
    }
    for (const json& record : array(item, "recharges")) {
      auto cents = parseCents(text(record, "money"));
      // A recharge amount that does not parse counts as 0, while a bad balance below fails the
      // whole load.
      user.recharges.push_back({text(record, "type"), cents.value_or(0), text(record, "time")});
    }
    std::stable_sort(user.recharges.begin(), user.recharges.end(),
                     [](const Recharge& a, const Recharge& b) { return a.time > b.time; });
    // The phone is the key of users_, so it must be present and unused.
    if (user.phone.empty() || !balance || this->user(user.phone)) {
      error = "users.json: bad user " + user.phone;
      return false;
    }
    user.balanceCents = *balance;
    users_.emplace(user.phone, std::move(user));
  }
  return true;
}

// Orders of known users at known piles, each id starting with its pile's serial; the amounts
// from the energy and the two rates.
bool Store::readOrders(const json& items, std::string& error) {
  for (const json& item : items) {
    Order order;
    order.orderId = text(item, "orderId");
    order.userPhone = text(item, "userPhone");
    order.pileSN = text(item, "pileSN");
    order.paid = text(item, "status") == "PAYED";
    order.startTime = text(item, "startTime");
    order.endTime = text(item, "endTime");
    // The file gives no creation time, so the end time is used.
    order.createTime = order.endTime;
    order.minutes = static_cast<int>(integer(item, "minutes"));
    order.energyPrice = text(item, "electricityPrice");
    order.payType = text(item, "payType");
    auto energy = parseCents(text(item, "energy"));
    auto price = parseCents(order.energyPrice);
    auto rate = parseCents(text(item, "serviceRate"));
    // An order needs parseable amounts, a known user and pile, an id that begins with the pile's
    // serial, and an id not yet used.
    if (!energy || !price || !rate || !user(order.userPhone) || !pile(order.pileSN) ||
        order.orderId.rfind(order.pileSN, 0) != 0 || this->order(order.orderId)) {
      error = "orders.json: bad order " + order.orderId;
      return false;
    }
    // Energy and both rates are read as two-decimal numbers in hundredths. Energy "10.00" (1000)
    // at price "1.20" (120) gives 1000 * 120 / 100 = 1200 cents, so 12.00, and 10.0 kWh.
    order.energyKwh = static_cast<double>(*energy) / 100;
    order.energyCents =
        std::llround(static_cast<double>(*energy) * static_cast<double>(*price) / 100);
    order.serviceCents =
        std::llround(static_cast<double>(*energy) * static_cast<double>(*rate) / 100);
    orders_.push_back(std::move(order));
  }
  return true;
}

// Looks the phone up in the users map; null when absent.
User* Store::user(std::string_view phone) {
  auto it = users_.find(phone);
  return it == users_.end() ? nullptr : &it->second;
}

// Linear scan of the stations, null when none has the id; the pile and order lookups below work
// the same way.
Station* Store::station(std::int64_t id) {
  for (Station& station : stations_) {
    if (station.id == id) return &station;
  }
  return nullptr;
}

Pile* Store::pile(std::string_view sn) {
  for (Pile& pile : piles_) {
    if (pile.sn == sn) return &pile;
  }
  return nullptr;
}

Order* Store::order(std::string_view orderId) {
  for (Order& order : orders_) {
    if (order.orderId == orderId) return &order;
  }
  return nullptr;
}

std::vector<Pile*> Store::pilesOf(std::int64_t stationId) {
  std::vector<Pile*> result;
  for (Pile& pile : piles_) {
    if (pile.stationId == stationId) result.push_back(&pile);
  }
  return result;
}

// An unknown id gets the first loaded level, and a store with no levels gets a fixed
// ordinary-member level with id 1.
const Level& Store::level(int id) const {
  static const Level fallback{1, "普通会员"};
  for (const Level& level : levels_) {
    if (level.id == id) return level;
  }
  return levels_.empty() ? fallback : levels_.front();
}

// Replaces any user with the same phone. The phone is copied first because `user` is moved into
// the map in the same call.
User& Store::addUser(User user) {
  std::string phone = user.phone;
  return users_.insert_or_assign(phone, std::move(user)).first->second;
}

// The returned reference, like any Order* from order(), lasts only until the next addOrder, since
// push_back may reallocate the vector.
Order& Store::addOrder(Order order) {
  orders_.push_back(std::move(order));
  return orders_.back();
}

// Appends `count` made-up stations spread around twenty cities. They are drawn from a fixed seed,
// so the same count gives the same stations.
void Store::addGeneratedStations(std::size_t count) {
  struct City {
    const char* name;
    double latitude, longitude;
  };
  static constexpr City kCities[] = {
      {"北京", 39.9042, 116.4074},    {"上海", 31.2304, 121.4737}, {"广州", 23.1291, 113.2644},
      {"深圳", 22.5431, 114.0579},    {"杭州", 30.2741, 120.1551}, {"南京", 32.0603, 118.7969},
      {"成都", 30.5728, 104.0668},    {"重庆", 29.5630, 106.5516}, {"武汉", 30.5928, 114.3055},
      {"西安", 34.3416, 108.9398},    {"天津", 39.3434, 117.3616}, {"苏州", 31.2990, 120.5853},
      {"郑州", 34.7466, 113.6254},    {"长沙", 28.2282, 112.9388}, {"沈阳", 41.8057, 123.4315},
      {"青岛", 36.0671, 120.3826},    {"昆明", 25.0389, 102.7183}, {"哈尔滨", 45.8038, 126.5350},
      {"乌鲁木齐", 43.8256, 87.6168}, {"拉萨", 29.6520, 91.1721},
  };
  static constexpr const char* kRoads[] = {"人民路", "解放路", "中山路",   "建设路", "和平路",
                                           "新华路", "长江路", "滨江大道", "科技园", "高新区"};
  static constexpr const char* kOperators[] = {"沐橙充电", "星辰能源", "城市快充", "云桩"};
  // Most stations have no notice.
  static constexpr const char* kAlerts[] = {"", "", "", "", "限高2.1米", "B2层扫码即充"};
  // Every station takes its draws from this one sequence in a fixed order: adding, removing or
  // reordering a pick changes every station after it.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state] {  // splitmix64: the same stations for the same count
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  auto pick = [&next](std::size_t n) { return static_cast<std::size_t>(next() % n); };
  // A value in [-1, 1] in steps of 0.000001.
  auto uniform = [&next] { return static_cast<double>(next() % 2000001) / 1000000.0 - 1.0; };
  // Stations crowd into a city's centre and thin out towards its edge, as they do in a real
  // network: the mean of three uniform draws, a bell of about 0.1 degree around the centre.
  auto bell = [&uniform] { return (uniform() + uniform() + uniform()) / 3; };
  // Metre precision, as the service sends coordinates.
  auto fiveDecimals = [](double degrees) { return std::round(degrees * 1e5) / 1e5; };
  std::int64_t id = 0;
  // Ids continue after the highest loaded id, so they never collide with sample stations.
  for (const Station& station : stations_) id = std::max(id, station.id);
  stations_.reserve(stations_.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    const City& city = kCities[pick(std::size(kCities))];
    const char* road = kRoads[pick(std::size(kRoads))];
    const std::string number = std::to_string(1 + pick(300));
    Station station;
    station.id = ++id;
    station.name = std::string(road) + number + "号站";
    station.location = std::string(city.name) + road + number + "号";
    // bell() stays within [-1, 1], so a station lies at most 0.3 degree of latitude and 0.4 of
    // longitude from its city's centre.
    station.latitude = fiveDecimals(city.latitude + 0.3 * bell());
    station.longitude = fiveDecimals(city.longitude + 0.4 * bell());
    station.operators = kOperators[pick(std::size(kOperators))];
    // Two picks in three give a round-the-clock station; the third opens 07:00 to 22:00.
    station.openTimeStart = pick(3) ? "00:00" : "07:00";
    station.openTimeEnd = station.openTimeStart == "00:00" ? "24:00" : "22:00";
    station.star = 3 + static_cast<int>(pick(3));
    // One station in three belongs to the service and gets a picture named after its id, e.g.
    // p1234.jpg.
    station.companyBelong = pick(3) ? "N" : "Y";
    // Pictures only of the service's own stations.
    if (station.companyBelong == "Y") {
      station.picturePath = "p" + std::to_string(station.id) + ".jpg";
    }
    station.alert = kAlerts[pick(std::size(kAlerts))];
    Station::PileCounts counts;
    // 0 to 8 AC and 0 to 6 DC piles; some of them charging, at most one faulty among the rest, and
    // the remainder vacant. E.g. 3 AC and 2 DC: charging is pick(6), say 2; faulty is pick(2), say
    // 1; vacant is 5 - 2 - 1 = 2.
    counts.ac = static_cast<int>(pick(9));
    counts.dc = static_cast<int>(pick(7));
    const int piles = counts.ac + counts.dc;
    counts.charging = piles ? static_cast<int>(pick(static_cast<std::size_t>(piles) + 1)) : 0;
    // A station whose piles are all charging, or that has no piles, has no faulty pile.
    counts.faulty = piles - counts.charging ? static_cast<int>(pick(2)) : 0;
    counts.vacant = piles - counts.charging - counts.faulty;
    station.generatedCounts = counts;
    stations_.push_back(std::move(station));
  }
}

json Store::stationRecord(const Station& station) {
  // A generated station carries its counts; a sample one counts its piles as they are now.
  Station::PileCounts counts;
  if (station.generatedCounts) {
    counts = *station.generatedCounts;
  } else {
    // Offline piles count as faulty, so vacant, charging and faulty add up to the pile count.
    for (const Pile* pile : pilesOf(station.id)) {
      (pile->isDc() ? counts.dc : counts.ac) += 1;
      switch (pile->state) {
        case PileState::Vacant:
          ++counts.vacant;
          break;
        case PileState::Charging:
          ++counts.charging;
          break;
        case PileState::Fault:
        case PileState::Offline:
          ++counts.faulty;
          break;
      }
    }
  }
  // ISOPEN is always "Y", and the star rating goes out under the key START.
  return {{"STATION_ID", station.id},
          {"STATION_NAME", station.name},
          {"LOCATION", station.location},
          {"LATITUDE", station.latitude},
          {"LONGITUDE", station.longitude},
          {"PILE_COUNT", counts.ac + counts.dc},
          {"AC_COUNT", counts.ac},
          {"DC_COUNT", counts.dc},
          {"VACANT_COUNT", counts.vacant},
          {"CHARGING_COUNT", counts.charging},
          {"FAULTY_COUNT", counts.faulty},
          {"COMPANY_BELONG", station.companyBelong},
          {"ISOPEN", "Y"},
          {"PICTURE_PATH", station.picturePath},
          {"OPERATORS", station.operators},
          {"ALERT", station.alert},
          {"OPEN_TIME_START", station.openTimeStart},
          {"OPEN_TIME_END", station.openTimeEnd},
          {"START", station.star}};
}

json Store::stationDetailRecord(const Station& station) {
  json record = stationRecord(station);
  // Adds only the comment count to the list record.
  record["COMMENT_COUNT"] = station.comments.size();
  return record;
}

json Store::favouriteRecord(const Station& station) {
  // pileCount counts real piles, so a generated station shows 0 here while its list record shows
  // its generated counts. The star goes out as text.
  return {{"stationId", station.id},
          {"stationName", station.name},
          {"location", station.location},
          {"operators", station.operators},
          {"openTimeStart", station.openTimeStart},
          {"pileCount", pilesOf(station.id).size()},
          {"star", std::to_string(station.star)}};
}

json Store::pileRecord(const Pile& pile) {
  const Station* owner = station(pile.stationId);
  bool dc = pile.isDc();
  // currentSoc is reported only for a charging DC pile and is 0 otherwise; a pile whose station is
  // gone gets an empty station name.
  return {{"pileSN", pile.sn},
          {"pileName", pile.name},
          {"stationId", pile.stationId},
          {"stationName", owner ? owner->name : ""},
          {"pileType", dc ? "DC" : "AC"},
          {"pileTypeCN", dc ? "直流快充" : "交流慢充"},
          {"voltageMax", dc ? "750V" : "220V"},
          {"voltageMin", dc ? "200V" : "187V"},
          {"electricCurrentMax", dc ? "125A" : "32A"},
          {"manufacturer", pile.manufacturer},
          {"pileStatus", pileStateCode(pile.state)},
          {"pileStatusCN", pileStateText(pile.state)},
          {"currentSoc", pile.state == PileState::Charging && dc ? pile.soc : 0}};
}

json Store::orderRecord(const Order& order) {
  const Pile* used = pile(order.pileSN);
  // A pile or station that is no longer found leaves its fields empty; the order's own fields are
  // always filled.
  const Station* owner = used ? station(used->stationId) : nullptr;
  // orderStatus is "PAYED" or "UNPAYED", the same text readOrders accepts as paid.
  return {{"orderId", order.orderId},
          {"orderStatus", order.paid ? "PAYED" : "UNPAYED"},
          {"stationName", owner ? owner->name : ""},
          {"location", owner ? owner->location : ""},
          {"userStation", owner ? std::to_string(owner->id) : ""},
          {"pileName", used ? used->name : ""},
          {"userPile", order.pileSN},
          {"startTime", order.startTime},
          {"endTime", order.endTime},
          {"createTime", order.createTime},
          {"chargingPeriod", std::to_string(order.minutes)},
          {"electricityAmount", decimalText(order.energyKwh)},
          {"electricityPrice", order.energyPrice},
          {"electricityConsuption", moneyText(order.energyCents)},
          {"serviceCharge", moneyText(order.serviceCents)},
          {"totalConsumption", moneyText(order.totalCents())},
          {"payType", order.payType}};
}

// The keys keep the spelling chargePeroid that tariffs.json uses.
json Store::tariffList(const Station& station) {
  json list = json::array();
  for (const Tariff& tariff : station.tariffs) {
    list.push_back({{"chargePeroid", tariff.period},
                    {"eCharge", tariff.energyPrice},
                    {"sCharge", tariff.serviceRate}});
  }
  return list;
}

json Store::commentRecord(const Comment& comment) {
  // The author, a masked phone for new comments, fills both USER_NAME and USER_ID; the stars go
  // out as text.
  return {{"USER_NAME", comment.author},
          {"USER_ID", comment.author},
          {"STAR_COUNT", std::to_string(comment.stars)},
          {"COMMENT_CONTENT", comment.content},
          {"COMMIT_TIME", comment.time}};
}

}  // namespace velmorta::standin
