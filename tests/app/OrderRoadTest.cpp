/*
 * Follows one order from the unpaid list through a coin payment to the paid list on the fixture's
 * service. A user with a 100.00 balance opens "我的订单" from the user centre and taps the pay button
 * in the order's row. The user pays by coins with the pay password, returns to the user centre
 * with the balance lowered, and finds the order among the paid with its details. settleAll lets
 * each pending answer act and then gives overlays a clock second to leave.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "centre/MainViewController.h"
#include "payment/MyOrderViewController.h"
#include "payment/PayFinishViewController.h"
#include "payment/PayViewController.h"
#include "platform/ui/UI.h"
#include "platform/ui/ViewFinder.h"
#include "support/AppHarness.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

// The same order id is looked for on the pay page, in both lists and on the detail page.
constexpr const char* kOrderId = "HZCD_DC0010520240725193000007";

class OrderRoadTest : public StandinRoadFixture {
 protected:
  // Every answer acted on and the overlays gone.
  void settleAll() {
    settle();
    h->advance(1);
  }

  // Opens "我的订单" from the user centre and waits for both lists.
  void openOrders() {
    // The user centre must be on top; its single table's row 2 of section 0 is "我的订单".
    ASSERT_TRUE(h->top<MainViewController>());
    auto rows = h->findAllOf<ui::TableView>();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(h->tapRow(rows[0], 0, 2)) << "我的订单";
    settleAll();
    ASSERT_TRUE(h->top<MyOrderViewController>());
  }
};

TEST_F(OrderRoadTest, PayAnUnpaidOrderByCoinsAndFindItAmongThePaid) {
  ASSERT_NO_FATAL_FAILURE(launchAndLogIn("13700000002", "demo789"));
  settleAll();
  EXPECT_TRUE(h->isShowing("沐橙币：100.00元"));

  // Two unpaid orders, newest first; the older one is paid.
  ASSERT_NO_FATAL_FAILURE(openOrders());
  EXPECT_FALSE(h->isShowing("未发现可支付订单"));
  // Newest first puts this order, the older one, in row 1.
  const int row = rowOf(0, kOrderId);
  ASSERT_EQ(row, 1);
  // Only that row's cell is searched, so exactly one visible "去支付" button must be found.
  auto payButtons = ui::findVisible(
      h->cell(h->findAllOf<ui::TableView>().at(0), 0, row),
      [](const ui::View& v) { return v.kind() == "Button" && ui::shownText(v) == "去支付"; });
  ASSERT_EQ(payButtons.size(), 1u);
  ASSERT_TRUE(h->tap(payButtons[0]));
  settleAll();

  auto pay = h->top<PayViewController>();
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->orderId, kOrderId);
  EXPECT_TRUE(h->isShowing("45.00元"));
  auto ways = h->findAllOf<ui::TableView>();
  ASSERT_EQ(ways.size(), 1u);
  ASSERT_TRUE(h->tapRow(ways[0], 0, 2)) << "沐电币支付";
  h->advance(0.2);
  ASSERT_NO_FATAL_FAILURE(typeOnKeyboard("246813"));
  ASSERT_EQ(h->topAlert() ? h->topAlert()->description() : "",
            "支付结果 | 支付成功 | [确认] tag=103");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settleAll();

  // Back in the user centre with the balance less the order; the order is among the paid.
  ASSERT_TRUE(h->top<MainViewController>());
  // 100.00 less the order's 45.00 leaves 55.00.
  EXPECT_TRUE(h->isShowing("沐橙币：55.00元"));
  ASSERT_NO_FATAL_FAILURE(openOrders());
  // rowOf gives -1 when the id is not in list 0, the unpaid one.
  EXPECT_EQ(rowOf(0, kOrderId), -1) << "no longer unpaid";
  ASSERT_TRUE(h->tapText("已支付"));
  // The paid list is list 1; tapping its row opens the order's detail page.
  const int paidRow = rowOf(1, kOrderId);
  ASSERT_GE(paidRow, 0);
  ASSERT_TRUE(h->tapRow(h->findAllOf<ui::TableView>().at(1), 0, paidRow));
  settleAll();
  ASSERT_TRUE(h->top<PayFinishViewController>());
  for (const char* text : {kOrderId, "西溪湿地东门充电站", "45分钟", "30.00度", "45.00元"}) {
    EXPECT_TRUE(h->isShowing(text)) << text;
  }
}

}  // namespace
}  // namespace velmorta
