/*
 * Drives the charge monitor screen against a fake server inside a hosted two-tab bar, checking its
 * polling, the values it shows, stopping a charge and leaving the screen. SetUp answers the poll
 * with a running charge, logs a phone number in and selects the second tab; open() then pushes a
 * monitor carrying an order id, token and pile serial, and settles so the appearance poll is
 * already answered. The tests read the monitor's labels, picture, timer and scroll view directly
 * through the access class below. polls() settles before counting, so any request the monitor has
 * just sent is included.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "charging/ChargMonitorViewController.h"
#include "charging/EndJoinOrderViewController.h"
#include "platform/foundation/Text.h"
#include "platform/ui/UI.h"
#include "support/ScreenFixture.h"

namespace velmorta {

// What the tests read of the monitor beyond what it shows by text: the value labels with their
// styled units, the pictures shown for AC and DC, the poll timer and the pull-down scroll view.
class ChargMonitorViewControllerTestAccess {
 public:
  using Monitor = ChargMonitorViewController;
  // Energy, amount, voltage, current, time, charge state.
  static std::vector<std::shared_ptr<ui::Label>> values(const Monitor& m) {
    // The order matches Case::texts in ShowsLiveValuesWithSmallUnits; index 5, the charge state,
    // is the one label the tests expect never to be styled.
    return {m.c_dliangText, m.c_jeText, m.c_dyText, m.c_dliuText, m.c_timeText, m.c_SOC};
  }
  static const std::shared_ptr<ui::Label>& timeValue(const Monitor& m) { return m.c_timeText; }
  static const std::shared_ptr<ui::Label>& chargeState(const Monitor& m) { return m.c_SOC; }
  static const std::shared_ptr<ui::ImageView>& car(const Monitor& m) { return m.cheImg; }
  static const std::shared_ptr<ui::ScrollView>& scrollView(const Monitor& m) {
    return m.scrollview;
  }
  // A timer that exists but has been invalidated counts as not polling, as does no timer at all.
  static bool polling(const Monitor& m) { return m.requestTimer && m.requestTimer->isValid(); }
};

namespace {

using Access = ChargMonitorViewControllerTestAccess;

constexpr const char* kPoll = "/monitorChargingStatusAPP.ajax";
constexpr const char* kStop = "/stopChargingAPP.ajax";
// The two order ids differ only in their AC/DC letters; with the same answer, the AC one keeps the
// car picture and hides the charge state.
constexpr const char* kDcOrder = "ABCD_DC0000720160101";
constexpr const char* kAcOrder = "ABCD_AC0000720160101";
// Values come as strings here; the AC case reuses this answer, which says DC, and still shows the
// car, so the kind shown follows the order id.
constexpr const char* kRunning =
    R"({"msg":"success","data":{"usedPower":"12.5","usedTime":"42","consumption":"6.3",
        "gunOutputVoltage":"380","gunoutputCurrent":"15","gunCurrentSOC":"85","pileType":"DC"}})";

// The monitor on the second tab's stack, as the charge tab opens it.
class MonitorTest : public ScreenFixture {
 protected:
  // The poll answer is set before any monitor opens, so the first poll already sees the running
  // values; the logged-in number is what poll and stop requests must carry.
  void SetUp() override {
    server.answer(kPoll, kRunning);
    LoginState::logIn("13800000000");
    firstStack = ui::NavigationController::create(std::make_shared<ui::ViewController>());
    chargeStack = ui::NavigationController::create(std::make_shared<ui::ViewController>());
    tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({firstStack, chargeStack});
    tabs->setSelectedIndex(1);
    h->host(tabs);
  }

  // Settling after the push lets the appearance poll finish, so callers can read the labels at
  // once.
  std::shared_ptr<ChargMonitorViewController> open(const std::string& orderId = kDcOrder) {
    auto monitor = std::make_shared<ChargMonitorViewController>();
    monitor->orderId = orderId;
    monitor->token = "tok-9";
    monitor->pileSN = "ABCD_DC00007";
    chargeStack->pushViewController(monitor, true);
    settle();
    return monitor;
  }

  std::size_t polls() {
    settle();
    return server.requestCount(kPoll);
  }
  // A failed ASSERT inside this void helper only leaves the helper, which is why callers wrap it
  // in ASSERT_NO_FATAL_FAILURE.
  void stopWithAnswer(const testsupport::Answer& answer) {
    server.answer(kStop, answer);
    ASSERT_TRUE(h->tap(h->findButton("结束充电")));
    ASSERT_TRUE(h->pressAlertButton("确认"));
    settle();
  }

  std::shared_ptr<ui::NavigationController> firstStack;
  std::shared_ptr<ui::NavigationController> chargeStack;
  std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(MonitorTest, PollsOnAppearanceAndEvery120SecondsUntilItFirstDisappears) {
  auto monitor = open();
  EXPECT_EQ(monitor->title(), "实时监控");
  ASSERT_EQ(polls(), 1u);
  auto request = *server.lastRequest(kPoll);
  EXPECT_EQ(request.field("orderId"), kDcOrder);
  EXPECT_EQ(request.field("pileSN"), "ABCD_DC00007");
  EXPECT_EQ(request.field("userPhone"), "13800000000");

  // The timer period is 120 seconds: after 119 there is still one poll, and one more second gives
  // the second.
  h->advance(119);
  EXPECT_EQ(polls(), 1u);
  h->advance(1);
  EXPECT_EQ(polls(), 2u);

  // Switching away and back polls once on appearance, but the timer stays stopped after the first
  // disappearance: 240 more seconds still leave the count at 3.
  tabs->setSelectedIndex(0);
  tabs->setSelectedIndex(1);
  EXPECT_EQ(polls(), 3u) << "one poll on showing again";
  h->advance(240);
  EXPECT_EQ(polls(), 3u) << "the timer is not started again";
  EXPECT_FALSE(Access::polling(*monitor));
}

TEST_F(MonitorTest, PullDownPollsAndEndsRefreshingAtOnce) {
  auto monitor = open();
  ASSERT_EQ(polls(), 1u);
  // Holding the answer shows that the header stops refreshing before any answer arrives; releasing
  // it then brings the count to 2.
  server.hold(kPoll);
  ASSERT_TRUE(h->pullDown(Access::scrollView(*monitor)));
  auto header = ui::RefreshHeader::of(*Access::scrollView(*monitor));
  ASSERT_TRUE(header);
  EXPECT_FALSE(header->isRefreshing()) << "does not wait for the answer";
  server.release(kPoll);
  EXPECT_EQ(polls(), 2u);
  ASSERT_TRUE(h->pullDown(Access::scrollView(*monitor)));
  EXPECT_EQ(polls(), 3u);
}

TEST_F(MonitorTest, ShowsLiveValuesWithSmallUnits) {
  struct Case {
    const char* name;
    const char* orderId;
    std::string answer;
    std::vector<std::string> texts;  // energy, amount, voltage, current, time, charge state
    bool styled;
    bool socShown;
    bool carShown;
  };
  // Unset bools in these designated initializers are false, so, for example, the DC cases hide the
  // car picture.
  const std::vector<Case> cases = {
      {.name = "running DC charge",
       .orderId = kDcOrder,
       .answer = kRunning,
       .texts = {"12.5度", "6.3元", "380伏", "15安", "42分", "85%"},
       .styled = true,
       .socShown = true},
      {.name = "numbers as numbers",
       .orderId = kDcOrder,
       .answer = R"({"msg":"success","data":{"usedPower":12.5,"usedTime":42,"consumption":6.3,
           "gunOutputVoltage":380,"gunoutputCurrent":15,"gunCurrentSOC":85}})",
       .texts = {"12.5度", "6.3元", "380伏", "15安", "42分", "85%"},
       .styled = true,
       .socShown = true},
      {.name = "AC charge keeps the car",
       .orderId = kAcOrder,
       .answer = kRunning,
       .texts = {"12.5度", "6.3元", "380伏", "15安", "42分", "85%"},
       .styled = true,
       .carShown = true},
      {.name = "not started yet",
       .orderId = kDcOrder,
       .answer = R"({"msg":"success","data":{"usedPower":"","usedTime":"","consumption":"7"}})",
       .texts = {"0度", "0元", "0伏", "0安", "0分", "0%"},
       .socShown = true},
      {.name = "short order id counts as DC",
       .orderId = "ABC",
       .answer = kRunning,
       .texts = {"12.5度", "6.3元", "380伏", "15安", "42分", "85%"},
       .styled = true,
       .socShown = true},
      {.name = "other msg changes nothing",
       .orderId = kDcOrder,
       .answer = R"({"msg":"false","data":{"usedTime":"5"}})",
       .texts = {"", "", "", "", "", ""},
       .socShown = true,
       .carShown = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer(kPoll, c.answer);
    auto monitor = open(c.orderId);
    const auto labels = Access::values(*monitor);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(labels[i]->text(), c.texts[i]);
      const auto& styled = labels[i]->attributedText();
      // Label 5 and every label of an unstyled case must have no attributed text.
      if (i == 5 || !c.styled) {
        EXPECT_FALSE(styled.has_value());
        continue;
      }
      EXPECT_EQ(labels[i]->font(), ui::Font::systemFont(20));
      ASSERT_TRUE(styled.has_value());
      // The unit is the last UTF-16 unit: "12.5度" has 5 units, so the small 13-point run is {4, 1}
      // while the rest stays at 20 points.
      std::size_t unitAt = foundation::utf16Length(c.texts[i]) - 1;
      ASSERT_EQ(styled->runs().size(), 1u);
      EXPECT_EQ(styled->runs()[0].range, (ui::TextRange{unitAt, 1}));
      EXPECT_EQ(styled->runs()[0].font, ui::Font::systemFont(13));
    }
    EXPECT_EQ(Access::chargeState(*monitor)->isHidden(), !c.socShown);
    EXPECT_EQ(Access::car(*monitor)->isHidden(), !c.carShown);
    // Popping to the root and running pending work leaves a clean stack for the next case's
    // monitor.
    chargeStack->popToRootViewControllerAnimated(false);
    h->runPending();
  }
}

// A 500 HTML answer to the timed poll shows a toast and keeps the last good time, "42分".
TEST_F(MonitorTest, FailedPollShowsToastAndKeepsValues) {
  auto monitor = open();
  ASSERT_EQ(Access::timeValue(*monitor)->text(), "42分");
  server.answer(kPoll, "oops", 500, "text/html");
  h->advance(120);
  settle();
  EXPECT_EQ(h->toastTexts(monitor->view()), std::vector<std::string>{"数据请求失败"});
  EXPECT_EQ(Access::timeValue(*monitor)->text(), "42分");
}

// Cancelling the confirmation sends nothing; confirming sends one stop request built from the
// token, serial and order id given in open() and the number logged in at SetUp.
TEST_F(MonitorTest, StopAsksFirstAndSendsTheCharge) {
  auto monitor = open();
  server.answer(kStop, R"({"msg":"fail"})");
  ASSERT_TRUE(h->tap(h->findButton("结束充电")));
  auto alert = h->topAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "是否停止充电");
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "确认"}));
  EXPECT_EQ(alert->tag(), 1000);
  h->pressAlertButton("取消");
  settle();
  EXPECT_EQ(server.requestCount(kStop), 0u);

  ASSERT_TRUE(h->tap(h->findButton("结束充电")));
  h->pressAlertButton("确认");
  settle();
  ASSERT_EQ(server.requestCount(kStop), 1u);
  auto request = *server.lastRequest(kStop);
  EXPECT_EQ(request.field("token"), "tok-9");
  EXPECT_EQ(request.field("pileSN"), "ABCD_DC00007");
  EXPECT_EQ(request.field("userPhone"), "13800000000");
  EXPECT_EQ(request.field("orderId"), kDcOrder);
}

// Only a stop answer carrying an order opens the bill page with that order's fields; "zero" and a
// failed request show a one-button alert over the monitor, and any other answer shows nothing.
// Every case that gets an answer stops the timer; only the failed request keeps it running.
TEST_F(MonitorTest, StopAnswers) {
  struct Case {
    const char* name;
    testsupport::Answer answer;
    bool bill;
    std::string alert;
    bool timerRuns;
  };
  const std::vector<Case> cases = {
      {.name = "order made",
       .answer = {200, R"({"msg":"success","order":{"orderId":"O-1","totalConsumption":"6.3"}})"},
       .bill = true},
      {.name = "nothing charged",
       .answer = {200, R"({"msg":"zero"})"},
       .alert = "未产生充电费用，无订单生成"},
      {.name = "other answer", .answer = {200, R"({"msg":"fail"})"}},
      {.name = "empty answer", .answer = {200, ""}},
      {.name = "request failed", .answer = {500, "{}"}, .alert = "结束充电失败", .timerRuns = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto monitor = open();
    // Counting before the stop means the 120-second advance adds exactly one poll when the timer
    // still runs, and none otherwise.
    std::size_t before = polls();
    ASSERT_NO_FATAL_FAILURE(stopWithAnswer(c.answer));

    auto bill = h->top<EndJoinOrderViewController>();
    EXPECT_EQ(bill != nullptr, c.bill);
    if (bill) {
      EXPECT_EQ(foundation::text(bill->dic["orderId"]), "O-1");
      EXPECT_EQ(foundation::text(bill->dic["totalConsumption"]), "6.3");
    } else {
      EXPECT_EQ(h->topViewController(), monitor);
    }
    auto alert = h->topAlert();
    EXPECT_EQ(alert ? alert->message() : "", c.alert);
    if (alert) {
      EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确认"});
    }

    EXPECT_EQ(Access::polling(*monitor), c.timerRuns);
    h->advance(120);
    EXPECT_EQ(polls(), before + (c.timerRuns ? 1 : 0));

    // The alert is dismissed and tab 1 reselected, since the next case's open() pushes onto the
    // charge tab's stack.
    if (alert) h->pressAlertButton("确认");
    chargeStack->popToRootViewControllerAnimated(false);
    tabs->setSelectedIndex(1);
    h->runPending();
  }
}

// Both the custom 13×25 back button and confirming the no-order alert (tag 1111) select the first
// tab, pop the charge stack to its root and stop polling; each pass reselects tab 1 first because
// the previous pass left tab 0 selected.
TEST_F(MonitorTest, NoOrderAlertAndBackReturnToFirstTabRoot) {
  for (bool viaBack : {false, true}) {
    SCOPED_TRACE(viaBack ? "back button" : "no-order alert");
    tabs->setSelectedIndex(1);
    auto monitor = open();
    if (viaBack) {
      auto back = monitor->navigationItem().leftBarButtonItem();
      ASSERT_TRUE(back);
      auto button = std::dynamic_pointer_cast<ui::Button>(back->customView());
      ASSERT_TRUE(button);
      EXPECT_EQ(button->frame().size(), (ui::Size{13, 25}));
      ASSERT_TRUE(button->currentBackgroundImage());
      EXPECT_EQ(button->currentBackgroundImage()->name(), "返回图标");
      ASSERT_TRUE(h->tapBack());
    } else {
      ASSERT_NO_FATAL_FAILURE(stopWithAnswer({200, R"({"msg":"zero"})"}));
      EXPECT_EQ(h->topAlert()->tag(), 1111);
      h->pressAlertButton("确认");
    }
    h->runPending();
    EXPECT_EQ(h->selectedTab(), 0);
    EXPECT_EQ(chargeStack->viewControllers().size(), 1u);
    EXPECT_FALSE(Access::polling(*monitor));
  }
}

}  // namespace
}  // namespace velmorta
