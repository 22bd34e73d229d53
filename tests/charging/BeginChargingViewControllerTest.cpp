#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/BeginChargingViewController.h"
#include "charging/ChargMonitorViewController.h"
#include "net/MHAsiNetworkHandler.h"
#include "payment/ChongzhiViewController.h"
#include "payment/MyOrderViewController.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/ScriptedServer.h"

namespace velmorta {
namespace {

constexpr const char* kStart = "/startChargingAPP.ajax";
constexpr const char* kPoll = "/monitorChargingStatusAPP.ajax";
constexpr const char* kSerial = "ABCD_DC00007";
constexpr const char* kThreePeriods =
    R"([{"chargePeroid":"a","eCharge":"0.3","sCharge":"0.1"},
        {"chargePeroid":"b","eCharge":"0.6","sCharge":"0.2"},
        {"chargePeroid":"c","eCharge":"0.9","sCharge":"0.3"}])";

class PilePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.start();
    server.answer(kPoll, R"({"msg":"false","success":0})");
    harness = std::make_unique<AppHarness>(server.baseUrl());
  }

  std::shared_ptr<BeginChargingViewController> open(const std::string& serial = kSerial,
                                                    const std::string& periods = "[]") {
    auto page = std::make_shared<BeginChargingViewController>();
    page->pileSN = serial;
    page->pileDY = "380";
    page->pileDL = "32";
    page->transArr = foundation::Json::parse(periods).value();
    nav = harness->hostInNavigation(std::make_shared<ui::ViewController>());
    nav->pushViewController(page, false);
    harness->runPending();
    return page;
  }

  // Waits until every request that showed the window overlay has been answered.
  // Requests share overlays (an order screen opened by a case still asks for its lists), so the
  // overlays alone do not say that every answer has been acted on.
  void settle() {
    harness->runUntil(
        [&] {
          return harness->windowOverlays().empty() &&
                 MHAsiNetworkHandler::sharedInstance()->isIdle();
        },
        5.0, "answers");
  }

  // The labels the page added to the tariff container, row by row.
  static std::vector<std::vector<std::string>> rowTexts(const BeginChargingViewController& page) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    for (const auto& v : page.zifeiView->subviews()) {
      auto label = std::dynamic_pointer_cast<ui::Label>(v);
      if (!label || label == page.shiduanLabel || label == page.cddanjiaLabel ||
          label == page.fuwufeiLabel)
        continue;
      row.push_back(label->text());
      if (row.size() == 3) rows.push_back(std::exchange(row, {}));
    }
    EXPECT_TRUE(row.empty()) << "row labels come in threes";
    return rows;
  }

  static std::shared_ptr<ui::Button> explanationButton(const BeginChargingViewController& page) {
    for (const auto& v : page.zifeiView->subviews())
      if (auto b = std::dynamic_pointer_cast<ui::Button>(v);
          b && b->currentTitle() == "电价时段说明")
        return b;
    return nullptr;
  }

  testsupport::ScriptedServer server;
  std::unique_ptr<AppHarness> harness;
  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(PilePageTest, ShowsSerialPictureAndHintBoxWhileTouched) {
  struct Case {
    const char* serial;
    const char* picture;
  };
  for (const Case& c : {Case{"ABCD_AC00001", "交流"}, Case{"ABCD_ac00001", "直流"},
                        Case{"ABCD_DC00001", "直流"}, Case{"ABC", "直流"}}) {
    SCOPED_TRACE(c.serial);
    auto page = open(c.serial);
    EXPECT_EQ(page->title(), "电桩信息");
    EXPECT_EQ(page->pileNum->text(), std::string("桩编码：") + c.serial);
    EXPECT_EQ(page->pileNum->font(), ui::Font::named("Arial-BoldMT", 17));
    ASSERT_TRUE(page->image->image());
    EXPECT_EQ(page->image->image()->name(), c.picture);
  }

  auto page = open();
  EXPECT_EQ(page->pileBianHao->text(), "接口标准 ：旧国标");
  EXPECT_EQ(page->voltage->text(), "充电电压 ：380");
  EXPECT_EQ(page->electricity->text(), "额定电流 ：32");
  EXPECT_TRUE(page->tishiImg->isHidden());
  page->touchesBegan({}, {});
  EXPECT_FALSE(page->tishiImg->isHidden());
  page->touchesEnded({}, {});
  EXPECT_TRUE(page->tishiImg->isHidden());
  // A whole tap on the page's background ends hidden again.
  harness->tapAt({10, 600});
  EXPECT_TRUE(page->tishiImg->isHidden());

  auto button = harness->findButton("开始充电");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->frame(), (ui::Rect{137.5, page->diView->frame().maxY() + 20, 100, 40}));
}

