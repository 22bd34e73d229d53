/*
 * Drives `PileLookup::send` directly for each of the four pages it serves, scan, typed number,
 * nearby and grid, and checks what follows the server's answer. The outcome is one of: a pushed
 * `BeginChargingViewController`, a 提示 alert with a page-specific tag, a logged failure line, or
 * nothing. `LookupScreen` stands in as the second tab's root and forwards alert presses to
 * `PileLookup::loginPromptAnswered`, so the prompt tests reach the same handling as the pages.
 * Each table case clears the server and the log and restarts the app, then sets the login state.
 * It holds the answer to see whether the window overlay appeared, then releases it and inspects
 * the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/BeginChargingViewController.h"
#include "charging/PileLookup.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UI.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

using Page = PileLookup::Page;

// Stands for any of the four pages: it holds a record and answers the prompt as they do.
class LookupScreen : public ui::ViewController, public ui::AlertViewDelegate {
 public:
  explicit LookupScreen(Page page) : page(page) {}
  // Passes the screen's page kind along, so the prompt's handling follows the page the lookup was
  // sent for.
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override {
    PileLookup::loginPromptAnswered(page, *this, alertView, buttonIndex);
  }
  Page page;
  // Shared with `send`; the nearby and grid cases fill it from the tapped item first.
  std::shared_ptr<ScanModel> record = std::make_shared<ScanModel>();
};

// Its `pileSN` differs from the serial that is sent, so a case can tell whether the pushed serial
// came from the answer or from elsewhere. The three `list` entries become three periods.
constexpr const char* kKnown = R"({"msg":"success","success":1,
    "data":{"stationId":12,"stationName":"东站","pileSN":"SRV_AC00001","pileName":"1号桩",
            "pileTypeCN":"交流","voltageMax":220,"voltageMin":180,"pileStatusCN":"空闲中",
            "manufacturer":"星星","electricCurrentMax":32},
    "list":[{"chargePeroid":"峰","eCharge":1.2,"sCharge":0.8},
            {"chargePeroid":"平","eCharge":0.9,"sCharge":0.8},
            {"chargePeroid":"谷","eCharge":0.4,"sCharge":0.8}]})";
// Accepted, but with no `data` or `list` at all.
constexpr const char* kKnownBare = R"({"msg":"success","success":1})";
// Accepted, but `data` is a string and `list` an object; the pushed page still gets an empty array
// of periods.
constexpr const char* kKnownOddShapes = R"({"msg":"success","data":"pile","list":{"a":1}})";
constexpr const char* kUnknown = R"({"msg":"false","success":0})";
constexpr const char* kBusy = R"({"msg":"busy","success":0})";
// A null body makes `lookUp` script a 500.
constexpr const char* kFails = nullptr;  // HTTP 500

// The grid item or nearby item that was tapped.
foundation::Json tappedItem(bool idle) {
  // Stations and voltages are strings here; the idle flag only switches the state between 空闲中 and
  // 充电中.
  return *foundation::Json::parse(std::string(R"({"pileSN":"GRID_DC00007","pileName":"7号桩",
      "pileTypeCN":"直流","stationId":"5","stationName":"西站","voltageMax":"750",
      "electricCurrentMax":"125","pileStatusCN":")") +
                                  (idle ? "空闲中" : "充电中") + "\"}");
}

enum class Login { Missing, Empty, In };

// `Missing` writes nothing to the phone key; `Empty` stores an empty phone.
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

class PileLookupTest : public ScreenFixture {
 protected:
  void SetUp() override {
    // Every log line is captured so the failure text each page writes can be checked. The previous
    // sink is restored in TearDown.
    previousSink = foundation::Log::setSink(
        [this](foundation::LogLevel, const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override { foundation::Log::setSink(previousSink); }

  // A case of a table: a fresh app, the server's scripts and the log forgotten.
  void startOver() {
    server.clear();
    logLines.clear();
    restartApp();
  }

  // A tab frame whose second tab holds the screen, as the charge tab does.
  std::shared_ptr<LookupScreen> hostScreen(Page page) {
    auto screen = std::make_shared<LookupScreen>(page);
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers(
        {ui::NavigationController::create(std::make_shared<ui::ViewController>()),
         ui::NavigationController::create(screen)});
    tabs->setSelectedIndex(1);
    h->host(tabs);
    return screen;
  }

  // Sends the lookup with the answer held, notes whether the window overlay showed, then lets
  // the answer go and waits for its completion.
  bool lookUp(const std::shared_ptr<LookupScreen>& screen, const std::string& serial,
              const char* body) {
    if (body) {
      server.answer(PileLookup::kPath, body);
    } else {
      // Stands for a failed request: an accepted body, but with HTTP 500.
      server.answer(PileLookup::kPath, R"({"msg":"success"})", 500);
    }
    // Holding keeps the request waiting, so the overlay can be read while it is in flight.
    server.hold(PileLookup::kPath);
    PileLookup::send(screen->page, serial, screen, screen->record);
    h->runUntil([&] { return server.waitingCount(PileLookup::kPath) == 1; }, 5.0, "the lookup");
    // Read before release, because the overlay is expected only while waiting.
    bool overlay = !h->windowOverlays().empty();
    server.release(PileLookup::kPath);
    // Lets the completion run, including any push or alert.
    settle();
    return overlay;
  }

  foundation::Log::Sink previousSink;
  std::vector<std::string> logLines;
};

TEST_F(PileLookupTest, FollowUpOfEachPageByAnswerAndLoginState) {
  struct Case {
    const char* name;
    Page page;
    const char* answer;
    Login login = Login::In;
    bool idleItem = false;  // the tapped item of the nearby page and the grid
    Expected pushed = {};   // default: nothing is pushed
    const char* alert = nullptr;
    int alertTag = 0;
    bool overlay = true;
    const char* failureLog = nullptr;
  };
  // Scan pushes the serial that was read, typed number pushes the same serial without a station
  // name, and nearby pushes the answer's serial. Grid pushes the tapped item's serial whenever
  // that item is idle, whatever the answer or login. Only scan never shows the overlay. Prompt
  // tags are 1 for scan and nearby and 10 for typed number; an unknown scan is tagged 2.
  const Case cases[] = {
      // The scan page: no overlay; the code that was read is the pile page's serial.
      {.name = "scan known",
       .page = Page::Scan,
       .answer = kKnown,
       .pushed = {.pileSN = "ABCD_AC00001",
                  .stationName = "东站",
                  .pileNumStr = "1号桩",
                  .pileDY = "220",
                  .periods = 3,
                  .hidesTabBar = true},
       .overlay = false},
      {.name = "scan logged out",
       .page = Page::Scan,
       .answer = kKnown,
       .login = Login::Missing,
       .alert = "您尚未登录,请先登录",
       .alertTag = 1,
       .overlay = false},
      {.name = "scan empty phone",
       .page = Page::Scan,
       .answer = kKnown,
       .login = Login::Empty,
       .alert = "您尚未登录,请先登录",
       .alertTag = 1,
       .overlay = false},
      {.name = "scan unknown",
       .page = Page::Scan,
       .answer = kUnknown,
       .alert = "无法识别",
       .alertTag = 2,
       .overlay = false},
      {.name = "scan other msg", .page = Page::Scan, .answer = kBusy, .overlay = false},
      {.name = "scan failure",
       .page = Page::Scan,
       .answer = kFails,
       .overlay = false,
       .failureLog = "数据请求失败"},
      {.name = "scan without data",
       .page = Page::Scan,
       .answer = kKnownBare,
       .pushed = {.pileSN = "ABCD_AC00001", .hidesTabBar = true},
       .overlay = false},
      // The typed-number page: overlay; no station name; its own page already hides the bar.
      {.name = "typed known",
       .page = Page::TypedNumber,
       .answer = kKnown,
       .pushed = {.pileSN = "ABCD_AC00001", .pileNumStr = "1号桩", .pileDY = "220", .periods = 3}},
      {.name = "typed empty phone",
       .page = Page::TypedNumber,
       .answer = kKnown,
       .login = Login::Empty,
       .alert = "您尚未登录,请先登录",
       .alertTag = 10},
      {.name = "typed unknown",
       .page = Page::TypedNumber,
       .answer = kUnknown,
       .alert = "此终端号无法识别"},
      {.name = "typed other msg",
       .page = Page::TypedNumber,
       .answer = kBusy,
       .login = Login::Missing},
      {.name = "typed failure",
       .page = Page::TypedNumber,
       .answer = kFails,
       .failureLog = "请求数据失败"},
      {.name = "typed odd shapes",
       .page = Page::TypedNumber,
       .answer = kKnownOddShapes,
       .pushed = {.pileSN = "ABCD_AC00001"}},
      // The nearby page: the record is refilled from the answer, serial included.
      {.name = "nearby known",
       .page = Page::Nearby,
       .answer = kKnown,
       .idleItem = true,
       .pushed = {.pileSN = "SRV_AC00001",
                  .stationName = "东站",
                  .pileNumStr = "1号桩",
                  .pileDY = "220",
                  .periods = 3,
                  .hidesTabBar = true}},
      {.name = "nearby logged out",
       .page = Page::Nearby,
       .answer = kKnown,
       .login = Login::Missing,
       .idleItem = true,
       .alert = "您尚未登录,请先登录",
       .alertTag = 1},
      {.name = "nearby unknown", .page = Page::Nearby, .answer = kUnknown, .idleItem = true},
      {.name = "nearby failure",
       .page = Page::Nearby,
       .answer = kFails,
       .idleItem = true,
       .failureLog = "数据解析失败"},
      // The grid: the tapped item decides, whatever the answer and the login state.
      {.name = "grid unknown idle",
       .page = Page::Grid,
       .answer = kUnknown,
       .login = Login::Missing,
       .idleItem = true,
       .pushed = {.pileSN = "GRID_DC00007",
                  .stationName = "西站",
                  .pileNumStr = "7号桩",
                  .pileDY = "750"}},
      {.name = "grid known idle",
       .page = Page::Grid,
       .answer = kKnown,
       .login = Login::Missing,
       .idleItem = true,
       .pushed = {.pileSN = "GRID_DC00007",
                  .stationName = "西站",
                  .pileNumStr = "7号桩",
                  .pileDY = "750",
                  .periods = 3}},
      {.name = "grid known charging", .page = Page::Grid, .answer = kKnown},
      {.name = "grid failure idle",
       .page = Page::Grid,
       .answer = kFails,
       .idleItem = true,
       .failureLog = "获取数据失败"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    setLogin(c.login);
    auto screen = hostScreen(c.page);
    std::string serial = "ABCD_AC00001";
    // These two pages send the serial the record took from the tapped item, GRID_DC00007.
    if (c.page == Page::Nearby || c.page == Page::Grid) {
      screen->record->getScanDic(tappedItem(c.idleItem));
      serial = screen->record->pileId;
    }

    EXPECT_EQ(lookUp(screen, serial, c.answer), c.overlay);
    // Exactly one request per case, carrying that serial.
    ASSERT_EQ(server.requestCount(PileLookup::kPath), 1u);
    EXPECT_EQ(server.requests(PileLookup::kPath)[0].field("pileSN"), serial);

    auto pilePage = h->top<BeginChargingViewController>();
    if (c.pushed.pileSN) {
      ASSERT_TRUE(pilePage) << h->dump();
      EXPECT_EQ(pilePage->pileSN, *c.pushed.pileSN);
      EXPECT_EQ(pilePage->stationName, c.pushed.stationName);
      EXPECT_EQ(pilePage->pileNumStr, c.pushed.pileNumStr);
      EXPECT_EQ(pilePage->pileDY, c.pushed.pileDY);
      EXPECT_EQ(pilePage->transArr.size(), c.pushed.periods);
      // Even with no periods, the field must still hold an array.
      EXPECT_TRUE(pilePage->transArr.isArray());
      EXPECT_EQ(pilePage->hidesBottomBarWhenPushed(), c.pushed.hidesTabBar);
    } else {
      EXPECT_EQ(h->topViewController(), screen);
    }

    if (c.alert) {
      ASSERT_EQ(h->alerts().size(), 1u);
      EXPECT_EQ(h->topAlert()->title(), "提示");
      EXPECT_EQ(h->topAlert()->message(), c.alert);
      EXPECT_EQ(h->topAlert()->tag(), c.alertTag);
    } else {
      EXPECT_TRUE(h->alerts().empty());
    }
    if (c.failureLog) {
      // Each page writes its own failure text as the last log line.
      EXPECT_EQ(logLines.back(), c.failureLog);
    }
  }
}

// "是" opens login on the screen's own stack, and only the scan page's login hides the tab bar. "否"
// on the scan page switches to the first tab, while the other pages stay where they are.
TEST_F(PileLookupTest, AnsweringTheLoginPrompt) {
  struct Case {
    const char* name;
    Page page;
    const char* button;
    bool opensLogin = false;
    bool loginHidesTabBar = false;
    int selectedTab = 1;
  };
  const Case cases[] = {
      {.name = "scan 是",
       .page = Page::Scan,
       .button = "是",
       .opensLogin = true,
       .loginHidesTabBar = true},
      {.name = "scan 否 goes to the first tab",
       .page = Page::Scan,
       .button = "否",
       .selectedTab = 0},
      {.name = "typed 是", .page = Page::TypedNumber, .button = "是", .opensLogin = true},
      {.name = "typed 否", .page = Page::TypedNumber, .button = "否"},
      // The nearby page was pushed with the tab bar hidden; its login screen sets nothing itself.
      {.name = "nearby 是", .page = Page::Nearby, .button = "是", .opensLogin = true},
      {.name = "nearby 否", .page = Page::Nearby, .button = "否"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    auto screen = hostScreen(c.page);
    // The record is filled for every page, but the lookup sends a fixed serial; no login is set,
    // and the press below needs the prompt to be showing.
    screen->record->getScanDic(tappedItem(true));
    lookUp(screen, "ABCD_AC00001", kKnown);
    ASSERT_TRUE(h->pressAlertButton(c.button));

    EXPECT_TRUE(h->alerts().empty());
    EXPECT_EQ(h->selectedTab(), c.selectedTab);
    auto login = std::dynamic_pointer_cast<LoginViewController>(
        screen->navigationController()->topViewController());
    EXPECT_EQ(login != nullptr, c.opensLogin);
    if (login) {
      EXPECT_EQ(login->hidesBottomBarWhenPushed(), c.loginHidesTabBar);
    }
    // Logging in later does not resume the lookup.
    h->advance(1.0);
    EXPECT_EQ(server.requestCount(PileLookup::kPath), 1u);
    EXPECT_FALSE(h->top<BeginChargingViewController>());
  }
}

// The screen waits for its answer even after leaving its stack, and then opens nothing.
TEST_F(PileLookupTest, AnswerForAScreenThatLeftItsStackOpensNothing) {
  setLogin(Login::In);
  auto nav = h->hostInNavigation(std::make_shared<ui::ViewController>());
  auto screen = std::make_shared<LookupScreen>(Page::TypedNumber);
  nav->pushViewController(screen, false);
  server.answer(PileLookup::kPath, kKnown);
  server.hold(PileLookup::kPath);
  PileLookup::send(Page::TypedNumber, "ABCD_AC00001", screen, screen->record);
  // The answer is held until after the screen is popped and the test's own reference is dropped.
  h->runUntil([&] { return server.waitingCount(PileLookup::kPath) == 1; });
  nav->popViewControllerAnimated(false);
  screen.reset();
  h->advance(0.1);
  server.release(PileLookup::kPath);
  settle();
  // Extra time for anything the late answer might schedule; the stack must keep only its root and
  // show no alert.
  h->advance(0.6);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(h->alerts().empty());
}

}  // namespace
}  // namespace velmorta
