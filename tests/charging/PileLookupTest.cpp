#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/BeginChargingViewController.h"
#include "charging/PileLookup.h"
#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/ScriptedServer.h"

namespace velmorta {
namespace {

using Page = PileLookup::Page;

// Stands for any of the four pages: it holds a record and answers the prompt as they do.
class LookupScreen : public ui::ViewController, public ui::AlertViewDelegate {
 public:
  explicit LookupScreen(Page page) : page(page) {}
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override {
    PileLookup::loginPromptAnswered(page, *this, alertView, buttonIndex);
  }
  Page page;
  std::shared_ptr<ScanModel> record = std::make_shared<ScanModel>();
};

constexpr const char* kKnown = R"({"msg":"success","success":1,
    "data":{"stationId":12,"stationName":"东站","pileSN":"SRV_AC00001","pileName":"1号桩",
            "pileTypeCN":"交流","voltageMax":220,"voltageMin":180,"pileStatusCN":"空闲中",
            "manufacturer":"星星","electricCurrentMax":32},
    "list":[{"chargePeroid":"峰","eCharge":1.2,"sCharge":0.8},
            {"chargePeroid":"平","eCharge":0.9,"sCharge":0.8},
            {"chargePeroid":"谷","eCharge":0.4,"sCharge":0.8}]})";
constexpr const char* kKnownBare = R"({"msg":"success","success":1})";
constexpr const char* kKnownOddShapes = R"({"msg":"success","data":"pile","list":{"a":1}})";
constexpr const char* kUnknown = R"({"msg":"false","success":0})";
constexpr const char* kBusy = R"({"msg":"busy","success":0})";
constexpr const char* kFails = nullptr;  // HTTP 500

// The grid item or nearby item that was tapped.
foundation::Json tappedItem(bool idle) {
  return *foundation::Json::parse(std::string(R"({"pileSN":"GRID_DC00007","pileName":"7号桩",
      "pileTypeCN":"直流","stationId":"5","stationName":"西站","voltageMax":"750",
      "electricCurrentMax":"125","pileStatusCN":")") +
                                  (idle ? "空闲中" : "充电中") + "\"}");
}

enum class Login { Missing, Empty, In };

void setLogin(Login login) {
  auto& defaults = foundation::UserDefaults::standard();
  if (login == Login::Empty) defaults.setString(LoginState::kUserPhoneKey, "");
  if (login == Login::In) defaults.setString(LoginState::kUserPhoneKey, "13800000000");
}

struct Expected {
  // The pushed pile page; nothing: the page stays.
  std::optional<std::string> pileSN;
  std::string stationName;
  std::string pileNumStr;
  std::string pileDY;
  std::size_t periods = 0;
  bool hidesTabBar = false;
};

class PileLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.start();
    previousSink = foundation::Log::setSink(
        [this](foundation::LogLevel, const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    foundation::Log::setSink(previousSink);
    MHAsiNetworkHandler::sharedInstance()->reset();
  }

  // A tab frame whose second tab holds the screen, as the charge tab does.
  std::shared_ptr<LookupScreen> hostScreen(AppHarness& h, Page page) {
    auto screen = std::make_shared<LookupScreen>(page);
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers(
        {ui::NavigationController::create(std::make_shared<ui::ViewController>()),
         ui::NavigationController::create(screen)});
    tabs->setSelectedIndex(1);
    h.host(tabs);
    return screen;
  }

  // Sends the lookup with the answer held, notes whether the window overlay showed, then lets
  // the answer go and waits for the completion's log line.
  bool lookUp(AppHarness& h, const std::shared_ptr<LookupScreen>& screen, const std::string& serial,
              const char* body) {
    if (body) {
      server.answer(PileLookup::kPath, body);
    } else {
      server.answer(PileLookup::kPath, R"({"msg":"success"})", 500);
    }
    server.hold(PileLookup::kPath);
    std::size_t linesBefore = logLines.size();
    PileLookup::send(screen->page, serial, screen, screen->record);
    h.runUntil([&] { return server.waitingCount(PileLookup::kPath) == 1; }, 5.0, "the lookup");
    bool overlay = !h.windowOverlays().empty();
    server.release(PileLookup::kPath);
    h.runUntil([&] { return logLines.size() > linesBefore; }, 5.0, "the answer");
    return overlay;
  }

  testsupport::ScriptedServer server;
  foundation::Log::Sink previousSink;
  std::vector<std::string> logLines;
};

