#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "Service.h"
#include "account/MainViewController.h"
#include "app/AppDelegate.h"
#include "charging/BeginChargingViewController.h"
#include "charging/ChargMonitorViewController.h"
#include "charging/EndJoinOrderViewController.h"
#include "charging/QRViewController.h"
#include "payment/PayViewController.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/MetadataObject.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace velmorta {
namespace {

// The stand-in service on a free port, whose time is the app's manual clock from 10:00 in the
// service's city, so a charge grows as the test moves the clock.
class ChargeRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::Service::Options options;
    options.dataFolder = STANDIN_SAMPLE_DIR;
    options.clock = [this] {
      std::shared_ptr<const foundation::ManualClock> clock;
      {
        std::lock_guard lock(clockMutex_);
        clock = appClock_;
      }
      const double seconds = clock ? clock->now() : 0;
      return standin::TimePoint(std::chrono::seconds(1722477600)) +
             std::chrono::milliseconds(std::llround(seconds * 1000));
    };
    std::string error;
    service_ = standin::Service::create(std::move(options), error);
    ASSERT_TRUE(service_) << error;
    const int port = service_->start(0);
    ASSERT_GT(port, 0);
    h_ = std::make_unique<AppHarness>("http://127.0.0.1:" + std::to_string(port) + "/bapp");
    std::lock_guard lock(clockMutex_);
    appClock_ = h_->clock();
  }

  void TearDown() override {
    h_.reset();
    if (service_) service_->stop();
  }

  // Runs until every request sent so far has been answered and acted on.
  void settle() {
    h_->settle();
    h_->runPending();
  }
  void tapAndSettle(const std::string& text) {
    ASSERT_TRUE(h_->tapText(text)) << text;
    settle();
  }
  void typeInto(const std::string& placeholder, const std::string& text) {
    ASSERT_TRUE(h_->type(h_->findField(placeholder), text)) << placeholder;
  }
  // Types on the number pad that is up (the coin panel's hidden field has it).
  void typeOnKeyboard(const std::string& digits) {
    ASSERT_TRUE(h_->type(
        std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder()), digits));
    settle();
  }

  // Shared with the service's threads, which may still read it while the harness goes.
  std::mutex clockMutex_;
  std::shared_ptr<const foundation::ManualClock> appClock_;
  std::unique_ptr<standin::Service> service_;
  std::unique_ptr<AppHarness> h_;
};

TEST_F(ChargeRoadTest, ScanChargeStopAndPayByCoinsLowersTheBalance) {
  AppHarness& h = *h_;
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h.launch<AppDelegate>();
  // The map loads its stations under the window overlay first.
  settle();

  // Log in from the user centre, which then shows the balance.
  ASSERT_TRUE(h.tapTab(3));
  settle();
  // The header's invisible button over "未登录" takes the finger.
  auto notLoggedIn = h.findByText("未登录");
  ASSERT_TRUE(notLoggedIn);
  ASSERT_TRUE(h.tapAt(notLoggedIn->convertPointToView(notLoggedIn->bounds().center(), nullptr)));
  settle();
  typeInto("请输入手机号", "13800000000");
  typeInto("请输入密码", "demo123");
  tapAndSettle("登   录");
  h.advance(1);
  settle();
  ASSERT_TRUE(h.top<MainViewController>());
  EXPECT_TRUE(h.isShowing("沐橙币：200.00元"));

  // Scan the idle AC pile and start.
  ASSERT_TRUE(h.tapTab(1));
  settle();
  ASSERT_TRUE(h.top<QRViewController>());
  ASSERT_EQ(sdk::CaptureSession::deliverToRunning(
                {sdk::MetadataObject{sdk::MetadataObjectType::QRCode, "VELM_AC00001"}}),
            1u);
  settle();
  h.advance(1);
  ASSERT_TRUE(h.top<BeginChargingViewController>());
  EXPECT_TRUE(h.isShowing("桩编码：VELM_AC00001"));
  tapAndSettle("开始充电");
  h.advance(1);
  settle();

  // The monitor shows the charge and, 120 s of the clock later, its growth.
  auto monitor = h.top<ChargMonitorViewController>();
  ASSERT_TRUE(monitor);
  EXPECT_EQ(monitor->orderId.rfind("VELM_AC00001", 0), 0u);
  EXPECT_TRUE(h.isShowing("0分"));
  h.advance(120);
  settle();
  EXPECT_TRUE(h.isShowing("2分"));
  // The energy and the amount as the monitor shows them ("%@度", "%@元").
  auto shownIn = [&](const std::string& unit) {
    for (const std::string& text : h.visibleTexts()) {
      if (text.size() > unit.size() && text.ends_with(unit))
        return text.substr(0, text.size() - unit.size());
    }
    return std::string();
  };
  const std::string energy = shownIn("度");
  const std::string money = shownIn("元");
  EXPECT_GT(foundation::number(foundation::Json(money)), 0.0);

  // Stop into the bill, which shows the order as the monitor last saw it.
  tapAndSettle("结束充电");
  ASSERT_TRUE(h.pressAlertButton("确认"));
  settle();
  h.advance(1);
  ASSERT_TRUE(h.top<EndJoinOrderViewController>());
  for (const std::string& text : {monitor->orderId, energy + "度", std::string("2"), money + "元",
                                  std::string("沐橙文三路充电站")}) {
    EXPECT_TRUE(h.isShowing(text)) << text;
  }

  // Pay by coins: a wrong pay password first, then the right one.
  tapAndSettle("去支付");
  h.advance(1);
  ASSERT_TRUE(h.top<PayViewController>());
  EXPECT_TRUE(h.isShowing(money + "元"));
  auto ways = h.findAllOf<ui::TableView>();
  ASSERT_EQ(ways.size(), 1u);
  ASSERT_TRUE(h.tapRow(ways[0], 0, 2)) << "沐电币支付";
  h.advance(0.2);
  typeOnKeyboard("135791");
  ASSERT_EQ(h.topAlert() ? h.topAlert()->description() : "",
            "支付结果 | 密码错误,请重新输入 | [确认]");
  ASSERT_TRUE(h.pressAlertButton("确认"));
  ASSERT_TRUE(std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder())
                  ->deleteBackward());
  typeOnKeyboard("0");
  ASSERT_EQ(h.topAlert() ? h.topAlert()->description() : "",
            "支付结果 | 支付成功 | [确认] tag=103");
  ASSERT_TRUE(h.pressAlertButton("确认"));
  settle();
  h.advance(1);
  settle();

  // Back at the root of the "充电" tab; the user centre shows the balance less the order's total.
  EXPECT_TRUE(h.top<QRViewController>());
  ASSERT_TRUE(h.tapTab(3));
  settle();
  const double left = 200.0 - foundation::number(foundation::Json(money));
  EXPECT_TRUE(h.isShowing("沐橙币：" + foundation::format2f(left) + "元"))
      << "expected a balance of " << left;
}

}  // namespace
}  // namespace velmorta