TEST_F(PilePageTest, TariffRowsAndExplanationButtonOnlyWithPeriods) {
  struct Case {
    const char* name;
    std::string periods;
    std::vector<std::vector<std::string>> rows;
  };
  const std::vector<Case> cases = {
      {"none", "[]", {}},
      {"one",
       R"([{"chargePeroid":"00:00-24:00","eCharge":"1.2","sCharge":"0.6"}])",
       {{"00:00-24:00", "1.2", "0.6"}}},
      {"two with equal prices",
       R"([{"chargePeroid":"a","eCharge":"0.8","sCharge":"0.5"},
           {"chargePeroid":"b","eCharge":"0.8","sCharge":"0.5"}])",
       {{"峰", "", ""}, {"平", "", ""}, {"谷", "0.8", "0.5"}}},
      {"three", kThreePeriods, {{"峰", "0.9", "0.3"}, {"平", "0.6", "0.2"}, {"谷", "0.3", "0.1"}}},
      {"four",
       R"([{"chargePeroid":"a","eCharge":"0.5","sCharge":"0.8"},
           {"chargePeroid":"b","eCharge":"1.0","sCharge":"0.8"},
           {"chargePeroid":"c","eCharge":"0.5","sCharge":"0.8"},
           {"chargePeroid":"d","eCharge":"1.2","sCharge":"0.8"}])",
       {{"峰", "1.2", "0.8"}, {"平", "1.0", "0.8"}, {"谷", "0.5", "0.8"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open(kSerial, c.periods);
    EXPECT_EQ(rowTexts(*page), c.rows);
    EXPECT_EQ(explanationButton(*page) != nullptr, !c.rows.empty());
    EXPECT_EQ(harness->isShowing("暂无资费说明"), c.rows.empty());
  }
}

TEST_F(PilePageTest, TariffRowsSitUnderTheHeaders) {
  struct Case {
    std::string periods;
    std::vector<double> ys;
    double height;
  };
  const std::vector<Case> cases = {
      {R"([{"chargePeroid":"全天","eCharge":"1.2","sCharge":"0.6"}])", {0}, 20},
      {kThreePeriods, {0, 20, 40}, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.periods);
    auto page = open(kSerial, c.periods);
    double top = page->shiduanLabel->frame().maxY() + 10;
    std::vector<ui::Rect> frames;
    for (const auto& v : page->zifeiView->subviews())
      if (auto l = std::dynamic_pointer_cast<ui::Label>(v);
          l && l != page->shiduanLabel && l != page->cddanjiaLabel && l != page->fuwufeiLabel) {
        frames.push_back(l->frame());
        EXPECT_EQ(l->font(), ui::Font::systemFont(12));
        EXPECT_EQ(l->textAlignment(), ui::TextAlignment::Center);
      }
    ASSERT_EQ(frames.size(), 3 * c.ys.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
      EXPECT_EQ(frames[i], (ui::Rect{125.0 * (i % 3), top + c.ys[i / 3], 125, c.height}));
    auto button = explanationButton(*page);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (ui::Rect{275, page->zifeiView->frame().height - 20, 80, 15}));
    EXPECT_EQ(button->currentTitleColor(), ui::Color::orange());
  }
}

TEST_F(PilePageTest, LoggedOutPromptsForLoginAndSendsNothing) {
  for (bool emptyNumber : {false, true}) {
    SCOPED_TRACE(emptyNumber ? "empty number" : "no number");
    if (emptyNumber) LoginState::logIn("");
    open();
    ASSERT_TRUE(harness->tap(harness->findButton("开始充电")));
    auto alert = harness->topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "你还没有登录，请先登录");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "确认"}));
    EXPECT_EQ(alert->tag(), 11);
    EXPECT_TRUE(harness->windowOverlays().empty());
    harness->pressAlertButton("确认");
    EXPECT_TRUE(harness->top<LoginViewController>());
    EXPECT_EQ(server.requestCount(kStart), 0u);
  }
}