TEST_F(PileLookupTest, FollowUpOfEachPageByAnswerAndLoginState) {
  struct Case {
    const char* name;
    Page page;
    const char* answer;
    Login login;
    bool idleItem;  // the tapped item of the nearby page and the grid
    Expected pushed;
    const char* alert;  // nullptr: none
    int alertTag;
    bool overlay;
    const char* failureLog;
  };
  const Expected none{};
  const Case cases[] = {
      // The scan page: no overlay; the code that was read is the pile page's serial.
      {"scan known",
       Page::Scan,
       kKnown,
       Login::In,
       false,
       {"ABCD_AC00001", "东站", "1号桩", "220", 3, true},
       nullptr,
       0,
       false,
       nullptr},
      {"scan logged out", Page::Scan, kKnown, Login::Missing, false, none, "您尚未登录,请先登录", 1,
       false, nullptr},
      {"scan empty phone", Page::Scan, kKnown, Login::Empty, false, none, "您尚未登录,请先登录", 1,
       false, nullptr},
      {"scan unknown", Page::Scan, kUnknown, Login::In, false, none, "无法识别", 2, false, nullptr},
      {"scan other msg", Page::Scan, kBusy, Login::In, false, none, nullptr, 0, false, nullptr},
      {"scan failure", Page::Scan, kFails, Login::In, false, none, nullptr, 0, false,
       "数据请求失败"},
      {"scan without data",
       Page::Scan,
       kKnownBare,
       Login::In,
       false,
       {"ABCD_AC00001", "", "", "", 0, true},
       nullptr,
       0,
       false,
       nullptr},
      // The typed-number page: overlay; no station name; its own page already hides the bar.
      {"typed known",
       Page::TypedNumber,
       kKnown,
       Login::In,
       false,
       {"ABCD_AC00001", "", "1号桩", "220", 3, false},
       nullptr,
       0,
       true,
       nullptr},
      {"typed empty phone", Page::TypedNumber, kKnown, Login::Empty, false, none,
       "您尚未登录,请先登录", 10, true, nullptr},
      {"typed unknown", Page::TypedNumber, kUnknown, Login::In, false, none, "此终端号无法识别", 0,
       true, nullptr},
      {"typed other msg", Page::TypedNumber, kBusy, Login::Missing, false, none, nullptr, 0, true,
       nullptr},
      {"typed failure", Page::TypedNumber, kFails, Login::In, false, none, nullptr, 0, true,
       "请求数据失败"},
      {"typed odd shapes",
       Page::TypedNumber,
       kKnownOddShapes,
       Login::In,
       false,
       {"ABCD_AC00001", "", "", "", 0, false},
       nullptr,
       0,
       true,
       nullptr},
      // The nearby page: the record is refilled from the answer, serial included.
      {"nearby known",
       Page::Nearby,
       kKnown,
       Login::In,
       true,
       {"SRV_AC00001", "东站", "1号桩", "220", 3, true},
       nullptr,
       0,
       true,
       nullptr},
      {"nearby logged out", Page::Nearby, kKnown, Login::Missing, true, none, "您尚未登录,请先登录",
       1, true, nullptr},
      {"nearby unknown", Page::Nearby, kUnknown, Login::In, true, none, nullptr, 0, true, nullptr},
      {"nearby failure", Page::Nearby, kFails, Login::In, true, none, nullptr, 0, true,
       "数据解析失败"},
      // The grid: the tapped item decides, whatever the answer and the login state.
      {"grid unknown idle",
       Page::Grid,
       kUnknown,
       Login::Missing,
       true,
       {"GRID_DC00007", "西站", "7号桩", "750", 0, false},
       nullptr,
       0,
       true,
       nullptr},
      {"grid known idle",
       Page::Grid,
       kKnown,
       Login::Missing,
       true,
       {"GRID_DC00007", "西站", "7号桩", "750", 3, false},
       nullptr,
       0,
       true,
       nullptr},
      {"grid known charging", Page::Grid, kKnown, Login::In, false, none, nullptr, 0, true,
       nullptr},
      {"grid failure idle", Page::Grid, kFails, Login::In, true, none, nullptr, 0, true,
       "获取数据失败"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clear();
    logLines.clear();
    AppHarness h(server.baseUrl());
    setLogin(c.login);
    auto screen = hostScreen(h, c.page);
    std::string serial = "ABCD_AC00001";
    if (c.page == Page::Nearby || c.page == Page::Grid) {
      screen->record->getScanDic(tappedItem(c.idleItem));
      serial = screen->record->pileId;
    }

    EXPECT_EQ(lookUp(h, screen, serial, c.answer), c.overlay);
    ASSERT_EQ(server.requestCount(PileLookup::kPath), 1u);
    EXPECT_EQ(server.requests(PileLookup::kPath)[0].field("pileSN"), serial);

    auto pilePage = h.top<BeginChargingViewController>();
    if (c.pushed.pileSN) {
      ASSERT_TRUE(pilePage) << h.dump();
      EXPECT_EQ(pilePage->pileSN, *c.pushed.pileSN);
      EXPECT_EQ(pilePage->stationName, c.pushed.stationName);
      EXPECT_EQ(pilePage->pileNumStr, c.pushed.pileNumStr);
      EXPECT_EQ(pilePage->pileDY, c.pushed.pileDY);
      EXPECT_EQ(pilePage->transArr.size(), c.pushed.periods);
      EXPECT_TRUE(pilePage->transArr.isArray());
      EXPECT_EQ(pilePage->hidesBottomBarWhenPushed(), c.pushed.hidesTabBar);
    } else {
      EXPECT_EQ(h.topViewController(), screen);
    }

    if (c.alert) {
      ASSERT_EQ(h.alerts().size(), 1u);
      EXPECT_EQ(h.topAlert()->title(), "提示");
      EXPECT_EQ(h.topAlert()->message(), c.alert);
      EXPECT_EQ(h.topAlert()->tag(), c.alertTag);
    } else {
      EXPECT_TRUE(h.alerts().empty());
    }
    if (c.failureLog) {
      EXPECT_EQ(logLines.back(), c.failureLog);
    }
  }
}

TEST_F(PileLookupTest, AnsweringTheLoginPrompt) {
  struct Case {
    const char* name;
    Page page;
    const char* button;
    bool opensLogin;
    bool loginHidesTabBar;
    int selectedTab;
  };
  const Case cases[] = {
      {"scan 是", Page::Scan, "是", true, true, 1},
      {"scan 否 goes to the first tab", Page::Scan, "否", false, false, 0},
      {"typed 是", Page::TypedNumber, "是", true, false, 1},
      {"typed 否", Page::TypedNumber, "否", false, false, 1},
      // The nearby page was pushed with the tab bar hidden; its login screen sets nothing itself.
      {"nearby 是", Page::Nearby, "是", true, false, 1},
      {"nearby 否", Page::Nearby, "否", false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clear();
    AppHarness h(server.baseUrl());
    auto screen = hostScreen(h, c.page);
    screen->record->getScanDic(tappedItem(true));
    lookUp(h, screen, "ABCD_AC00001", kKnown);
    ASSERT_TRUE(h.pressAlertButton(c.button));

    EXPECT_TRUE(h.alerts().empty());
    EXPECT_EQ(h.selectedTab(), c.selectedTab);
    auto login = std::dynamic_pointer_cast<LoginViewController>(
        screen->navigationController()->topViewController());
    EXPECT_EQ(login != nullptr, c.opensLogin);
    if (login) {
      EXPECT_EQ(login->hidesBottomBarWhenPushed(), c.loginHidesTabBar);
    }
    // Logging in later does not resume the lookup.
    h.advance(1.0);
    EXPECT_EQ(server.requestCount(PileLookup::kPath), 1u);
    EXPECT_FALSE(h.top<BeginChargingViewController>());
  }
}

// The screen waits for its answer even after leaving its stack, and then opens nothing.
TEST_F(PileLookupTest, AnswerForAScreenThatLeftItsStackOpensNothing) {
  AppHarness h(server.baseUrl());
  setLogin(Login::In);
  auto nav = h.hostInNavigation(std::make_shared<ui::ViewController>());
  auto screen = std::make_shared<LookupScreen>(Page::TypedNumber);
  nav->pushViewController(screen, false);
  server.answer(PileLookup::kPath, kKnown);
  server.hold(PileLookup::kPath);
  PileLookup::send(Page::TypedNumber, "ABCD_AC00001", screen, screen->record);
  h.runUntil([&] { return server.waitingCount(PileLookup::kPath) == 1; });
  nav->popViewControllerAnimated(false);
  screen.reset();
  h.advance(0.1);
  server.release(PileLookup::kPath);
  h.runUntil([&] { return h.windowOverlays().empty(); }, 5.0, "the answer");
  h.advance(0.6);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(h.alerts().empty());
}

}  // namespace
}  // namespace velmorta
