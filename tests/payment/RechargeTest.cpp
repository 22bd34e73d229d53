/*
 * Tests the recharge page, which takes an amount and a choice of WeChat or Alipay and asks the
 * recharge endpoint. It then hands the reply to the chosen payment app. On a confirmed success the
 * page goes back one screen and posts "chongzhi". The fixture pushes a plain opener and then the
 * page, so the stack holds three controllers. confirm types the amount, taps a row unless given
 * kNone, closes the keyboard and taps 确认. mark reads the image name of a row's right-hand picture
 * to tell which row is chosen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShownTexts.h"
#include "payment/ChongTableViewCell.h"
#include "payment/ChongzhiViewController.h"
#include "payment/PayPageFixture.h"
#include "payment/PayViewController.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/PaymentApp.h"

namespace velmorta {
namespace {

constexpr const char* kRechargePath = "/rechargeForUserAPP.ajax";
constexpr const char* kWeChatPrepared = R"({"msg":"success","data":{"partnerid":"test-partner",
    "prepayid":"test-prepay-12","noncestr":"test-nonce-34","timestamp":"1722477600",
    "package":"Sign=WXPay","sign":"test-sign-56"}})";
// The escaped quotes decode to partner="p"&total_fee="50"&sign="s", which the Alipay fake must
// receive.
constexpr const char* kAlipayPrepared =
    R"({"msg":"success","data":"partner=\"p\"&total_fee=\"50\"&sign=\"s\""})";

// Rows map directly to table rows; kNone skips the tap, so an earlier choice stays.
enum Row { kNone = -1, kWeChat = 0, kAlipay = 1 };

// The recharge page pushed over the wallet (a plain screen here) over a root screen.
class RechargeTest : public PaymentAppFixture {
 protected:
  void open() {
    opener = std::make_shared<ui::ViewController>();
    nav = showPushed(opener);
    page = std::make_shared<ChongzhiViewController>();
    nav->pushViewController(page, false);
    h->runPending();
  }

  void chooseRow(int row) {
    if (row == kNone) return;
    ASSERT_TRUE(h->tapRow(table(), 0, row));
  }

  // Types the amount, chooses a way of paying and confirms.
  void confirm(const std::string& amount, int row) {
    // An empty amount types nothing, which leaves the field blank.
    if (!amount.empty()) typeInto("请输入充值金额", amount);
    ASSERT_NO_FATAL_FAILURE(chooseRow(row));
    h->dismissKeyboard();
    ASSERT_TRUE(h->tapText("确认"));
    settle();
  }

  // The selection mark of a row: the image name of the cell's right-hand picture.
  std::string mark(int row) {
    auto cell = std::dynamic_pointer_cast<ChongTableViewCell>(h->cell(table(), 0, row));
    if (!cell) return "<no cell>";
    std::string name;
    for (const auto& view : ui::findVisible(cell, [](const ui::View& v) {
           // The picture with x past 300 is the mark; the loop keeps the last match. A cell with
           // no image gives "", and a cell that is not a ChongTableViewCell gives "<no cell>".
           return v.kind() == "ImageView" && v.frame().x > 300;
         })) {
      auto picture = std::static_pointer_cast<ui::ImageView>(view)->image();
      name = picture ? picture->name() : "";
    }
    return name;
  }

  std::shared_ptr<ui::ViewController> opener;
  std::shared_ptr<ChongzhiViewController> page;
  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(RechargeTest, PageAsksForAnAmountAndOneOfTwoWays) {
  open();
  EXPECT_EQ(page->title(), "充值");
  for (const char* text : {"金 额", "请选择充值方式", "微信充值", "支付宝充值", "确认"}) {
    EXPECT_TRUE(h->isShowing(text)) << text;
  }
  auto amount = h->findField("请输入充值金额");
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->keyboardType(), ui::KeyboardType::NumbersAndPunctuation);
  ASSERT_EQ(table()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(table()->rectForRowAtIndexPath({0, 1}), (ui::Rect{0, 60, 375, 60}));
  // At first neither row is marked.
  EXPECT_EQ(mark(kWeChat), "loginNoCheck");
  EXPECT_EQ(mark(kAlipay), "loginNoCheck");

  // A tap outside the field closes the keyboard.
  ASSERT_TRUE(h->tap(amount));
  ASSERT_TRUE(amount->isFirstResponder());
  // This point lies outside the field.
  ASSERT_TRUE(h->tapAt({300, 500}));
  EXPECT_FALSE(amount->isFirstResponder());
}

TEST_F(RechargeTest, TheMarkMovesWithEachTapAndTheLastChoiceIsSent) {
  // A refusal reply, so that confirming sends the request but hands nothing to Alipay and shows
  // nothing.
  server.answer(kRechargePath, R"({"msg":"余额已达上限"})");
  open();
  ASSERT_NO_FATAL_FAILURE(chooseRow(kWeChat));
  EXPECT_EQ(mark(kWeChat), "loginCheck");
  EXPECT_EQ(mark(kAlipay), "loginNoCheck");
  ASSERT_NO_FATAL_FAILURE(chooseRow(kAlipay));
  EXPECT_EQ(mark(kWeChat), "loginNoCheck");
  EXPECT_EQ(mark(kAlipay), "loginCheck");
  EXPECT_TRUE(table()->indexPathForSelectedRow());
  // The table selection lasts half a second, while the mark stays on the chosen row.
  h->advance(0.5);
  EXPECT_FALSE(table()->indexPathForSelectedRow()) << "deselected after half a second";

  // kNone means no new tap is made, so the last choice, Alipay, is the one sent.
  ASSERT_NO_FATAL_FAILURE(confirm("50", kNone));
  ASSERT_EQ(server.requestCount(kRechargePath), 1u);
  EXPECT_EQ(lastField(kRechargePath, "payType"), "ALIPAY");
  EXPECT_EQ(lastField(kRechargePath, "userPhone"), kPhone);
  EXPECT_EQ(topAlertText(), "") << "a refusal shows nothing";
  EXPECT_TRUE(sdk::AlipaySDK::defaultService().payments().empty());
}

TEST_F(RechargeTest, AmountIsCheckedFirstThenTheWayAndTheCheckedTextIsSent) {
  struct Case {
    const char* amount;
    int row;
    const char* alert;    // "" when the request goes
    const char* payType;  // what the request says
  };
  // The amount is checked before the way of paying: an empty amount gives the amount alert even
  // when a row is chosen. Any non-empty text is sent verbatim, as velmortaMoney, with no check, so
  // "abc", "0" and " 12.5元" all go. The "fail" reply shows no alert.
  const Case cases[] = {
      {.amount = "", .row = kNone, .alert = "提示 | 请输入充值金额 | [确认]"},
      {.amount = "", .row = kAlipay, .alert = "提示 | 请输入充值金额 | [确认]"},
      {.amount = "50", .row = kNone, .alert = "提示 | 请选择充值方式 | [确认]"},
      {.amount = "abc", .row = kAlipay, .alert = "", .payType = "ALIPAY"},
      {.amount = "0", .row = kWeChat, .alert = "", .payType = "WXPAY"},
      {.amount = " 12.5元", .row = kWeChat, .alert = "", .payType = "WXPAY"},
  };
  server.answer(kRechargePath, R"({"msg":"fail"})");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " row " + std::to_string(c.row));
    open();
    // The server counts requests across the loop, so each case compares against the count it
    // started with.
    const std::size_t sent = server.requestCount(kRechargePath);
    ASSERT_NO_FATAL_FAILURE(confirm(c.amount, c.row));
    EXPECT_EQ(topAlertText(), c.alert);
    if (std::string(c.alert).empty()) {
      ASSERT_EQ(server.requestCount(kRechargePath), sent + 1);
      EXPECT_EQ(lastField(kRechargePath, "velmortaMoney"), c.amount);
      EXPECT_EQ(lastField(kRechargePath, "payType"), c.payType);
    } else {
      EXPECT_EQ(server.requestCount(kRechargePath), sent);
      ASSERT_TRUE(h->pressAlertButton("确认"));
    }
    h->advance(1);
    EXPECT_EQ(h->topViewController(), page);
  }
}

// Without WeChat, choosing its row and confirming shows only this alert and sends no request.
TEST_F(RechargeTest, WithoutWeChatItsRowOnlySaysSo) {
  sdk::WXApi::setWXAppInstalled(false);
  server.answer(kRechargePath, kWeChatPrepared);
  open();
  ASSERT_NO_FATAL_FAILURE(confirm("50", kWeChat));
  EXPECT_EQ(topAlertText(), "提示 | 该设备未安装微信 | [取消, 确认]");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  h->advance(1);
  EXPECT_EQ(h->topViewController(), page);
  EXPECT_EQ(server.requestCount(kRechargePath), 0u);
}

// Every result of both payment apps: only a confirmed success goes back one screen and posts
// "chongzhi", once; a failure leaves the page for another try.
TEST_F(RechargeTest, ConfirmedTopUpGoesBackOneScreenAndPostsChongzhiOnce) {
  struct Case {
    const char* name;
    std::function<void()> pay;
    std::string alert;
    bool ends;
  };
  // This stub and these checks run inside the case, after the SDK fakes have been reset.
  auto alipay = [this](const char* status, const char* memo) {
    return [this, status, memo] {
      server.answer(kRechargePath, kAlipayPrepared);
      ASSERT_NO_FATAL_FAILURE(confirm("50", kAlipay));
      ASSERT_EQ(sdk::AlipaySDK::defaultService().payments().size(), 1u);
      EXPECT_EQ(sdk::AlipaySDK::defaultService().payments()[0].orderString,
                R"(partner="p"&total_fee="50"&sign="s")");
      ASSERT_TRUE(sdk::AlipaySDK::completePendingPayment(status, memo));
      h->runPending();
    };
  };
  auto weChat = [this](int errCode) {
    return [this, errCode] {
      server.answer(kRechargePath, kWeChatPrepared);
      // Another page that waits for WeChat loaded since: the result still comes here.
      std::make_shared<PayViewController>()->view();
      ASSERT_NO_FATAL_FAILURE(confirm("50", kWeChat));
      auto sent = sdk::WXApi::sentPayRequests();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].prepayId, "test-prepay-12");
      EXPECT_EQ(sent[0].timeStamp, 1722477600u);
      weChatReturns(errCode);
    };
  };
  // Both ways of paying tag their success alert 102 here.
  const Case cases[] = {
      {.name = "Alipay paid",
       .pay = alipay("9000", ""),
       .alert = "支付结果 | 支付成功 | [确认] tag=102",
       .ends = true},
      {.name = "Alipay cancelled",
       .pay = alipay("6001", "用户中途取消"),
       .alert = "支付结果 | 用户中途取消 | [确认]",
       .ends = false},
      {.name = "WeChat paid",
       .pay = weChat(0),
       .alert = "提示 | 支付成功 | [确认] tag=102",
       .ends = true},
      {.name = "WeChat cancelled",
       .pay = weChat(-2),
       .alert = "提示 | 支付结果：失败! \n 你已取消支付 | [确认]",
       .ends = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All fakes are reset per case so the size checks above see only this case's hand-over.
    sdk::WXApi::reset();
    sdk::WXApi::registerApp(foundation::Settings::current().weChatAppId, "velmorta");
    sdk::AlipaySDK::reset();
    open();
    auto recharged = countPosts("chongzhi");
    c.pay();
    ASSERT_EQ(topAlertText(), c.alert);
    EXPECT_EQ(h->topAlert()->delegate(), page);
    ASSERT_TRUE(h->pressAlertButton("确认"));
    h->advance(1);
    EXPECT_EQ(*recharged, c.ends ? 1 : 0);
    EXPECT_EQ(h->topViewController(), c.ends ? opener : page);
    // A success pops the page alone, leaving the root and the opener.
    EXPECT_EQ(nav->viewControllers().size(), c.ends ? 2u : 3u) << "one screen back only";
  }
}

// The Alipay payment stays pending while the user goes back and opens another screen. Its success
// alert still appears. Confirming it pops nothing from the new stack, and "chongzhi" is posted
// once.
TEST_F(RechargeTest, ResultConfirmedAfterThePageWasLeftPopsNothingElse) {
  server.answer(kRechargePath, kAlipayPrepared);
  open();
  ASSERT_NO_FATAL_FAILURE(confirm("50", kAlipay));
  auto recharged = countPosts("chongzhi");
  // The user goes back to the app without answering Alipay.
  sdk::PaymentApp::leave(sdk::PaymentApp::Kind::Alipay);
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  auto later = std::make_shared<ui::ViewController>();
  nav->pushViewController(later, false);
  h->runPending();
  ASSERT_TRUE(sdk::AlipaySDK::completePendingPayment("9000", ""));
  h->runPending();
  ASSERT_EQ(topAlertText(), "支付结果 | 支付成功 | [确认] tag=102");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  h->advance(1);
  // The screen pushed after leaving stays on top.
  EXPECT_EQ(h->topViewController(), later);
  EXPECT_EQ(*recharged, 1) << "the balance changed all the same";
}

}  // namespace
}  // namespace velmorta
