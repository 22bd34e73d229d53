/*
 * Drives the app's HTTP service end to end: each test starts a Service on a free port over the
 * sample data, posts forms to its /bapp paths through an httplib client and checks the JSON
 * answers. The fixture owns a manual clock and a log sink that the service reaches through
 * callbacks, both behind one mutex, so a test moves time with advance() and reads logged lines
 * with log(). Helpers wrap the recurring calls (start, monitor, stop, balance, order lists,
 * provider confirmations). The tests chain these calls, so whatever one call leaves behind, such
 * as a running charge, an unpaid order or a favourite, is what the next call sees.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "Service.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Signature.h"

namespace velmorta::standin {
namespace {

using nlohmann::json;

// Users present in the sample data; the tests rely on the balances, passwords, orders and
// favourites loaded for them from the sample folder.
constexpr const char* kDemoPhone = "13800000000";
constexpr const char* kSecondPhone = "13900000001";
// An unpaid order of the second user in the sample data, the 23.28 yuan debt the coin-payment test
// meets.
constexpr const char* kSecondUnpaidOrder = "VELM_AC0000320240715171000004";
// Holds two unpaid orders, one paid order and two recharge records in the sample data, as the
// order-list test reads them.
constexpr const char* kThirdPhone = "13700000002";
// The key the service checks the providers' confirmations with when it is given none.
const std::string kProviderKey = foundation::Settings().paymentProviderKey;

// A service on a free port with a clock that only moves when the test says so. It starts at
// 10:00 in the service's city, inside the 0.75 + 0.80 yuan tariff period of the first station.
class ServiceTest : public ::testing::Test {
 protected:
  // Demo mode accepts the voice code 1234, as the login test shows; tests that need another mode
  // or generated stations call startService again.
  void SetUp() override { startService(CodeMode::Demo); }

  // Replaces any running service: the client and the service are dropped first, then a new service
  // is built from the options and started. The clock is not reset, so a restart keeps the current
  // now_.
  void startService(CodeMode mode, std::size_t generatedStations = 0) {
    client_.reset();
    service_.reset();
    Service::Options options;
    options.dataFolder = STANDIN_SAMPLE_DIR;
    options.codeMode = mode;
    options.generatedStations = generatedStations;
    // The clock and log callbacks lock mutex_ just as advance() and log() do, so the service and
    // the test never touch now_ or log_ at the same time.
    options.clock = [this] {
      std::lock_guard lock(mutex_);
      return now_;
    };
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      log_.push_back(line);
    };
    std::string error;
    // create signals failure with a null pointer and a message in error, which the assertion
    // prints.
    service_ = Service::create(std::move(options), error);
    ASSERT_TRUE(service_) << error;
    // Port 0 lets start pick a free port and return it; the client needs a positive port to
    // connect to.
    int port = service_->start(0);
    ASSERT_GT(port, 0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
  }

  // The only way time moves; the service sees the new time on its next clock call, for example
  // when a monitor or stop asks how long a charge has run.
  void advance(std::chrono::seconds seconds) {
    std::lock_guard lock(mutex_);
    now_ += seconds;
  }

  // Returns a copy taken under the lock, so the caller can scan it while the service keeps
  // logging.
  std::vector<std::string> log() {
    std::lock_guard lock(mutex_);
    return log_;
  }

  // Posts a form the way the app does and reads the JSON answer; anything but a 200 with a JSON
  // object in the declared content type fails the test.
  json post(const std::string& path, const httplib::Params& form = {}) {
    // Every app path sits under /bapp; the Params overload sends the fields as a form.
    auto result = client_->Post(("/bapp" + path).c_str(), form);
    if (!result) {
      ADD_FAILURE() << path << ": no answer";
      // An empty object lets the test carry on with lookups that find nothing, instead of parsing
      // an absent body.
      return json::object();
    }
    EXPECT_EQ(result->status, 200) << path;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // With exceptions off, a body that is not JSON parses to a discarded value instead of
    // throwing, so is_object() fails and the body is printed.
    json answer = json::parse(result->body, nullptr, false);
    EXPECT_TRUE(answer.is_object()) << path << ": " << result->body;
    return answer.is_object() ? answer : json::object();
  }

  static std::string msg(const json& answer) { return answer.value("msg", std::string("<none>")); }

  // The charge is keyed by the orderId and pileSN that the start answer returned; the phone
  // defaults to the demo user who started it.
  json monitor(const json& start, const std::string& phone = kDemoPhone) {
    return post("/monitorChargingStatusAPP.ajax",
                {{"orderId", start["orderId"]}, {"pileSN", start["pileSN"]}, {"userPhone", phone}});
  }

  // The token comes from the start answer; the charge test shows a stop with any other token
  // refused while the charge keeps running.
  json stop(const json& start, const std::string& token) {
    return post("/stopChargingAPP.ajax", {{"token", token},
                                          {"pileSN", start["pileSN"]},
                                          {"userPhone", kDemoPhone},
                                          {"orderId", start["orderId"]}});
  }

  double balance(const std::string& phone) {
    // -1.0 stands for a missing money field, a value no balance in these tests takes, so the
    // comparisons fail on it.
    return post("/getBalanceAPP.ajax", {{"userPhone", phone}})["data"].value("money", -1.0);
  }

  std::vector<std::string> orderIds(const std::string& phone, const std::string& status) {
    std::vector<std::string> ids;
    json answer =
        post("/getAllOrderByStatusAPP.ajax", {{"userPhone", phone}, {"orderStatus", status}});
    // A missing data field gives an empty list rather than an error.
    for (const json& order : answer.value("data", json::array())) ids.push_back(order["orderId"]);
    return ids;
  }

  // Starts a charge on the idle AC pile, lets it run and stops it: the unpaid order it leaves.
  json chargeIntoOrder(std::chrono::seconds duration) {
    // VELM_AC00001 is the first station's idle AC pile in the sample pile states.
    json start =
        post("/startChargingAPP.ajax", {{"userPhone", kDemoPhone}, {"pileSN", "VELM_AC00001"}});
    EXPECT_EQ(msg(start), "success");
    advance(duration);
    json stopped = stop(start, start.value("token", ""));
    EXPECT_EQ(msg(stopped), "success");
    // When the stop answer has no order, an empty object comes back, its fields read as null and
    // the caller's checks fail.
    return stopped.value("order", json::object());
  }

  // The id of the payment a payment app is handed: WeChat's "prepayid", Alipay's
  // "out_trade_no".
  static std::string paymentId(const json& data) {
    // A WeChat preparation comes back as an object whose prepayid is the id.
    if (data.is_object()) return data.value("prepayid", "");
    // An Alipay preparation comes back as one string of key="value" pairs, and anything else
    // counts as an empty text.
    const std::string text = data.is_string() ? data.get<std::string>() : "";
    const std::string key = "out_trade_no=\"";
    const auto from = text.find(key);
    if (from == std::string::npos) return "";
    const auto start = from + key.size();
    // Example: in a text holding out_trade_no="CZ1", start points just past the opening quote and
    // the substring runs to the next quote, giving CZ1. With no closing quote, find returns npos
    // and substr takes the rest of the text.
    return text.substr(start, text.find('"', start) - start);
  }

  // The provider's confirmation of a prepared payment, signed with `key`.
  json confirm(const std::string& id, const std::string& payType,
               const std::string& key = kProviderKey) {
    // The signature is the HMAC-SHA256 hex of payType=<type>&paymentId=<id>, payType first, under
    // key. A test passing another key or another payType gets a signature or pairing the service
    // must turn down.
    return post(
        "/providerNotify.ajax",
        {{"paymentId", id},
         {"payType", payType},
         {"sign", foundation::hmacSha256Hex(key, "payType=" + payType + "&paymentId=" + id)}});
  }

  std::size_t recordCount(const std::string& phone) {
    // A missing data field reads as null, whose size is 0.
    return post("/getRechargeInfoListAPP.ajax", {{"userPhone", phone}})["data"].size();
  }

  // Guards now_ and log_, which the test thread and the service's callbacks both use.
  std::mutex mutex_;
  // Only advance() moves it, and restarts keep it.
  TimePoint now_ = TimePoint(std::chrono::seconds(1722477600));  // 2024-08-01 10:00 (UTC+8)
  std::vector<std::string> log_;
  // client_ talks to service_ on the port start() returned; startService replaces both together.
  std::unique_ptr<Service> service_;
  std::unique_ptr<httplib::Client> client_;
};

// Each accepted login answers success 1 with the user's phone; each refusal answers success 0 with
// a non-empty message other than success.
TEST_F(ServiceTest, LogsInByPasswordOrDemoVoiceCode) {
  struct Case {
    const char* name;
    const char* path;
    httplib::Params form;
    bool accepted;
  };
  // The demo code works only for a registered number, and an unregistered number is refused both
  // by password and by code.
  const Case cases[] = {
      {"right password",
       "/userLoginAPP.ajax",
       {{"userPhone", kDemoPhone}, {"userPwd", "demo123"}, {"identifyId", "device"}},
       true},
      {"wrong password",
       "/userLoginAPP.ajax",
       {{"userPhone", kDemoPhone}, {"userPwd", "demo124"}, {"identifyId", "device"}},
       false},
      {"unknown number",
       "/userLoginAPP.ajax",
       {{"userPhone", "13712345678"}, {"userPwd", "demo123"}},
       false},
      {"no password field", "/userLoginAPP.ajax", {{"userPhone", kDemoPhone}}, false},
      {"demo code",
       "/loginBySecurityCodeAPP.ajax",
       {{"userPhone", kDemoPhone}, {"securityCode", "1234"}, {"identifyId", "device"}},
       true},
      {"wrong code",
       "/loginBySecurityCodeAPP.ajax",
       {{"userPhone", kDemoPhone}, {"securityCode", "4321"}},
       false},
      {"code for an unregistered number",
       "/loginBySecurityCodeAPP.ajax",
       {{"userPhone", "13712345678"}, {"securityCode", "1234"}},
       false},
  };
  for (const Case& c : cases) {
    // Labels each failure with its case, since the loop runs one shared set of checks.
    SCOPED_TRACE(c.name);
    json answer = post(c.path, c.form);
    if (c.accepted) {
      EXPECT_EQ(msg(answer), "success");
      EXPECT_EQ(answer["success"], 1);
      EXPECT_EQ(answer["data"]["userPhone"], kDemoPhone);
    } else {
      EXPECT_NE(msg(answer), "success");
      EXPECT_FALSE(msg(answer).empty());
      EXPECT_EQ(answer["success"], 0);
    }
  }
  // A wrong password and an unknown number read the same, so the answer tells no one which
  // numbers are registered.
  EXPECT_EQ(msg(post("/userLoginAPP.ajax", {{"userPhone", kDemoPhone}, {"userPwd", "x"}})),
            msg(post("/userLoginAPP.ajax", {{"userPhone", "13712345678"}, {"userPwd", "x"}})));
}

// In Random mode the service writes the voice code to the log instead of using 1234, and the test
// reads it from there.
TEST_F(ServiceTest, RandomVoiceCodeIsLoggedAndWorksOnce) {
  startService(CodeMode::Random);
  const std::string phone = "13712345678";
  ASSERT_EQ(msg(post("/getSecurityCodeAPP.ajax", {{"userPhone", phone}})), "success");
  std::string code;
  // rfind(prefix, 0) == 0 is a starts-with test; the last matching line sets the code.
  for (const std::string& line : log()) {
    const std::string prefix = "voice code for " + phone + " is ";
    if (line.rfind(prefix, 0) == 0) code = line.substr(prefix.size());
  }
  ASSERT_EQ(code.size(), 4u);
  // Picks a code sure to differ: if the random code happens to be 1234, the wrong one is 4321.
  std::string wrong = code == "1234" ? "4321" : "1234";

  httplib::Params form = {{"userPhone", phone}, {"userPwd", "newpass1"}, {"identifyId", "device"}};
  form.emplace("securityCode", wrong);
  EXPECT_NE(msg(post("/userRegisterAPP.ajax", form)), "success");
  // Params is a multimap, so emplace alone would add a second securityCode beside the wrong one;
  // erasing first leaves only the right code.
  form.erase("securityCode");
  form.emplace("securityCode", code);
  EXPECT_EQ(msg(post("/userRegisterAPP.ajax", form)), "success");

  // Registration set newpass1, so a password login now works.
  EXPECT_EQ(msg(post("/userLoginAPP.ajax", {{"userPhone", phone}, {"userPwd", "newpass1"}})),
            "success");
  // The registration used up the code, so logging in with it again is refused.
  EXPECT_NE(
      msg(post("/loginBySecurityCodeAPP.ajax", {{"userPhone", phone}, {"securityCode", code}})),
      "success")
      << "a code is good for one use";
}

// A charge on the idle AC pile, read at 0, 30 and 60 minutes and then stopped into an unpaid order
// whose bill matches the last reading.
TEST_F(ServiceTest, ChargeGrowsWithTimeAndStopsIntoUnpaidOrder) {
  json start =
      post("/startChargingAPP.ajax", {{"userPhone", kDemoPhone}, {"pileSN", "VELM_AC00001"}});
  ASSERT_EQ(msg(start), "success");
  std::string orderId = start["orderId"];
  std::string token = start["token"];
  // rfind at position 0 checks a prefix: the order id starts with the pile serial.
  EXPECT_EQ(orderId.rfind("VELM_AC00001", 0), 0u) << "order numbers begin with the pile serial";
  EXPECT_FALSE(token.empty());
  EXPECT_EQ(
      post("/getChargingPileBySNAPP.ajax", {{"pileSN", "VELM_AC00001"}})["data"]["pileStatusCN"],
      "充电中");

  // monitorGoon finds the user's running charge from the phone alone and returns the same order,
  // pile and token that the start gave.
  json running = post("/monitorGoonAPP.ajax", {{"userPhone", kDemoPhone}});
  EXPECT_EQ(msg(running), "success");
  EXPECT_EQ(running["orderId"], orderId);
  EXPECT_EQ(running["pileSN"], "VELM_AC00001");
  EXPECT_EQ(running["token"], token);

  // Time moves only through advance(), so the three readings come at exactly 0, 30 and 60 minutes.
  json first = monitor(start)["data"];
  advance(std::chrono::minutes(30));
  json later = monitor(start)["data"];
  advance(std::chrono::minutes(30));
  json latest = monitor(start)["data"];
  EXPECT_EQ(first["usedPower"], "0.00");
  // Worked: 7 kW for 0.5 h is 3.50 kWh, written with two decimals; usedTime is whole minutes as
  // text.
  EXPECT_EQ(later["usedPower"], "3.50") << "a 7 kW AC pile for half an hour";
  EXPECT_EQ(later["usedTime"], "30");
  EXPECT_EQ(latest["usedTime"], "60");
  // Monitor values arrive as strings, so they are parsed before the ordering checks.
  auto number = [](const json& value) { return std::stod(value.get<std::string>()); };
  EXPECT_LT(number(first["consumption"]), number(later["consumption"]));
  EXPECT_LT(number(later["consumption"]), number(latest["consumption"]));
  EXPECT_LT(number(later["usedPower"]), number(latest["usedPower"]));
  EXPECT_EQ(latest["pileType"], "AC");

  EXPECT_NE(msg(stop(start, "not-the-token")), "success");
  EXPECT_EQ(msg(monitor(start)), "success") << "a refused stop leaves the charge running";

  json stopped = stop(start, token);
  ASSERT_EQ(msg(stopped), "success");
  json order = stopped["order"];
  EXPECT_EQ(order["orderId"], orderId);
  // The same strings are compared, so the bill and the last monitor reading agree to the cent.
  EXPECT_EQ(order["totalConsumption"], latest["consumption"])
      << "the bill is what the monitor showed";
  EXPECT_EQ(order["electricityAmount"], latest["usedPower"]);
  EXPECT_EQ(order["chargingPeriod"], "60");
  // Electricity part plus service part equals the total, compared in cents through llround so two
  // parsed doubles need not add up bit for bit; the field names are spelled as the service sends
  // them.
  EXPECT_EQ(std::llround(number(order["electricityConsuption"]) * 100 +
                         number(order["serviceCharge"]) * 100),
            std::llround(number(order["totalConsumption"]) * 100));
  EXPECT_EQ(order["stationName"], "沐橙文三路充电站");

  // The stop leaves exactly this one unpaid order.
  EXPECT_EQ(orderIds(kDemoPhone, "UNPAYED"), std::vector<std::string>{orderId});
  // Once stopped, neither the running-charge lookup nor the monitor finds the charge, and the pile
  // reads idle again.
  EXPECT_NE(msg(post("/monitorGoonAPP.ajax", {{"userPhone", kDemoPhone}})), "success");
  EXPECT_NE(msg(monitor(start)), "success");
  EXPECT_EQ(
      post("/getChargingPileBySNAPP.ajax", {{"pileSN", "VELM_AC00001"}})["data"]["pileStatusCN"],
      "空闲中");
}

// Refused starts each carry the msg code the app branches on, with success 0.
TEST_F(ServiceTest, StartIsRefusedWithTheCodeTheAppReads) {
  struct Case {
    const char* name;
    const char* phone;
    const char* pile;
    const char* msg;
  };
  // Busy, faulty and offline piles all read unavailable, an unknown serial reads fail, and the
  // second user's unpaid sample order blocks them with unpayed.
  const Case cases[] = {
      {"pile busy with another car", kDemoPhone, "VELM_AC00003", "unavailable"},
      {"pile out of order", kDemoPhone, "VELM_AC00005", "unavailable"},
      {"pile off the network", kDemoPhone, "VELM_DC00006", "unavailable"},
      {"pile the service does not know", kDemoPhone, "VELM_AC99999", "fail"},
      {"user with an unpaid order", kSecondPhone, "VELM_DC00002", "unpayed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json answer = post("/startChargingAPP.ajax", {{"userPhone", c.phone}, {"pileSN", c.pile}});
    EXPECT_EQ(msg(answer), c.msg);
    EXPECT_EQ(answer["success"], 0);
  }

  json start =
      post("/startChargingAPP.ajax", {{"userPhone", kDemoPhone}, {"pileSN", "VELM_DC00002"}});
  ASSERT_EQ(msg(start), "success");
  // A user with a running charge is refused a second start with charging.
  EXPECT_EQ(
      msg(post("/startChargingAPP.ajax", {{"userPhone", kDemoPhone}, {"pileSN", "VELM_AC00001"}})),
      "charging")
      << "one charge at a time";
  // The DC pile reports the battery's state of charge, 30 at the start.
  EXPECT_EQ(monitor(start)["data"]["gunCurrentSOC"], "30") << "a DC pile reports the battery";
  // A stop at the same clock time moves no energy: the answer is zero and no unpaid order is left.
  EXPECT_EQ(msg(stop(start, start["token"])), "zero") << "stopped before any energy flowed";
  EXPECT_TRUE(orderIds(kDemoPhone, "UNPAYED").empty());
  EXPECT_EQ(
      msg(post("/startChargingAPP.ajax", {{"userPhone", kDemoPhone}, {"pileSN", "VELM_DC00002"}})),
      "success")
      << "the pile is free again";
}

// The demo user's one-hour charge leaves a positive unpaid order against a 200.0 balance.
TEST_F(ServiceTest, CoinPaymentChecksPayPasswordAndBalance) {
  json order = chargeIntoOrder(std::chrono::hours(1));
  std::string orderId = order["orderId"];
  double total = std::stod(order["totalConsumption"].get<std::string>());
  ASSERT_GT(total, 0);
  ASSERT_DOUBLE_EQ(balance(kDemoPhone), 200.0);

  // The outcome of a coin payment comes back as a status code in the answer.
  auto pay = [&](const std::string& id, const std::string& password) {
    return post("/payByVelmortaBiAPP.ajax", {{"orderId", id}, {"rePassword", password}});
  };
  // A wrong pay password gives status 2 and leaves the balance as it was.
  json wrong = pay(orderId, "135791");
  EXPECT_EQ(wrong["status"], "2");
  EXPECT_DOUBLE_EQ(balance(kDemoPhone), 200.0);

  json paid = pay(orderId, "135790");
  EXPECT_EQ(paid["status"], "1");
  EXPECT_EQ(msg(paid), "success");
  // Compared in cents, so for example a 10.85 total must leave 189.15, which is 18915 on both
  // sides.
  EXPECT_EQ(std::llround(balance(kDemoPhone) * 100), std::llround((200.0 - total) * 100));
  EXPECT_TRUE(orderIds(kDemoPhone, "UNPAYED").empty());
  std::vector<std::string> paidIds = orderIds(kDemoPhone, "PAYED");
  ASSERT_FALSE(paidIds.empty());
  // Paid orders are listed newest first, so the order just paid leads.
  EXPECT_EQ(paidIds.front(), orderId) << "newest first";

  // Paying the same order again gives status 5.
  EXPECT_EQ(pay(orderId, "135790")["status"], "5") << "paid once only";
  // An order id the service does not hold gets neither status 1 nor success.
  json unknown = pay("VELM_AC0000100000000000000", "135790");
  EXPECT_NE(unknown["status"], "1");
  EXPECT_NE(msg(unknown), "success");

  // The second user owes 23.28 yuan from the sample data, holds 5.00 and has no pay password.
  EXPECT_EQ(pay(kSecondUnpaidOrder, "246810")["status"], "3");
  // status 0 means no pay password is set, and 1 means one is.
  EXPECT_EQ(post("/isHavePayPwdAPP.ajax", {{"userPhone", kSecondPhone}})["status"], "0");
  EXPECT_EQ(msg(post("/setRechargePasswordAPP.ajax",
                     {{"userPhone", kSecondPhone}, {"rePassword", "246810"}})),
            "success");
  EXPECT_EQ(post("/isHavePayPwdAPP.ajax", {{"userPhone", kSecondPhone}})["status"], "1");
  // Once a pay password is set, this path no longer replaces it.
  EXPECT_NE(msg(post("/setRechargePasswordAPP.ajax",
                     {{"userPhone", kSecondPhone}, {"rePassword", "111111"}})),
            "success")
      << "a set pay password changes only with the old one or a voice code";
  // The password is right now, but 5.00 does not cover 23.28: status 4, and the balance stays 5.0.
  EXPECT_EQ(pay(kSecondUnpaidOrder, "246810")["status"], "4");
  EXPECT_DOUBLE_EQ(balance(kSecondPhone), 5.0);
}

// The nearby answer is the closest station that has a vacant pile, with only its vacant piles.
TEST_F(ServiceTest, NearbyIsTheNearestStationWithAFreePile) {
  struct Case {
    const char* name;
    const char* latitude;
    const char* longitude;
    const char* station;
    std::vector<std::string> piles;
  };
  // The second case stands at a station whose piles are all offline, so the nearest station with a
  // vacant pile is named instead.
  const Case cases[] = {
      {.name = "next to the first station",
       .latitude = "30.2810",
       .longitude = "120.1295",
       .station = "沐橙文三路充电站",
       .piles = {"VELM_AC00001", "VELM_DC00002"}},
      // Every pile of the civic-centre station is offline: the next one with a free pile counts.
      {.name = "at a station without a free pile",
       .latitude = "30.2453",
       .longitude = "120.2113",
       .station = "奥体中心充电站",
       .piles = {"ZJKC_DC00139", "ZJKC_AC00141", "ZJKC_AC00142"}},
      {.name = "far from every station",
       .latitude = "0",
       .longitude = "0",
       .station = "",
       .piles = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json answer = post("/getStationByLongitudeAndLatitudeNEWAPP.ajax",
                       {{"latitude", c.latitude}, {"longitude", c.longitude}});
    EXPECT_EQ(msg(answer), "success");
    EXPECT_EQ(answer["stationName"], c.station);
    std::vector<std::string> serials;
    // Every pile returned must be vacant and carry the station's name.
    for (const json& pile : answer["alllist"]["dataPileList"]) {
      serials.push_back(pile["pileSN"]);
      EXPECT_EQ(pile["pileStatus"], "VACANT");
      EXPECT_EQ(pile["stationName"], c.station);
    }
    // Far from every station the answer is still success, with an empty name and no piles.
    EXPECT_EQ(serials, c.piles);
  }
}

// The station's piles cover every state, and a charge started on one changes both its state and
// the nearby answer.
TEST_F(ServiceTest, StationPilesShowEveryStateAndFollowACharge) {
  auto states = [&] {
    std::vector<std::string> out;
    json answer = post("/getPileStatusForStationAPP.ajax", {{"stationId", "1"}});
    EXPECT_EQ(msg(answer), "success");
    // Each pile is flattened to "serial type status soc", so the whole station compares as one
    // vector in the service's order.
    for (const json& pile : answer["data"]) {
      out.push_back(pile["pileSN"].get<std::string>() + " " + pile["pileType"].get<std::string>() +
                    " " + pile["pileStatusCN"].get<std::string>() + " " +
                    std::to_string(pile["currentSoc"].get<int>()));
    }
    return out;
  };
  // Of the six piles, only the charging DC pile reports a state of charge (80); the others report
  // 0.
  EXPECT_EQ(states(),
            (std::vector<std::string>{"VELM_AC00001 AC 空闲中 0", "VELM_DC00002 DC 空闲中 0",
                                      "VELM_AC00003 AC 充电中 0", "VELM_DC00004 DC 充电中 80",
                                      "VELM_AC00005 AC 故障中 0", "VELM_DC00006 DC 离网状态 0"}));

  // A charge on the free AC pile takes it off the nearby list and shows it charging.
  json start =
      post("/startChargingAPP.ajax", {{"userPhone", kDemoPhone}, {"pileSN", "VELM_AC00001"}});
  ASSERT_EQ(msg(start), "success");
  // The pile just started now reads charging in first place.
  EXPECT_EQ(states()[0], "VELM_AC00001 AC 充电中 0");
  json nearby = post("/getStationByLongitudeAndLatitudeNEWAPP.ajax",
                     {{"latitude", "30.2810"}, {"longitude", "120.1295"}});
  // From the first station's position, only the DC pile is still offered.
  ASSERT_EQ(nearby["alllist"]["dataPileList"].size(), 1u);
  EXPECT_EQ(nearby["alllist"]["dataPileList"][0]["pileSN"], "VELM_DC00002");

  // An unknown station id is refused.
  EXPECT_NE(msg(post("/getPileStatusForStationAPP.ajax", {{"stationId", "999"}})), "success");
}

// Each listed path, posted with no fields at all, answers with success 0 and a non-empty message
// other than success.
TEST_F(ServiceTest, EveryPathRefusesAnEmptyFormInTheEnvelope) {
  const char* paths[] = {
      "/userLoginAPP.ajax",
      "/loginBySecurityCodeAPP.ajax",
      "/getSecurityCodeAPP.ajax",
      "/userRegisterAPP.ajax",
      "/checkPhoneNoAPP.ajax",
      "/setPasswordForUserAPP.ajax",
      "/updatePasswordAPP.ajax",
      "/updateRechargePasswordAPP.ajax",
      "/getUserLevelNEWAPP.ajax",
      "/getUserInfoByConsumeNEWAPP.ajax",
      "/userSignOutAPP.ajax",
      "/monitorGoonAPP.ajax",
      "/getChargingPileBySNAPP.ajax",
      "/getStationByLongitudeAndLatitudeNEWAPP.ajax",
      "/getPileStatusForStationAPP.ajax",
      "/startChargingAPP.ajax",
      "/monitorChargingStatusAPP.ajax",
      "/stopChargingAPP.ajax",
      "/pay4OrderAPP.ajax",
      "/payByVelmortaBiAPP.ajax",
      "/changeOrderStatusAPP.ajax",
      "/getAllOrderByStatusAPP.ajax",
      "/getBalanceAPP.ajax",
      "/isHavePayPwdAPP.ajax",
      "/setRechargePasswordAPP.ajax",
      "/rechargeForUserAPP.ajax",
      "/getRechargeInfoListAPP.ajax",
      "/providerNotify.ajax",
      "/getStationInfoNEWAPP.ajax",
      "/addCollectionRecordAPP.ajax",
      "/deleteCollectionAPP.ajax",
      "/getMyCollectionsAPP.ajax",
      "/getCommentsByStationAPP.ajax",
      "/addCommentNEWAPP.ajax",
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    json answer = post(path);
    EXPECT_NE(msg(answer), "success");
    EXPECT_FALSE(msg(answer).empty());
    EXPECT_EQ(answer["success"], 0);
  }
  // The two lists that need no input answer in full.
  EXPECT_EQ(post("/getStationsListNEWAPP.ajax")["data"].size(), 30u);
  EXPECT_EQ(msg(post("/getAllnewsForcarAPP.ajax")), "success");
}

// Pages of 10 from a position at the first station: 30 stations fill pages 1 to 3, and page 4 is
// empty.
TEST_F(ServiceTest, StationListPagesOutwardFromThePosition) {
  std::vector<std::int64_t> seen;
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    const json answer = post("/getStationsListNEWAPP.ajax", {{"latitude", "30.2803"},
                                                             {"longitude", "120.1301"},
                                                             {"row", "10"},
                                                             {"page", std::to_string(page)}});
    EXPECT_EQ(msg(answer), "success");
    EXPECT_EQ(answer["data"].size(), page < 4 ? 10u : 0u);
    // STATION_ID converts to int64, so the ids can be sorted and compared.
    for (const json& station : answer["data"]) seen.push_back(station["STATION_ID"]);
  }
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_EQ(seen.front(), 1) << "the station at the position comes first";
  std::vector<std::int64_t> sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  // After sorting, unique returns end only when no two neighbours are equal, that is, when no id
  // was seen twice.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "no station twice";
}

// The station detail carries tariff periods, a comment count and whether the asking user holds the
// station as a favourite.
TEST_F(ServiceTest, StationDetailShowsTariffsCommentCountAndEachUsersFavourite) {
  auto detail = [&](const std::string& station, const std::string& user) {
    return post("/getStationInfoNEWAPP.ajax", {{"stationId", station}, {"userId", user}});
  };
  const json first = detail("1", kDemoPhone);
  ASSERT_EQ(msg(first), "success");
  ASSERT_EQ(first["stationInfo"].size(), 1u);
  EXPECT_EQ(first["stationInfo"][0]["STATION_NAME"], "沐橙文三路充电站");
  // The count in the header equals the number of comments the detail lists.
  EXPECT_EQ(first["stationInfo"][0]["COMMENT_COUNT"], first["commentList"].size());
  EXPECT_FALSE(first["timeList"].empty());
  EXPECT_TRUE(first["timeList"][0].contains("eCharge"));

  struct Case {
    std::string station, user;
    int favourite;
  } before[] = {{"1", kDemoPhone, 1}, {"2", kDemoPhone, 0}, {"1", kSecondPhone, 0}, {"1", "", 0}};
  for (const auto& c : before) {
    SCOPED_TRACE(c.station + " " + c.user);
    EXPECT_EQ(detail(c.station, c.user)["ifConllected"], c.favourite);
  }

  // The second user's favourite is theirs alone, and goes again when removed.
  const httplib::Params second = {{"userId", kSecondPhone}, {"stationId", "1"}};
  EXPECT_EQ(msg(post("/addCollectionRecordAPP.ajax", second)), "success");
  EXPECT_EQ(detail("1", kSecondPhone)["ifConllected"], 1);
  // Removing the demo user's favourite leaves the second user's in place.
  EXPECT_EQ(msg(post("/deleteCollectionAPP.ajax", {{"userId", kDemoPhone}, {"stationId", "1"}})),
            "success");
  EXPECT_EQ(detail("1", kDemoPhone)["ifConllected"], 0);
  EXPECT_EQ(detail("1", kSecondPhone)["ifConllected"], 1);
  EXPECT_EQ(msg(post("/deleteCollectionAPP.ajax", second)), "success");
  EXPECT_EQ(detail("1", kSecondPhone)["ifConllected"], 0);
  // Adding a favourite is refused for this number.
  EXPECT_NE(
      msg(post("/addCollectionRecordAPP.ajax", {{"userId", "13700000000"}, {"stationId", "1"}})),
      "success");
}

// A new comment leads its station's list; bad text or ratings are refused.
TEST_F(ServiceTest, NewCommentLeadsItsStationsCommentsWithItsStars) {
  auto comments = [&](const std::string& limit) {
    return post("/getCommentsByStationAPP.ajax",
                {{"stationId", "1"}, {"start", "0"}, {"limit", limit}, {"level", "TOTAL"}});
  };
  // The existing comments, read with a limit of 100.
  const std::size_t before = comments("100")["data"].size();
  ASSERT_GT(before, 0u);

  auto add = [&](const std::string& content, const std::string& stars) {
    return msg(post("/addCommentNEWAPP.ajax", {{"userId", kSecondPhone},
                                               {"stationId", "1"},
                                               {"commentContent", content},
                                               {"starCount", stars}}));
  };
  struct Case {
    const char* content;
    const char* stars;
    bool taken;
  } cases[] = {
      {"", "4", false},    // an empty comment
      {"好", "0", false},  // no star
      {"好", "6", false},  // more than five
      {"好", "", false},   // no rating at all
      {"   ", "2", true},  // blanks are a text
      {"快 & 好 😀", "4", true},
  };
  // Only an empty text, and a star count that is missing or outside 1 to 5, are refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.content) + "/" + c.stars);
    EXPECT_EQ(add(c.content, c.stars) == "success", c.taken);
  }

  // The newest first, even when the page asks for the count it knew before.
  const json page = comments(std::to_string(before));
  ASSERT_EQ(page["data"].size(), before);
  EXPECT_EQ(page["data"][0]["COMMENT_CONTENT"], "快 & 好 😀");
  EXPECT_EQ(page["data"][0]["STAR_COUNT"], "4");
  // The commenter's phone is masked: the second user's number keeps its first three and last four
  // digits around four stars.
  EXPECT_EQ(page["data"][0]["USER_ID"], "139****0001");
  // The fixture clock's 10:00, shown to the minute.
  EXPECT_EQ(page["data"][0]["COMMIT_TIME"], "2024-08-01 10:00");
  // The blank comment was added before the emoji one, so it comes second.
  EXPECT_EQ(page["data"][1]["COMMENT_CONTENT"], "   ");
  // Two of the six cases were taken, so the full list grows by two, and so does COMMENT_COUNT.
  EXPECT_EQ(comments("100")["data"].size(), before + 2);
  const json detail =
      post("/getStationInfoNEWAPP.ajax", {{"stationId", "1"}, {"userId", kSecondPhone}});
  EXPECT_EQ(detail["stationInfo"][0]["COMMENT_COUNT"], before + 2);
}

// A user's favourites list changes with each add and remove, and only for that user.
TEST_F(ServiceTest, FavouritesListFollowsAddingAndRemoving) {
  auto favourites = [&](const std::string& phone) {
    std::vector<std::int64_t> ids;
    const json answer =
        post("/getMyCollectionsAPP.ajax", {{"userId", phone}, {"start", "0"}, {"limit", "50"}});
    EXPECT_EQ(msg(answer), "success");
    for (const json& station : answer["data"]) {
      // The star rating arrives as a string.
      EXPECT_EQ(station["star"].type(), json::value_t::string);
      ids.push_back(station["stationId"]);
    }
    return ids;
  };
  const std::vector<std::int64_t> demo = favourites(kDemoPhone);
  // Three favourites for the demo user in the sample, none for the second user.
  ASSERT_EQ(demo.size(), 3u);
  EXPECT_TRUE(favourites(kSecondPhone).empty());

  ASSERT_EQ(
      msg(post("/addCollectionRecordAPP.ajax", {{"userId", kSecondPhone}, {"stationId", "5"}})),
      "success");
  EXPECT_EQ(favourites(kSecondPhone), std::vector<std::int64_t>{5});
  // The list's removal sends the id as the list gave it.
  ASSERT_EQ(msg(post("/deleteCollectionAPP.ajax",
                     {{"stationId", std::to_string(demo[1])}, {"userId", kDemoPhone}})),
            "success");
  // The remaining favourites keep their order.
  EXPECT_EQ(favourites(kDemoPhone), (std::vector<std::int64_t>{demo[0], demo[2]}));
  EXPECT_EQ(favourites(kSecondPhone), std::vector<std::int64_t>{5});
  // The favourites list is refused for this number.
  EXPECT_NE(msg(post("/getMyCollectionsAPP.ajax", {{"userId", "13700000000"}})), "success");
}

TEST_F(ServiceTest, GeneratedStationsJoinTheMapsAnswerAndSampleCountsStayCurrent) {
  // Restarts with 500 generated stations after the 30 sample ones: 530 in all.
  startService(CodeMode::Demo, 500);
  // Finds a station by id in an answer, or gives an empty object.
  auto station = [](const json& answer, std::int64_t id) {
    for (const json& s : answer["data"]) {
      if (s["STATION_ID"] == id) return s;
    }
    return json::object();
  };
  const json first = post("/getStationsListNEWAPP.ajax");
  EXPECT_EQ(msg(first), "success");
  EXPECT_EQ(first["success"], 1);
  ASSERT_EQ(first["data"].size(), 530u);
  // Ids continue after the sample ones, so index 529 holds id 530.
  const json& generated = first["data"][529];
  EXPECT_EQ(generated["STATION_ID"], 530);
  std::vector<std::string> sampleKeys, generatedKeys;
  // nlohmann::json keeps object keys in a sorted map, so items() yields sorted keys and the two
  // lists match when both stations have the same key set.
  for (const auto& [key, value] : first["data"][0].items()) sampleKeys.push_back(key);
  for (const auto& [key, value] : generated.items()) generatedKeys.push_back(key);
  EXPECT_EQ(generatedKeys, sampleKeys) << "the service's keys";

  // A charge on a sample station shows in the next answer; the generated stations stay as they
  // were.
  const json before = station(first, 1);
  EXPECT_EQ(
      msg(post("/startChargingAPP.ajax", {{"userPhone", kDemoPhone}, {"pileSN", "VELM_AC00001"}})),
      "success");
  const json second = post("/getStationsListNEWAPP.ajax");
  ASSERT_EQ(second["data"].size(), 530u);
  // The charge moves one pile of station 1 from vacant to charging.
  EXPECT_EQ(station(second, 1)["CHARGING_COUNT"], before["CHARGING_COUNT"].get<int>() + 1);
  EXPECT_EQ(station(second, 1)["VACANT_COUNT"], before["VACANT_COUNT"].get<int>() - 1);
  // Indices 30 to 529 are the generated stations, compared whole and unchanged.
  for (std::size_t i = 30; i < 530; ++i) ASSERT_EQ(second["data"][i], first["data"][i]) << i;

  // The list near a generated station still pages through all of them, nearest first.
  const json page =
      post("/getStationsListNEWAPP.ajax", {{"latitude", generated["LATITUDE"].dump()},
                                           {"longitude", generated["LONGITUDE"].dump()},
                                           {"row", "5"}});
  ASSERT_EQ(page["data"].size(), 5u);
  EXPECT_EQ(page["data"][0]["STATION_ID"], 530);
}

// Order lists carry the fields the order pages show, and a coin payment moves an order from unpaid
// to paid.
TEST_F(ServiceTest, OrderListsCarryWhatTheOrderPagesShowAndAPaymentMovesAnOrder) {
  json unpaid = post("/getAllOrderByStatusAPP.ajax",
                     {{"userPhone", kThirdPhone}, {"orderStatus", "UNPAYED"}})["data"];
  // The third user's two unpaid orders, newest first.
  ASSERT_EQ(unpaid.size(), 2u);
  const json& newest = unpaid[0];
  EXPECT_EQ(newest["orderId"], "VELM_AC0000120240801083000008");
  EXPECT_EQ(newest["stationName"], "沐橙文三路充电站");
  EXPECT_EQ(newest["location"], "杭州市西湖区文三路398号");
  EXPECT_EQ(newest["userPile"], "VELM_AC00001");
  EXPECT_EQ(newest["chargingPeriod"], "50");
  EXPECT_EQ(newest["electricityAmount"], "8.00");
  // Worked: 8.00 kWh at 0.75 is 6.00 for electricity and at 0.80 is 6.40 for service, 12.40 in
  // all.
  EXPECT_EQ(newest["electricityPrice"], "0.75");
  EXPECT_EQ(newest["serviceCharge"], "6.40");
  EXPECT_EQ(newest["electricityConsuption"], "6.00");
  EXPECT_EQ(newest["totalConsumption"], "12.40");
  EXPECT_EQ(newest["createTime"], "2024-08-01 09:20:00");
  // The 45.00 order is the one paid below, since it is the one that leaves the unpaid list.
  EXPECT_EQ(unpaid[1]["totalConsumption"], "45.00");
  EXPECT_EQ(orderIds(kThirdPhone, "PAYED"),
            (std::vector<std::string>{"VELM_AC0010120240705090000006"}));

  json paid = post("/payByVelmortaBiAPP.ajax",
                   {{"orderId", "HZCD_DC0010520240725193000007"}, {"rePassword", "246813"}});
  EXPECT_EQ(paid["status"], "1");
  EXPECT_EQ(orderIds(kThirdPhone, "UNPAYED"),
            (std::vector<std::string>{"VELM_AC0000120240801083000008"}));
  EXPECT_EQ(orderIds(kThirdPhone, "PAYED").size(), 2u);
  // The 45.00 order paid in coins leaves 55.0.
  EXPECT_DOUBLE_EQ(balance(kThirdPhone), 55.0);

  // Recharge records come newest first, each holding type, amount and time.
  json records = post("/getRechargeInfoListAPP.ajax", {{"userPhone", kThirdPhone}})["data"];
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0],
            (json{{"TYPE", "WXPAY"}, {"MONEY", "50.00"}, {"TIME", "2024-07-21 08:45:40"}}));
  EXPECT_EQ(records[1]["TYPE"], "ALIPAY");
}

TEST_F(ServiceTest, FirstPayPasswordMustBeSixDigits) {
  // Five digits, seven, letters, empty and six full-width digits are all refused, and after each
  // one the user still has no pay password.
  for (const char* malformed : {"12345", "1234567", "12ab56", "", "１２３４５６"}) {
    SCOPED_TRACE(malformed);
    json answer = post("/setRechargePasswordAPP.ajax",
                       {{"userPhone", kSecondPhone}, {"rePassword", malformed}});
    EXPECT_NE(msg(answer), "success");
    EXPECT_FALSE(msg(answer).empty());
    EXPECT_EQ(post("/isHavePayPwdAPP.ajax", {{"userPhone", kSecondPhone}})["status"], "0");
  }
}

// A top-up handed to a payment app raises the balance and adds a record only when the provider
// confirms it, once, with its signature; one never confirmed (cancelled, abandoned) moves nothing.
TEST_F(ServiceTest, TopUpMovesMoneyOnlyOnTheProvidersSignedConfirmationAndOnce) {
  // The baseline number of records, so the checks below see that only a confirmation adds one.
  const std::size_t records = recordCount(kDemoPhone);
  auto topUp = [&](const char* payType, const char* amount) {
    json answer =
        post("/rechargeForUserAPP.ajax",
             {{"userPhone", kDemoPhone}, {"payType", payType}, {"velmortaMoney", amount}});
    EXPECT_EQ(msg(answer), "success");
    return answer["data"];
  };
  json weChat = topUp("WXPAY", "10");
  json alipay = topUp("ALIPAY", "20.5");
  // The WeChat amount is in hundredths of a yuan: 10 yuan reads as total_fee 1000; the Alipay
  // string carries 20.5 as 20.50.
  EXPECT_EQ(weChat["package"], "Sign=WXPay&total_fee=1000");
  EXPECT_NE(alipay.get<std::string>().find("total_fee=\"20.50\""), std::string::npos);
  const std::string weChatId = paymentId(weChat);
  ASSERT_FALSE(weChatId.empty());
  ASSERT_FALSE(paymentId(alipay).empty());
  // Each preparation gets its own payment id.
  EXPECT_NE(weChatId, paymentId(alipay));
  EXPECT_DOUBLE_EQ(balance(kDemoPhone), 200.0) << "prepared, not paid";
  EXPECT_EQ(recordCount(kDemoPhone), records);

  struct Refused {
    const char* name;
    std::string id, payType, key;
  };
  // Each of these fails on one point: the signing key, the pay type the payment was prepared for,
  // or a payment id the service never issued.
  const Refused refused[] = {
      {"another key", weChatId, "WXPAY", "not-the-providers-key"},
      {"another way of paying", weChatId, "ALIPAY", kProviderKey},
      {"unknown payment", "CZ00000000000000000000", "WXPAY", kProviderKey},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(msg(confirm(c.id, c.payType, c.key)), "success");
  }
  EXPECT_NE(msg(post("/providerNotify.ajax", {{"paymentId", weChatId}, {"payType", "WXPAY"}})),
            "success")
      << "unsigned";
  EXPECT_DOUBLE_EQ(balance(kDemoPhone), 200.0);

  // The same confirmation twice: both answer success, but the balance is 200 + 10 = 210 and one
  // record is added, each time checked.
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    EXPECT_EQ(msg(confirm(weChatId, "WXPAY")), "success");
    EXPECT_DOUBLE_EQ(balance(kDemoPhone), 210.0);
    ASSERT_EQ(recordCount(kDemoPhone), records + 1);
  }
  json newest = post("/getRechargeInfoListAPP.ajax", {{"userPhone", kDemoPhone}})["data"][0];
  // The record is stamped with the fixture clock, to the second.
  EXPECT_EQ(newest, (json{{"TYPE", "WXPAY"}, {"MONEY", "10.00"}, {"TIME", "2024-08-01 10:00:00"}}));
  // No logged line may contain the provider key.
  for (const std::string& line : log()) {
    EXPECT_EQ(line.find(kProviderKey), std::string::npos) << line;
  }
}

// Preparing an order's payment leaves it unpaid and payable by any way; the first way that pays
// it wins, and a later confirmation of another way is refused and moves nothing.
TEST_F(ServiceTest, OrderIsPaidOnceWhicheverWayComesFirst) {
  const std::string order = kSecondUnpaidOrder;
  auto prepare = [&](const char* payType) {
    json answer = post("/pay4OrderAPP.ajax", {{"orderId", order}, {"payType", payType}});
    EXPECT_EQ(msg(answer), "success");
    return paymentId(answer["data"]);
  };
  // Its id is dropped, so that payment is never confirmed.
  prepare("WXPAY");  // handed to WeChat and cancelled there: never confirmed
  const std::string alipay = prepare("ALIPAY");
  // Prepared after the Alipay one, and confirmed only after the order is paid.
  const std::string late = prepare("WXPAY");
  EXPECT_EQ(orderIds(kSecondPhone, "UNPAYED"), std::vector<std::string>{order})
      << "a prepared payment is no payment";

  EXPECT_EQ(msg(confirm(alipay, "ALIPAY")), "success");
  EXPECT_EQ(orderIds(kSecondPhone, "UNPAYED"), std::vector<std::string>{});
  // Confirming the same payment again still answers success.
  EXPECT_EQ(msg(confirm(alipay, "ALIPAY")), "success") << "the same confirmation again";
  // The later WeChat confirmation is refused with the service's already-paid message.
  EXPECT_EQ(msg(confirm(late, "WXPAY")), "该订单已经被支付");
  // Preparing another payment for a paid order is refused the same way.
  EXPECT_EQ(msg(post("/pay4OrderAPP.ajax", {{"orderId", order}, {"payType", "WXPAY"}})),
            "该订单已经被支付");
  const json paidOrders = post("/getAllOrderByStatusAPP.ajax",
                               {{"userPhone", kSecondPhone}, {"orderStatus", "PAYED"}})["data"];
  // The paid order records the way that paid it.
  for (const json& paid : paidOrders) {
    if (paid["orderId"] == order) {
      EXPECT_EQ(paid["payType"], "ALIPAY");
    }
  }
  // The provider paid the order, so the coin balance is still 5.0.
  EXPECT_DOUBLE_EQ(balance(kSecondPhone), 5.0);

  // Coins first: the WeChat payment prepared before is refused afterwards.
  const std::string unpaid = "HZCD_DC0010520240725193000007";
  json weChat = post("/pay4OrderAPP.ajax", {{"orderId", unpaid}, {"payType", "WXPAY"}});
  ASSERT_EQ(msg(weChat), "success");
  // The third user pays by coins while a WeChat payment for the same order is still open.
  EXPECT_EQ(
      post("/payByVelmortaBiAPP.ajax", {{"orderId", unpaid}, {"rePassword", "246813"}})["status"],
      "1");
  // The open WeChat payment is refused afterwards.
  EXPECT_EQ(msg(confirm(paymentId(weChat["data"]), "WXPAY")), "该订单已经被支付");
  // The coins were taken once: 55.0, as in the order-list test.
  EXPECT_DOUBLE_EQ(balance(kThirdPhone), 55.0);
}

// A stop whose answer is lost has still stopped the charge; the same stop asked again answers
// the same order, while another token is still refused.
TEST_F(ServiceTest, StopRepeatedAfterALostAnswerAnswersTheSameOrder) {
  json start =
      post("/startChargingAPP.ajax", {{"userPhone", kDemoPhone}, {"pileSN", "VELM_AC00001"}});
  ASSERT_EQ(msg(start), "success");
  advance(std::chrono::minutes(20));
  // The service carries out the next stop but sends the app no answer.
  service_->loseNextAnswer("/stopChargingAPP.ajax");
  auto lost =
      client_->Post("/bapp/stopChargingAPP.ajax", httplib::Params{{"token", start["token"]},
                                                                  {"pileSN", start["pileSN"]},
                                                                  {"userPhone", kDemoPhone},
                                                                  {"orderId", start["orderId"]}});
  EXPECT_TRUE(!lost || lost->body.empty()) << "no answer reaches the app";
  EXPECT_EQ(orderIds(kDemoPhone, "UNPAYED"), std::vector<std::string>{start["orderId"]})
      << "the stop was carried out";

  advance(std::chrono::minutes(5));
  // Five minutes later, the app repeats the stop with the same token.
  json again = stop(start, start["token"]);
  ASSERT_EQ(msg(again), "success");
  EXPECT_EQ(again["order"]["orderId"], start["orderId"]);
  // Billed for 20 minutes, not 25: the charge ended at the first stop.
  EXPECT_EQ(again["order"]["chargingPeriod"], "20") << "the charge ended at the first stop";
  // A third identical stop returns the same JSON.
  EXPECT_EQ(stop(start, start["token"]), again);
  // A stop with another token is refused with the service's invalid-order message.
  EXPECT_EQ(msg(stop(start, "not-the-token")), "无效的充电订单");
  EXPECT_EQ(orderIds(kDemoPhone, "UNPAYED").size(), 1u) << "one order";
}

}  // namespace
}  // namespace velmorta::standin
