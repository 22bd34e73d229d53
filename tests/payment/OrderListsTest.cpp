/*
 * Tests the order screen, which shows unpaid and paid orders on two pages of a paging scroll view,
 * each page with its own table and switched by two buttons. The fixture logs a user in and stubs
 * the orders endpoint so each reply depends on the request's orderStatus field. It then pushes the
 * screen over a root and waits until the loading overlays have gone. Helpers find the two tables
 * in subview order, the paging scroll view, and which buttons are selected. answerLists must run
 * before open, because the screen asks for both lists while it is being built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShownTexts.h"
#include "account/LoginState.h"
#include "payment/MyOrderViewController.h"
#include "payment/PayFinishViewController.h"
#include "payment/PayViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

// Both lists come from this one path; the orderStatus field of each request chooses between them.
constexpr const char* kOrdersPath = "/getAllOrderByStatusAPP.ajax";
constexpr const char* kPhone = "13800000000";

// An order as the server lists it; `n` makes its values its own.
foundation::Json order(int n) {
  // i is the decimal text of n, so every order gets its own string values. For n = 2,
  // totalConsumption is "3" + "2" + ".25" = "32.25", and the paid-row test expects that value.
  const std::string i = std::to_string(n);
  return foundation::Json::object({
      {"orderId", "VELM_AC0000" + i + "20240801100000001"},
      {"stationName", "站" + i},
      {"location", "路" + i + "号"},
      {"pileName", "桩" + i},
      {"userPile", "VELM_AC0000" + i},
      {"startTime", "2024-08-01 10:0" + i + ":00"},
      {"endTime", "2024-08-01 11:0" + i + ":00"},
      {"createTime", "2024-08-01 11:1" + i + ":00"},
      {"chargingPeriod", 60 + n},
      {"electricityAmount", "1" + i + ".5"},
      {"electricityPrice", 1.2},
      {"serviceCharge", "0.8" + i},
      {"electricityConsuption", "2" + i + ".00"},
      {"totalConsumption", "3" + i + ".25"},
      {"userStation", n},
  });
}

// Wraps the orders in an envelope with msg "success". A reply whose msg is "fail" shows no rows,
// as the refused case in the empty-list test proves.
foundation::Json answer(std::vector<foundation::Json> orders) {
  return foundation::Json::object(
      {{"msg", "success"}, {"success", 1}, {"data", foundation::Json::array(std::move(orders))}});
}

// The order screen pushed over a root screen, as the user centre opens it, with the two lists
// answered by status.
class OrderListsTest : public ScreenFixture {
 protected:
  // Logging in comes first so that every request carries the phone, which the first test checks as
  // userPhone.
  OrderListsTest() { LoginState::logIn(kPhone); }

  void answerLists(const foundation::Json& unpaid, const foundation::Json& paid) {
    // The lambda captures both replies by value, so they outlive this call. A request whose
    // orderStatus is anything other than "PAYED", including one that has no such field, gets the
    // unpaid reply.
    server.answerWith(kOrdersPath, [unpaid, paid](const testsupport::Request& request) {
      testsupport::Answer reply;
      reply.body = (request.field("orderStatus") == "PAYED" ? paid : unpaid).dump();
      return reply;
    });
  }

  // The screen and its navigation controller are kept in fixture fields, which list(), pages() and
  // the nav assertions read. A later call replaces both; some tests open twice.
  std::shared_ptr<MyOrderViewController> open() {
    screen = std::make_shared<MyOrderViewController>();
    nav = showPushed(screen);
    settle();
    h->advance(1);  // the overlays go
    return screen;
  }

  // The unpaid page's table, then the paid page's.
  std::shared_ptr<ui::TableView> list(int page) const {
    // Gathers every visible TableView under each direct subview, in subview order, so index 0 is
    // the unpaid page. If page is past the end, the helper returns null, which is why callers
    // assert before using the result.
    std::vector<std::shared_ptr<ui::TableView>> tables;
    for (const auto& sub : screen->view()->subviews()) {
      for (const auto& table :
           ui::findVisible(sub, [](const ui::View& v) { return v.kind() == "TableView"; })) {
        tables.push_back(std::static_pointer_cast<ui::TableView>(table));
      }
    }
    return page < static_cast<int>(tables.size()) ? tables[page] : nullptr;
  }

  std::shared_ptr<ui::ScrollView> pages() const {
    for (const auto& sub : screen->view()->subviews()) {
      auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(sub);
      // Takes the first direct subview that is a scroll view with paging turned on. If there is
      // none, the helper returns null.
      if (scroll && scroll->isPagingEnabled()) return scroll;
    }
    return nullptr;
  }

  // Which of "未支付" and "已支付" is selected: "", "未支付", "已支付" or both.
  std::string selectedButtons() const {
    std::string selected;
    // Appends titles in a fixed order. If both buttons are selected the result is "未支付已支付"; if
    // neither is, the result is the empty string.
    for (const char* title : {"未支付", "已支付"}) {
      auto button = h->findButton(title);
      if (button && button->isSelected()) selected += title;
    }
    return selected;
  }

  std::shared_ptr<MyOrderViewController> screen;
  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(OrderListsTest, BothListsAreAskedForOnceWhileTheScreenIsBuilt) {
  answerLists(answer({order(1)}), answer({order(2), order(3)}));
  open();
  EXPECT_EQ(screen->title(), "我的订单");
  ASSERT_EQ(server.requestCount(kOrdersPath), 2u);
  std::vector<std::string> statuses;
  for (const auto& request : server.requests(kOrdersPath)) {
    EXPECT_EQ(request.field("userPhone"), kPhone);
    statuses.push_back(request.field("orderStatus"));
  }
  // Sorting lets the check pass whichever list the screen asks for first.
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, (std::vector<std::string>{"PAYED", "UNPAYED"}));
  // The unpaid page is the one selected when the screen first appears.
  EXPECT_EQ(selectedButtons(), "未支付");
  ASSERT_TRUE(list(0) && list(1));
  EXPECT_EQ(list(0)->numberOfRowsInSection(0), 1);
  EXPECT_EQ(list(1)->numberOfRowsInSection(0), 2);

  // Coming back from a detail asks for nothing again.
  ASSERT_TRUE(h->tapText("已支付"));
  // Row 0 of the paid page belongs to order(2); tapping it pushes that order's detail page.
  ASSERT_TRUE(h->tapRow(list(1), 0, 0));
  h->advance(1);
  ASSERT_TRUE(h->top<PayFinishViewController>());
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  settle();
  EXPECT_EQ(h->topViewController(), screen);
  // Still two requests after coming back, so the lists are loaded only while the screen is built,
  // not each time it reappears.
  EXPECT_EQ(server.requestCount(kOrdersPath), 2u);
}

// Overrides chargingPeriod to 95 so that the row must show "95分钟". Duration gets the unit 分钟,
// electricityAmount gets 度, and money fields get 元. For n = 1, serviceCharge "0.81" becomes
// "0.81元" and totalConsumption "31.25" becomes "31.25元". The "0元" entry comes from no field of the
// order.
TEST_F(OrderListsTest, RowsShowTheOrderWithItsUnits) {
  auto priced = order(1).with("electricityPrice", 1.2).with("chargingPeriod", 95);
  answerLists(answer({priced}), answer({order(2)}));
  open();
  const std::vector<std::string> unpaid = {"VELM_AC0000120240801100000001",
                                           "站1",
                                           "路1号",
                                           "VELM_AC00001",
                                           "95分钟",
                                           "11.5度",
                                           "1.2元",
                                           "0.81元",
                                           "21.00元",
                                           "0元",
                                           "31.25元"};
  // The check is membership in the cell's texts, not position, so the texts may appear in any
  // order.
  auto texts = shownTexts(h->cell(list(0), 0, 0));
  for (const auto& text : unpaid) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
  EXPECT_TRUE(shows(h->cell(list(0), 0, 0), "去支付"));
  // Unpaid rows are 405 high, while paid rows below are 130.
  EXPECT_EQ(list(0)->rectForRowAtIndexPath({0, 0}).height, 405);

  ASSERT_TRUE(h->tapText("已支付"));
  auto paid = h->cell(list(1), 0, 0);
  // The last text is order 2's createTime, which the paid row shows.
  for (const char* text :
       {"站2", "VELM_AC0000220240801100000001", "32.25元", "2024-08-01 11:12:00"}) {
    EXPECT_TRUE(shows(paid, text)) << text;
  }
  EXPECT_EQ(list(1)->rectForRowAtIndexPath({0, 0}).height, 130);
}

// Fields left out of a case stay zero or false, so only "odd items among orders" expects rows.
// Data that is empty, not a list, or holds no objects gives zero rows plus the empty text. A
// refused msg, HTTP 500 or a non-JSON body gives zero rows and no text. Items that are not objects
// are skipped: [7, {…}, "x", {…}] makes 2 rows.
TEST_F(OrderListsTest, EmptyListsSaySoAndRefusedOrFailedOnesStayBlank) {
  struct Case {
    const char* name;
    testsupport::Answer reply;
    int rows;
    bool emptyText;
  };
  const auto body = [](const char* text) { return testsupport::Answer{.body = text}; };
  const Case cases[] = {
      {.name = "no orders", .reply = body(R"({"msg":"success","data":[]})"), .emptyText = true},
      {.name = "data not a list",
       .reply = body(R"({"msg":"success","data":"none"})"),
       .emptyText = true},
      {.name = "only odd items",
       .reply = body(R"({"msg":"success","data":[1,"a",null,[]]})"),
       .emptyText = true},
      {.name = "odd items among orders",
       .reply = body(R"({"msg":"success","data":[7,{"orderId":"A1"},"x",{"orderId":"A2"}]})"),
       .rows = 2},
      {.name = "refused", .reply = body(R"({"msg":"fail","data":[{"orderId":"A1"}]})")},
      {.name = "server error", .reply = {.status = 500, .body = "{}"}},
      {.name = "not JSON", .reply = body("<html>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same reply answers both statuses, so both pages are checked against it.
    server.answer(kOrdersPath, c.reply);
    open();
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(page);
      auto table = list(page);
      ASSERT_TRUE(table);
      EXPECT_EQ(table->numberOfRowsInSection(0), c.rows);
      const char* text = page == 0 ? "未发现可支付订单" : "未发现已支付订单";
      EXPECT_EQ(shows(table, text), c.emptyText);
      // Each page may show only its own empty text, never the other page's.
      EXPECT_EQ(shows(table, page == 0 ? "未发现已支付订单" : "未发现可支付订单"), false);
    }
    // No case, failures included, raises an alert.
    EXPECT_TRUE(h->alerts().empty());
  }
}

// Five orders give enough rows that row 4 appears in a cell that an earlier row used. Its missing
// location must not leave another row's address behind in that cell.
TEST_F(OrderListsTest, PayButtonOfAReusedCellPaysItsOwnRow) {
  // Only the last order lacks an address: a cell reused for it must not keep another's.
  std::vector<foundation::Json> unpaid;
  for (int n = 1; n <= 5; ++n) unpaid.push_back(order(n));
  unpaid.back() = unpaid.back().with("location", nullptr);
  answerLists(answer(unpaid), answer({}));
  open();
  auto table = list(0);
  ASSERT_TRUE(h->cell(table, 0, 0));
  // These cells are captured while row 0 is on screen; the assertion below expects the last row's
  // cell to be one of them.
  const std::vector<std::shared_ptr<ui::TableViewCell>> earlier = table->visibleCells();
  auto last = h->cell(table, 0, 4);
  ASSERT_TRUE(last);
  EXPECT_NE(std::find(earlier.begin(), earlier.end(), last), earlier.end())
      << "the last row shows in a cell that a row above left";
  // Addresses "路1号" through "路4号" belong to the first four orders.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(shows(last, "路" + std::to_string(n) + "号"));
  EXPECT_TRUE(shows(last, "VELM_AC0000520240801100000001"));

  // The loop keeps the last matching button found in the cell.
  std::shared_ptr<ui::View> pay;
  for (const auto& view : ui::findVisible(last, [](const ui::View& v) {
         return v.kind() == "Button" && ui::shownText(v) == "去支付";
       })) {
    pay = view;
  }
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->layer().borderWidth(), 0.5);
  EXPECT_EQ(pay->layer().cornerRadius(), 5);
  ASSERT_TRUE(h->tap(pay));
  h->advance(1);
  auto page = h->top<PayViewController>();
  ASSERT_TRUE(page);
  // The pay page gets its values from the tapped row: order 5's id, and moneyStr equal to its
  // totalConsumption, "3" + "5" + ".25" = "35.25".
  EXPECT_EQ(page->orderId, "VELM_AC0000520240801100000001");
  EXPECT_EQ(page->moneyStr, "35.25");
  // No station id is passed from this screen.
  EXPECT_TRUE(page->stationId.empty());
  EXPECT_TRUE(h->isShowing("35.25元"));
  // The stack holds the root, the order screen and exactly one pay page.
  EXPECT_EQ(nav->viewControllers().size(), 3u) << "one tap, one pay page";
}

TEST_F(OrderListsTest, ButtonsFollowThePageThePagesRestOn) {
  answerLists(answer({order(1)}), answer({order(2)}));
  open();
  auto scroll = pages();
  ASSERT_TRUE(scroll);
  const double W = ui::mainScreenBounds().width;
  // The scroller fills the screen width, starts at y 104 and is 99 shorter than the screen.
  EXPECT_EQ(scroll->frame(), (ui::Rect{0, 104, W, ui::mainScreenBounds().height - 99}));

  ASSERT_TRUE(h->tapText("已支付"));
  // Each button scrolls the pages by exactly one screen width.
  EXPECT_EQ(scroll->contentOffset().x, W);
  EXPECT_EQ(selectedButtons(), "已支付");
  ASSERT_TRUE(h->tapText("未支付"));
  EXPECT_EQ(scroll->contentOffset().x, 0);
  EXPECT_EQ(selectedButtons(), "未支付");

  // Halfway between the pages neither is selected, until the pages come to rest.
  ASSERT_TRUE(scroll->beginDragging());
  // Dragging left by more than half a width moves the offset past the midpoint. The button choice
  // is not made until the pages come to rest at W.
  ASSERT_TRUE(scroll->dragBy({-W / 2 - 20, 0}));
  EXPECT_EQ(selectedButtons(), "");
  ASSERT_TRUE(scroll->endDragging());
  h->advance(1);
  EXPECT_EQ(scroll->contentOffset().x, W);
  EXPECT_EQ(selectedButtons(), "已支付");
}

TEST_F(OrderListsTest, PaidOrderOpensItsDetailWithoutPriceCouponOrTimes) {
  // chargingPeriod is given as the text "42" instead of a number, and the detail must still show
  // "42分钟".
  auto paid = order(2).with("chargingPeriod", "42");
  answerLists(answer({}), answer({order(1), paid}));
  open();
  ASSERT_TRUE(h->tapText("已支付"));
  ASSERT_TRUE(h->tapRow(list(1), 0, 1));
  h->advance(1);
  auto detail = h->top<PayFinishViewController>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->title(), "订单信息");
  // The detail receives the tapped order's JSON unchanged.
  EXPECT_EQ(detail->dic, paid);
  for (const char* text : {"VELM_AC0000220240801100000001", "站2", "路2号", "VELM_AC00002",
                           "42分钟", "12.5度", "0.82元", "22.00元", "32.25元"}) {
    EXPECT_TRUE(h->isShowing(text)) << text;
  }
  // The price, "0元", and order 2's start and create times are absent from the detail.
  for (const char* text : {"1.2元", "0元", "2024-08-01 10:02:00", "2024-08-01 11:12:00"}) {
    EXPECT_FALSE(h->isShowing(text)) << text;
  }
  // Only the two list requests have been sent so far.
  EXPECT_TRUE(server.requests().size() == 2u) << "the detail sends nothing";

  // A tap on an unpaid row opens nothing.
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  // New replies are set up before reopening, because open builds a fresh screen that asks for both
  // lists again.
  answerLists(answer({order(3)}), answer({}));
  open();
  ASSERT_TRUE(h->tapRow(list(0), 0, 0));
  h->advance(1);
  // A tap on an unpaid row leaves the order screen on top.
  EXPECT_EQ(h->topViewController(), screen);
}

}  // namespace
}  // namespace velmorta
