/*
 * Tests the pay page, which takes an order's amount and offers WeChat Pay, Alipay and coins in a
 * three-row table. Each test pushes a page through PayPageFixture, with moneyStr, orderId and
 * stationId set before the page loads. It then taps a row, lets the stubbed pay4Order or coin
 * endpoint answer, and drives the payment SDK fakes to hand a result back. The tests check the
 * result alerts, and which confirmed results pop to the root and post "zhifu". They also check how
 * the server's fields fill the WeChat request, the Alipay order string, that secrets stay out of
 * the log, and which page a WeChat result reaches.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payment/ChongzhiViewController.h"
#include "payment/PayPageFixture.h"
#include "payment/PayTableViewCell.h"
#include "platform/sdk/AlipaySDK.h"

namespace velmorta {
namespace {

// The timestamp is a string here. The prepayid, noncestr and sign values are the ones the log
// checks search for.
constexpr const char* kPrepared = R"({"msg":"success","data":{"partnerid":"test-partner",
    "prepayid":"test-prepay-77","noncestr":"test-nonce-55","timestamp":"1722477600",
    "package":"Sign=WXPay","sign":"test-sign-33"}})";
// After the test taps the Alipay row, the Alipay fake must receive this string verbatim. Its
// out_trade_no must not reach the log.
constexpr const char* kOrderString =
    R"(partner="test-partner"&out_trade_no="T-8812"&total_fee="10.85"&sign="test-sign-33")";

using PayPageTest = PayPageFixture;

TEST_F(PayPageTest, ShowsTheAmountAsReceivedAndThreeWaysToPay) {
  // The amount is shown as received with 元 appended: "12.345" is not rounded, and "0" is accepted.
  for (const char* money : {"10.85", "12.345", "0"}) {
    SCOPED_TRACE(money);
    auto page = open(money);
    EXPECT_EQ(page->title(), "沐橙收银台");
    EXPECT_TRUE(h->isShowing(std::string(money) + "元"));
    EXPECT_TRUE(h->isShowing("请支付"));
    EXPECT_TRUE(h->isShowing("请选择支付方式"));
    auto list = table();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isScrollEnabled());
    ASSERT_EQ(list->numberOfRowsInSection(0), 3);
    const char* rows[][2] = {{"微信支付", "微信安全支付"},
                             {"支付宝支付", "支付宝安全支付"},
                             {"沐电币支付", "沐电币安全支付"}};
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(row);
      // All three show at once, 60 high each, without scrolling.
      auto cell = h->cell(list, 0, row);
      ASSERT_TRUE(std::dynamic_pointer_cast<PayTableViewCell>(cell));
      // Each row is 60 high, so the three rows stack at y 0, 60 and 120.
      EXPECT_EQ(list->rectForRowAtIndexPath({0, row}), (ui::Rect{0, 60.0 * row, 375, 60}));
      EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
      EXPECT_TRUE(h->isShowing(rows[row][0]));
      EXPECT_TRUE(h->isShowing(rows[row][1]));
    }
  }
}

// Every result alert of the page: only the three success alerts, once confirmed, end the page.
TEST_F(PayPageTest, OnlyConfirmedSuccessAlertsReturnToTheRootAndPostZhifuOnce) {
  struct Case {
    const char* name;
    std::function<void()> pay;
    std::string alert;
    bool ends;
  };
  // The data string's escaped quotes decode to partner="p"&sign="s". Completing the pending Alipay
  // payment with a status and memo stands for the user's answer in Alipay. In the cancelled case,
  // the memo becomes the alert's message.
  auto alipay = [this](const char* status, const char* memo) {
    return [this, status, memo] {
      server.answer(kPay4Order,
                    std::string(R"({"msg":"success","data":")") + R"(partner=\"p\"&sign=\"s\""})");
      ASSERT_NO_FATAL_FAILURE(tapRow(1));
      settle();
      ASSERT_TRUE(sdk::AlipaySDK::completePendingPayment(status, memo));
      h->runPending();
    };
  };
  auto weChat = [this](int errCode) {
    return [this, errCode] {
      server.answer(kPay4Order, kPrepared);
      ASSERT_NO_FATAL_FAILURE(tapRow(0));
      settle();
      weChatReturns(errCode);
    };
  };
  // After the coin row is tapped, a text field becomes first responder, and the test types into
  // it. The stubbed status then picks the success alert or the balance alert.
  auto coins = [this](const char* status) {
    return [this, status] {
      server.answer(kPayByCoins, std::string(R"({"status":")") + status + R"("})");
      ASSERT_NO_FATAL_FAILURE(tapRow(2));
      ASSERT_TRUE(
          h->type(std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder()),
                  "135790"));
      settle();
    };
  };
  // Success alerts carry a tag for each way of paying: 101 for Alipay, 102 for WeChat and 103 for
  // coins. Failure alerts carry none.
  const Case cases[] = {
      {.name = "Alipay paid",
       .pay = alipay("9000", ""),
       .alert = "支付结果 | 支付成功 | [确认] tag=101",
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
      {.name = "coins paid",
       .pay = coins("1"),
       .alert = "支付结果 | 支付成功 | [确认] tag=103",
       .ends = true},
      {.name = "coins refused",
       .pay = coins("4"),
       .alert = "支付结果 | 您的余额不足，请充值 | [确认]",
       .ends = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = makePage();
    // showPushed leaves two controllers, so the page is third. A pop to the root leaves 1;
    // anything else leaves 3.
    nav = showPushed(std::make_shared<ui::ViewController>());
    nav->pushViewController(page, false);
    h->runPending();
    // The counter is read only after the alert is confirmed, so a success counts only once the
    // user confirms it, and it must count exactly once.
    auto paid = countPosts("zhifu");
    c.pay();
    ASSERT_EQ(topAlertText(), c.alert);
    ASSERT_TRUE(h->pressAlertButton("确认"));
    h->advance(1);
    EXPECT_EQ(*paid, c.ends ? 1 : 0);
    EXPECT_EQ(nav->viewControllers().size(), c.ends ? 1u : 3u);
    EXPECT_EQ(h->topViewController(), c.ends ? root : page);
  }
}

TEST_F(PayPageTest, WithoutWeChatTheFirstRowOnlySaysSo) {
  sdk::WXApi::setWXAppInstalled(false);
  // The stub is in place but is never asked, because the installed check comes before any request.
  server.answer(kPay4Order, kPrepared);
  for (const char* button : {"取消", "确认"}) {
    SCOPED_TRACE(button);
    auto page = open();
    auto paid = countPosts("zhifu");
    ASSERT_NO_FATAL_FAILURE(tapRow(0));
    settle();
    ASSERT_EQ(topAlertText(), "提示 | 该设备未安装微信 | [取消, 确认]");
    ASSERT_TRUE(h->pressAlertButton(button));
    h->runPending();
    EXPECT_EQ(topAlertText(), "");
    EXPECT_EQ(h->topViewController(), page);
    EXPECT_EQ(*paid, 0);
  }
  EXPECT_EQ(server.requestCount(kPay4Order), 0u);
  EXPECT_TRUE(sdk::WXApi::sentRequests().empty());
}

TEST_F(PayPageTest, WeChatPayRequestIsFilledFromTheServersFieldsAndKeptOutOfTheLog) {
  struct Case {
    const char* name;
    std::string answer;
    bool sent;
    std::uint32_t timeStamp;
  };
  // The timestamp is pasted in raw, so callers pass either a bare number or a quoted string.
  const auto prepared = [](const std::string& timestamp) {
    return std::string(R"({"msg":"success","data":{"partnerid":"test-partner",)") +
           R"("prepayid":"test-prepay-77","noncestr":"test-nonce-55","timestamp":)" + timestamp +
           R"(,"package":"Sign=WXPay","sign":"test-sign-33"}})";
  };
  // A text or numeric stamp parses to the same value. 4294967295, the largest 32-bit unsigned
  // value, is kept, while one more, a negative number or junk becomes 0, yet the request is still
  // sent. Data that is not an object or is missing, or a msg other than "success", sends nothing.
  const Case cases[] = {
      {.name = "text stamp", .answer = kPrepared, .sent = true, .timeStamp = 1722477600u},
      {.name = "numeric stamp",
       .answer = prepared("1722477600"),
       .sent = true,
       .timeStamp = 1722477600u},
      {.name = "largest stamp",
       .answer = prepared("\"4294967295\""),
       .sent = true,
       .timeStamp = 4294967295u},
      {.name = "stamp past 32 bits",
       .answer = prepared("\"4294967296\""),
       .sent = true,
       .timeStamp = 0},
      {.name = "negative stamp", .answer = prepared("\"-5\""), .sent = true, .timeStamp = 0},
      {.name = "junk stamp", .answer = prepared("\"soon\""), .sent = true, .timeStamp = 0},
      {.name = "data as text",
       .answer = R"({"msg":"success","data":"test-prepay-77"})",
       .sent = false},
      {.name = "data as list", .answer = R"({"msg":"success","data":[1,2]})", .sent = false},
      {.name = "no data", .answer = R"({"msg":"success"})", .sent = false},
      {.name = "refused", .answer = R"({"msg":"该订单已经被支付"})", .sent = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting and re-registering the fake each time lets the size check see only this case's
    // request.
    sdk::WXApi::reset();
    sdk::WXApi::registerApp(foundation::Settings::current().weChatAppId, "velmorta");
    server.answer(kPay4Order, c.answer);
    // LogLines is created before open so that it captures everything the page logs during the
    // case.
    LogLines log;
    open();
    ASSERT_NO_FATAL_FAILURE(tapRow(0));
    settle();

    auto request = server.lastRequest(kPay4Order);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("orderId"), kOrderId);
    EXPECT_EQ(request->field("payType"), "WXPAY");
    auto sent = sdk::WXApi::sentPayRequests();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    EXPECT_EQ(topAlertText(), "") << "the page waits for WeChat";
    // The secrets must be absent even in cases where nothing is sent.
    for (const char* secret : {"test-prepay-77", "test-nonce-55", "test-sign-33"}) {
      EXPECT_FALSE(log.contains(secret)) << secret;
    }
    if (!c.sent) continue;
    EXPECT_EQ(sent[0].partnerId, "test-partner");
    EXPECT_EQ(sent[0].prepayId, "test-prepay-77");
    EXPECT_EQ(sent[0].nonceStr, "test-nonce-55");
    EXPECT_EQ(sent[0].timeStamp, c.timeStamp);
    EXPECT_EQ(sent[0].package, "Sign=WXPay");
    EXPECT_EQ(sent[0].sign, "test-sign-33");
  }
}

TEST_F(PayPageTest, AlipayGetsTheOrderStringUnchangedWhichStaysOutOfTheLog) {
  struct Case {
    const char* name;
    foundation::Json answer;
    bool handedOver;
  };
  // The envelope has msg but no success field, so handing over depends only on msg and data.
  const auto answer = [](foundation::Json data) {
    return foundation::Json::object({{"msg", "success"}, {"data", std::move(data)}});
  };
  // Only a non-empty string in data is handed over. An empty string, an object, or msg "fail"
  // hands over nothing, and no case shows an alert.
  const Case cases[] = {
      {.name = "order string", .answer = answer(kOrderString), .handedOver = true},
      {.name = "empty string", .answer = answer(""), .handedOver = false},
      {.name = "object",
       .answer = answer(foundation::Json::object({{"a", "b"}})),
       .handedOver = false},
      {.name = "refused",
       .answer = foundation::Json::object({{"msg", "fail"}, {"data", kOrderString}}),
       .handedOver = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdk::AlipaySDK::reset();
    server.answerJson(kPay4Order, c.answer);
    LogLines log;
    open();
    ASSERT_NO_FATAL_FAILURE(tapRow(1));
    settle();
    EXPECT_EQ(server.lastRequest(kPay4Order)->field("payType"), "ALIPAY");
    const auto& payments = sdk::AlipaySDK::defaultService().payments();
    ASSERT_EQ(payments.size(), c.handedOver ? 1u : 0u);
    EXPECT_FALSE(log.contains("T-8812"));
    EXPECT_EQ(topAlertText(), "");
    if (!c.handedOver) continue;
    EXPECT_EQ(payments[0].orderString, kOrderString);
    // Alipay is told to return through the scheme registered in the fixture.
    EXPECT_EQ(payments[0].fromScheme, "velmorta");
  }
}

// Two pages are alive, and the result must reach the one that handed the payment over, not the one
// loaded last. A result before any hand-over, a repeat result, a result after that page is gone,
// or a response that is not a payment shows nothing.
TEST_F(PayPageTest, WeChatResultGoesToThePageThatHandedThePaymentOver) {
  // Two pay pages alive on two tabs; the second loaded last.
  auto first = makePage("10.85");
  auto second = makePage("23.28");
  auto firstRoot = std::make_shared<ui::ViewController>();
  auto firstStack = ui::NavigationController::create(firstRoot);
  auto secondStack = ui::NavigationController::create(std::make_shared<ui::ViewController>());
  auto tabs = std::make_shared<ui::TabBarController>();
  tabs->setViewControllers({firstStack, secondStack});
  h->host(tabs);
  firstStack->pushViewController(first, false);
  h->runPending();
  tabs->setSelectedIndex(1);
  secondStack->pushViewController(second, false);
  h->runPending();
  // Tab 0 is in front again before the tap; the checks below expect the first page to receive the
  // result.
  tabs->setSelectedIndex(0);
  h->runPending();

  // Until a page hands a payment over, a result shows nothing.
  weChatReturns(-2);
  EXPECT_EQ(topAlertText(), "");

  server.answer(kPay4Order, kPrepared);
  ASSERT_NO_FATAL_FAILURE(tapRow(0));
  settle();
  ASSERT_EQ(sdk::WXApi::sentPayRequests().size(), 1u);
  // A recharge page loaded while WeChat is in front does not take the order's result.
  auto recharge = std::make_shared<ChongzhiViewController>();
  // Only the recharge page's view is loaded; the page is never shown.
  recharge->view();
  auto paid = countPosts("zhifu");
  weChatReturns(0);
  ASSERT_EQ(topAlertText(), "提示 | 支付成功 | [确认] tag=102");
  // The alert's delegate is the first page, so its confirmation pops the first stack alone.
  EXPECT_EQ(h->topAlert()->delegate(), first);
  ASSERT_TRUE(h->pressAlertButton("确认"));
  h->advance(1);
  EXPECT_EQ(*paid, 1);
  EXPECT_EQ(firstStack->viewControllers(),
            (std::vector<std::shared_ptr<ui::ViewController>>{firstRoot}));
  EXPECT_EQ(secondStack->viewControllers().back(), second) << "the other page stays";
  // The same result again shows nothing.
  weChatReturns(0);
  EXPECT_EQ(topAlertText(), "");

  // A page that has gone gets nothing, and a response that is no payment shows nothing.
  WXApiManager::sharedManager().handedOver(first);
  std::weak_ptr<PayViewController> gone = first;
  first.reset();
  ASSERT_TRUE(gone.expired());
  weChatReturns(0);
  EXPECT_EQ(topAlertText(), "");
  WXApiManager::sharedManager().handedOver(second);
  // strMsg is set beforehand so that any write to it by the non-payment response would show.
  WXApiManager::sharedManager().strMsg = "unchanged";
  // This URL is a message response rather than a pay result.
  sdk::WXApi::handleOpenURL(foundation::Settings::current().weChatAppId + "://message/?ret=0",
                            &WXApiManager::sharedManager());
  h->runPending();
  EXPECT_EQ(topAlertText(), "");
  EXPECT_EQ(WXApiManager::sharedManager().strMsg, "unchanged");
}

}  // namespace
}  // namespace velmorta
