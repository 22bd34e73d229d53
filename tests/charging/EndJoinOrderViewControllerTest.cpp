/*
 * Checks the bill page shown after a charge stops; the page takes its order as Json in `dic`, and
 * the fixture logs a phone in before each test. Texts are checked through `shown`, which counts
 * exact matches among the visible texts. The tests then drive the page's three controls. The pay
 * button opens the pay page with fields copied from the order. The right bar square posts a status
 * change without any visible result. The left button switches to the first tab and pops the charge
 * stack to its root.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/LoginState.h"
#include "charging/EndJoinOrderViewController.h"
#include "payment/PayViewController.h"
#include "platform/foundation/Json.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

// Path of the status-change request that the right bar square sends.
constexpr const char* kStatusChange = "/changeOrderStatusAPP.ajax";
constexpr const char* kOrderId = "VELM_AC0000120240801100000001";

// An order as the stop answer carries it, without the key `without`.
foundation::Json order(const std::string& without = "") {
  // The members of a complete stop answer; `totalConsumption` and `userStation` feed the pay page.
  std::vector<foundation::Json::Member> members = {
      {"orderId", kOrderId},         {"stationName", "沐橙文三路充电站"},
      {"location", "文三路90号"},    {"pileName", "1号交流桩"},
      {"chargingPeriod", "60"},      {"electricityAmount", "7.00"},
      {"serviceCharge", "5.60"},     {"electricityConsuption", "5.25"},
      {"totalConsumption", "10.85"}, {"userStation", "1"},
  };
  // Drops every member whose key equals `without`, so order("orderId") is the full order lacking
  // its id.
  std::erase_if(members, [&](const auto& member) { return member.first == without; });
  return foundation::Json::object(std::move(members));
}

class BillTest : public ScreenFixture {
 protected:
  // Runs before each test; the status-change test expects this phone as `userPhone`.
  BillTest() { LoginState::logIn("13800000000"); }

  std::shared_ptr<EndJoinOrderViewController> open(const foundation::Json& dic) {
    auto bill = std::make_shared<EndJoinOrderViewController>();
    // `dic` is set before the page is shown, so the page is built from this order.
    bill->dic = dic;
    showPushed(bill);
    return bill;
  }

  // Counts exact matches only, so "0元" does not match "10.85元".
  long shown(const std::string& text) const {
    auto texts = h->visibleTexts();
    return std::count(texts.begin(), texts.end(), text);
  }
};

// Energy gets 度, money gets 元, and the period shows bare. The final "0元" is the coupon line, which
// the order never fills.
TEST_F(BillTest, ShowsTheOrderAsReceivedWithUnits) {
  auto bill = open(order());
  EXPECT_EQ(bill->title(), "订单");
  for (const char* text : {kOrderId, "沐橙文三路充电站", "文三路90号", "1号交流桩", "60", "7.00度",
                           "5.60元", "5.25元", "10.85元", "0元"}) {
    EXPECT_EQ(shown(text), 1) << text;
  }
}

// With a fee present, only the coupon shows "0元". When the fee is empty or missing, the fee line
// shows "0元" too, giving two. A numeric fee of 1.5 shows "1.5元", and a `coupon` key in the order
// does not change the coupon line.
TEST_F(BillTest, ServiceFeeWithoutValueShowsZeroAndTheCouponAlwaysZero) {
  struct Case {
    const char* name;
    foundation::Json order;
    const char* serviceLine;
    long zeroLines;  // service fee and coupon both "0元" when the fee has no value
  };
  const Case cases[] = {
      {.name = "fee", .order = order(), .serviceLine = "5.60元", .zeroLines = 1},
      {.name = "empty fee",
       .order = order().with("serviceCharge", ""),
       .serviceLine = "0元",
       .zeroLines = 2},
      {.name = "no fee", .order = order("serviceCharge"), .serviceLine = "0元", .zeroLines = 2},
      {.name = "numeric fee",
       .order = order().with("serviceCharge", 1.5),
       .serviceLine = "1.5元",
       .zeroLines = 1},
      {.name = "coupon in the order",
       .order = order().with("coupon", "3.00"),
       .serviceLine = "5.60元",
       .zeroLines = 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.order);
    EXPECT_GE(shown(c.serviceLine), 1);
    EXPECT_EQ(shown("0元"), c.zeroLines);
  }
}

TEST_F(BillTest, PayButtonOpensThePayPageForThisOrder) {
  struct Case {
    const char* name;
    foundation::Json order;
    const char* orderId;
    const char* amount;
  };
  const Case cases[] = {
      {.name = "whole order", .order = order(), .orderId = kOrderId, .amount = "10.85元"},
      // A damaged order still opens its page; the server refuses what it cannot pay.
      {.name = "no order id", .order = order("orderId"), .orderId = "", .amount = "10.85元"},
      {.name = "empty order", .order = foundation::Json::object(), .orderId = "", .amount = "元"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.order);
    ASSERT_TRUE(h->tapText("去支付"));
    // Lets the push that the tap queued run before the top page is read.
    h->runPending();
    auto pay = h->top<PayViewController>();
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->orderId, c.orderId);
    // The pay page gets the order's total and station as text, read from the same keys the page
    // reads.
    EXPECT_EQ(pay->moneyStr, foundation::text(c.order["totalConsumption"]));
    EXPECT_EQ(pay->stationId, foundation::text(c.order["userStation"]));
    EXPECT_TRUE(h->isShowing(c.amount));
  }
}

TEST_F(BillTest, RightBarSquareSendsTheStatusChangeAndShowsNothing) {
  struct Case {
    const char* name;
    foundation::Json order;
    std::string answer;
    int status;
  };
  // The answer, whether accepted, refused or a 500, makes no visible difference; each case expects
  // the same outcome.
  const Case cases[] = {
      {.name = "accepted", .order = order(), .answer = R"({"msg":"success"})", .status = 200},
      {.name = "refused", .order = order(), .answer = R"({"msg":"订单不存在"})", .status = 200},
      {.name = "failed", .order = order(), .answer = "", .status = 500},
      {.name = "no order id",
       .order = order("orderId"),
       .answer = R"({"msg":"fail"})",
       .status = 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clear();
    server.answer(kStatusChange, c.answer, c.status);
    auto bill = open(c.order);
    auto nav = bill->navigationController();
    auto right = nav->navigationBar()->rightView();
    ASSERT_TRUE(right);
    // A 40×40 button with no title.
    EXPECT_EQ(right->frame().size(), (ui::Size{40, 40}));
    EXPECT_TRUE(ui::shownText(*right).empty()) << "the button shows no title";

    // Beside the square the bar does nothing.
    const auto square = right->convertRectToView(right->bounds(), nullptr);
    // A tap 20 points left of the square, at its height, must send nothing.
    h->tapAt({square.x - 20, square.center().y});
    settle();
    EXPECT_EQ(server.requestCount(kStatusChange), 0u);

    ASSERT_TRUE(h->tap(right));
    settle();
    auto request = server.lastRequest(kStatusChange);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("userPhone"), "13800000000");
    EXPECT_EQ(request->field("orderId"), foundation::text(c.order["orderId"]));
    // The field is sent even when the order has no id.
    EXPECT_TRUE(request->hasField("orderId"));
    // The pay type is fixed, whatever the order holds.
    EXPECT_EQ(request->field("payType"), "WXPAY");
    // No alert follows any of the answers, and the bill stays on top.
    EXPECT_EQ(topAlertText(), "");
    EXPECT_EQ(h->topViewController(), bill);
  }
}

// Builds two tabs with the charge tab selected and one page between its root and the bill, so the
// pop to root is visible.
TEST_F(BillTest, LeftButtonShowsTheFirstTabWithTheStackAtItsRoot) {
  auto firstStack = ui::NavigationController::create(std::make_shared<ui::ViewController>());
  auto chargeRoot = std::make_shared<ui::ViewController>();
  auto chargeStack = ui::NavigationController::create(chargeRoot);
  auto tabs = std::make_shared<ui::TabBarController>();
  tabs->setViewControllers({firstStack, chargeStack});
  tabs->setSelectedIndex(1);
  h->host(tabs);
  chargeStack->pushViewController(std::make_shared<ui::ViewController>(), false);
  auto bill = std::make_shared<EndJoinOrderViewController>();
  bill->dic = order();
  chargeStack->pushViewController(bill, false);
  h->runPending();

  auto left = chargeStack->navigationBar()->leftView();
  ASSERT_TRUE(left);
  // The back control is a 13×25 view.
  EXPECT_EQ(left->frame().size(), (ui::Size{13, 25}));
  ASSERT_TRUE(h->tapBack());
  // Gives the tab switch and the pop time to finish.
  h->advance(1);
  EXPECT_EQ(h->selectedTab(), 0);
  EXPECT_EQ(chargeStack->viewControllers(),
            (std::vector<std::shared_ptr<ui::ViewController>>{chargeRoot}));
  // Going back sends no request at all.
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace velmorta
