#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "centre/MainViewController.h"
#include "charging/BeginChargingViewController.h"
#include "charging/ChargMonitorViewController.h"
#include "charging/EndJoinOrderViewController.h"
#include "charging/QRViewController.h"
#include "payment/PayViewController.h"
#include "platform/foundation/Text.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

using ChargeRoadTest = StandinRoadFixture;

TEST_F(ChargeRoadTest, ScanChargeStopAndPayByCoinsLowersTheBalance) {
  // Log in from the user centre, which then shows the balance.
  ASSERT_NO_FATAL_FAILURE(launchAndLogIn("13800000000", "demo123"));
  EXPECT_TRUE(h->isShowing("沐橙币：200.00元"));

  // Scan the idle AC pile and start.
  ASSERT_NO_FATAL_FAILURE(scanPile("VELM_AC00001"));
  ASSERT_TRUE(h->top<BeginChargingViewController>());
  EXPECT_TRUE(h->isShowing("桩编码：VELM_AC00001"));
  ASSERT_NO_FATAL_FAILURE(tapAndSettle("开始充电"));
  h->advance(1);
  settle();

  // The monitor shows the charge and, 120 s of the clock later, its growth.
  auto monitor = h->top<ChargMonitorViewController>();
  ASSERT_TRUE(monitor);
  EXPECT_EQ(monitor->orderId.rfind("VELM_AC00001", 0), 0u);
  EXPECT_TRUE(h->isShowing("0分"));
  h->advance(120);
  settle();
  EXPECT_TRUE(h->isShowing("2分"));
  // The energy and the amount as the monitor shows them ("%@度", "%@元").
  auto shownIn = [&](const std::string& unit) {
    for (const std::string& text : h->visibleTexts()) {
      if (text.size() > unit.size() && text.ends_with(unit))
        return text.substr(0, text.size() - unit.size());
    }
    return std::string();
  };
  const std::string energy = shownIn("度");
  const std::string money = shownIn("元");
  EXPECT_GT(foundation::number(foundation::Json(money)), 0.0);

  // Stop into the bill, which shows the order as the monitor last saw it.
  ASSERT_NO_FATAL_FAILURE(tapAndSettle("结束充电"));
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settle();
  h->advance(1);
  ASSERT_TRUE(h->top<EndJoinOrderViewController>());
  for (const std::string& text : {monitor->orderId, energy + "度", std::string("2"), money + "元",
                                  std::string("沐橙文三路充电站")}) {
    EXPECT_TRUE(h->isShowing(text)) << text;
  }

  // Pay by coins: a wrong pay password first, then the right one.
  ASSERT_NO_FATAL_FAILURE(tapAndSettle("去支付"));
  h->advance(1);
  ASSERT_TRUE(h->top<PayViewController>());
  EXPECT_TRUE(h->isShowing(money + "元"));
  auto ways = h->findAllOf<ui::TableView>();
  ASSERT_EQ(ways.size(), 1u);
  ASSERT_TRUE(h->tapRow(ways[0], 0, 2)) << "沐电币支付";
  h->advance(0.2);
  ASSERT_NO_FATAL_FAILURE(typeOnKeyboard("135791"));
  ASSERT_EQ(h->topAlert() ? h->topAlert()->description() : "",
            "支付结果 | 密码错误,请重新输入 | [确认]");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  ASSERT_TRUE(std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder())
                  ->deleteBackward());
  ASSERT_NO_FATAL_FAILURE(typeOnKeyboard("0"));
  ASSERT_EQ(h->topAlert() ? h->topAlert()->description() : "",
            "支付结果 | 支付成功 | [确认] tag=103");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settle();
  h->advance(1);
  settle();

  // Back at the root of the "充电" tab; the user centre shows the balance less the order's total.
  EXPECT_TRUE(h->top<QRViewController>());
  ASSERT_TRUE(h->tapTab(3));
  settle();
  const double left = 200.0 - foundation::number(foundation::Json(money));
  EXPECT_TRUE(h->isShowing("沐橙币：" + foundation::format2f(left) + "元"))
      << "expected a balance of " << left;
}

}  // namespace
}  // namespace velmorta