TEST_F(PilePageTest, StartAnswers) {
  struct Case {
    const char* name;
    std::string body;
    std::string toast;
    std::string alertMessage;
    std::string alertConfirm;
    int alertTag;
  };
  const std::vector<Case> cases = {
      {"unpaid order", R"({"msg":"unpayed","success":0})", "", "您有未支付订单\n请先去支付", "确认",
       10},
      {"unavailable", R"({"msg":"unavailable","success":0})", "暂时无法充电", "", "", 0},
      {"charging", R"({"msg":"charging","success":0})", "正在充电中", "", "", 0},
      {"fail wins over status", R"({"msg":"fail","status":"2"})", "启动失败", "", "", 0},
      {"status 2", R"({"msg":"false","status":"2"})", "", "此站点充电余额需大于30元,请充值",
       "去充值", 12},
      {"status 3", R"({"msg":"false","status":"3"})", "", "此站点充电余额需大于10元,请充值",
       "去充值", 12},
      {"status 2 as a number", R"({"msg":"false","status":2})", "",
       "此站点充电余额需大于30元,请充值", "去充值", 12},
      {"status 3 as a number, no msg", R"({"status":3})", "", "此站点充电余额需大于10元,请充值",
       "去充值", 12},
      {"other status", R"({"msg":"false","status":"4"})", "", "", "", 0},
      {"no answer", "", "", "", "", 0},
  };
  LoginState::logIn("13800000000");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clear();
    server.answer(kStart, c.body);
    auto page = open();
    server.hold(kStart);
    ASSERT_TRUE(harness->tap(harness->findButton("开始充电")));
    EXPECT_EQ(harness->windowOverlays().size(), 1u) << "the window overlay covers the request";
    server.release(kStart);
    settle();

    ASSERT_EQ(server.requestCount(kStart), 1u);
    auto request = *server.lastRequest(kStart);
    EXPECT_EQ(request.field("userPhone"), "13800000000");
    EXPECT_EQ(request.field("pileSN"), kSerial);
    EXPECT_EQ(harness->topViewController(), page);

    auto toasts = harness->toastTexts(page->view());
    EXPECT_EQ(toasts,
              c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    auto alert = harness->topAlert();
    if (c.alertMessage.empty()) {
      EXPECT_FALSE(alert);
      continue;
    }
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), c.alertMessage);
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", c.alertConfirm}));
    EXPECT_EQ(alert->tag(), c.alertTag);
    harness->pressAlertButton("取消");
    EXPECT_EQ(harness->topViewController(), page);
  }
}

TEST_F(PilePageTest, AlertConfirmOpensItsScreen) {
  struct Case {
    const char* body;  // empty: logged out
    std::function<bool(AppHarness&)> opened;
  };
  const std::vector<Case> cases = {
      {R"({"msg":"unpayed"})", [](AppHarness& h) { return !!h.top<MyOrderViewController>(); }},
      {"", [](AppHarness& h) { return !!h.top<LoginViewController>(); }},
      {R"({"msg":"false","status":"3"})",
       [](AppHarness& h) { return !!h.top<ChongzhiViewController>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string body = c.body;
    LoginState::logIn(body.empty() ? "" : "13800000000");
    server.answer(kStart, body);
    open();
    ASSERT_TRUE(harness->tap(harness->findButton("开始充电")));
    settle();
    ASSERT_TRUE(harness->topAlert());
    harness->pressAlertButton(1);
    EXPECT_TRUE(c.opened(*harness));
    EXPECT_EQ(nav->viewControllers().size(), 3u);
  }
}

TEST_F(PilePageTest, SuccessOpensMonitorWithTheStartedOrder) {
  struct Case {
    const char* body;
    const char* orderId;
    const char* token;
  };
  LoginState::logIn("13800000000");
  for (const Case& c : {Case{R"({"msg":"success","orderId":"ABCD_DC0000720160101","token":"t-1"})",
                             "ABCD_DC0000720160101", "t-1"},
                        Case{R"({"msg":"success"})", "", ""}}) {
    SCOPED_TRACE(c.body);
    server.answer(kStart, c.body);
    open();
    ASSERT_TRUE(harness->tap(harness->findButton("开始充电")));
    settle();
    auto monitor = harness->top<ChargMonitorViewController>();
    ASSERT_TRUE(monitor);
    EXPECT_EQ(monitor->orderId, c.orderId);
    EXPECT_EQ(monitor->token, c.token);
    EXPECT_EQ(monitor->pileSN, kSerial);
    EXPECT_FALSE(harness->topAlert());
  }
}

}  // namespace
}  // namespace velmorta
