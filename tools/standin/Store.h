#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChargeSession.h"

namespace velmorta::standin {

struct Tariff {
  std::string period;
  std::string energyPrice;
  std::string serviceRate;
};

struct Comment {
  std::string author;  // masked phone number, never the whole number
  int stars = 0;
  std::string content;
  std::string time;
};

struct Station {
  std::int64_t id = 0;
  std::string name;
  std::string location;
  double latitude = 0;
  double longitude = 0;
  std::string operators;
  std::string openTimeStart;
  std::string openTimeEnd;
  int star = 0;
  std::string companyBelong;
  std::string picturePath;
  std::string alert;
  std::vector<Tariff> tariffs;
  std::vector<Comment> comments;  // newest first
  // Generated stations (--stations) have counts instead of pile records.
  struct PileCounts {
    int ac = 0, dc = 0, vacant = 0, charging = 0, faulty = 0;
  };
  std::optional<PileCounts> generatedCounts;
};

enum class PileState { Vacant, Charging, Fault, Offline };

struct Pile {
  std::string sn;
  std::string name;
  std::int64_t stationId = 0;
  PileState state = PileState::Vacant;
  std::string manufacturer;
  int soc = 0;

  // The type letters follow the "_" of the serial: "AC" or "DC".
  bool isDc() const { return sn.size() < 6 || sn[5] != 'A'; }
};

struct Recharge {
  std::string payType;
  std::int64_t cents = 0;
  std::string time;
};

struct User {
  std::string phone;
  std::string passwordHash;
  std::string payPasswordHash;  // empty while the user has set none
  std::int64_t balanceCents = 0;
  int levelId = 1;
  std::vector<std::int64_t> favourites;
  std::vector<Recharge> recharges;  // newest first
};

struct Order {
  std::string orderId;
  std::string userPhone;
  std::string pileSN;
  bool paid = false;
  std::string startTime;
  std::string endTime;
  std::string createTime;
  int minutes = 0;
  double energyKwh = 0;
  std::string energyPrice;
  std::int64_t energyCents = 0;
  std::int64_t serviceCents = 0;
  std::string payType;

  std::int64_t totalCents() const { return energyCents + serviceCents; }
};

struct Level {
  int id = 0;
  std::string name;
};

// A payment handed to a payment app (an order's or a top-up's). It moves money only when the
// payment provider confirms it, and only once.
struct PreparedPayment {
  std::string id;
  std::string payType;    // "WXPAY" or "ALIPAY"
  std::string orderId;    // the order it pays; empty for a top-up
  std::string userPhone;  // whose balance a top-up raises
  std::int64_t cents = 0;
  bool confirmed = false;
};

// A charge the service has stopped, kept so that a stop repeated after a lost answer gets the
// same answer.
struct StoppedCharge {
  std::string token;
  std::string pileSN;
  std::string userPhone;
  nlohmann::json answer;
};

// Everything the service knows, seeded from the sample folder and changed by requests.
// Not thread-safe: the service holds its lock around every use.
class Store {
 public:
  // Reads stations.json, tariffs.json, piles.json, comments.json, levels.json, users.json,
  // orders.json and news.json from `folder`; on failure says why in `error`.
  static std::optional<Store> load(const std::filesystem::path& folder, std::string& error);

  User* user(std::string_view phone);
  Station* station(std::int64_t id);
  Pile* pile(std::string_view sn);
  Order* order(std::string_view orderId);
  std::vector<Pile*> pilesOf(std::int64_t stationId);
  const Level& level(int id) const;

  User& addUser(User user);
  // Adds `count` made-up stations spread over the country's cities (ids after the sample's),
  // crowded towards the city centres, the same for the same count, under 400 bytes each in the
  // answer.
  void addGeneratedStations(std::size_t count);
  Order& addOrder(Order order);

  std::vector<Station>& stations() { return stations_; }
  std::deque<Order>& orders() { return orders_; }
  std::map<std::string, ChargeSession>& sessions() { return sessions_; }
  // By order id.
  std::map<std::string, StoppedCharge>& stoppedCharges() { return stopped_; }
  // By payment id.
  std::map<std::string, PreparedPayment>& preparedPayments() { return prepared_; }
  const nlohmann::json& news() const { return news_; }

  // Answer records, in the key spelling the app reads.
  nlohmann::json stationRecord(const Station& station);
  nlohmann::json stationDetailRecord(const Station& station);
  nlohmann::json favouriteRecord(const Station& station);
  nlohmann::json pileRecord(const Pile& pile);
  nlohmann::json orderRecord(const Order& order);
  static nlohmann::json tariffList(const Station& station);
  static nlohmann::json commentRecord(const Comment& comment);

 private:
  Store() = default;

  // One reader per sample file: each adds its records, or says in `error` which one is bad.
  bool readStations(const nlohmann::json& items, const nlohmann::json& plans, std::string& error);
  bool readPiles(const nlohmann::json& items, std::string& error);
  bool readComments(const nlohmann::json& items, std::string& error);
  void readLevels(const nlohmann::json& items);
  bool readUsers(const nlohmann::json& items, std::string& error);
  bool readOrders(const nlohmann::json& items, std::string& error);

  std::vector<Station> stations_;
  std::vector<Pile> piles_;
  std::vector<Level> levels_;
  std::map<std::string, User, std::less<>> users_;
  std::deque<Order> orders_;
  std::map<std::string, ChargeSession> sessions_;
  std::map<std::string, StoppedCharge> stopped_;
  std::map<std::string, PreparedPayment> prepared_;
  nlohmann::json news_ = nlohmann::json::array();
};

std::string moneyText(std::int64_t cents);
std::optional<std::int64_t> parseCents(std::string_view text);
std::string maskedPhone(std::string_view phone);
std::string pileStateCode(PileState state);
std::string pileStateText(PileState state);
double distanceMetres(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace velmorta::standin
