#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "centre/MainViewController.h"
#include "charging/ChargMonitorViewController.h"
#include "charging/EndJoinOrderViewController.h"
#include "charging/QRViewController.h"
#include "payment/ChongzhiViewController.h"
#include "payment/MyMoneyViewController.h"
#include "payment/MyOrderViewController.h"
#include "payment/PayViewController.h"
#include "payment/PreRecordViewController.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/PaymentApp.h"
#include "platform/ui/UI.h"
#include "platform/ui/ViewFinder.h"
#include "support/AppHarness.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

constexpr const char* kWeChatPaid = "提示 | 支付成功 | [确认] tag=102";
constexpr const char* kWeChatCancelled = "提示 | 支付结果：失败! \n 你已取消支付 | [确认]";

// Payments against the stand-in service, answered in the payment apps as a user would: money
// moves only for a payment made, once.
class PaymentRoadTest : public StandinRoadFixture {
 protected:
  void settleAll() {
    settle();
    h->advance(1);
    settle();
  }

  std::string alertInFront() const { return h->topAlert() ? h->topAlert()->description() : ""; }
  std::string sheetInFront() const {
    auto sheets = h->actionSheets();
    return sheets.empty() ? "" : sheets.back()->description();
  }

  // The user answers the payment app in front on its sheet; a payment is confirmed to the
  // service before the app returns.
  void answerPaymentApp(const std::string& button) {
    ASSERT_TRUE(sdk::PaymentApp::inFront());
    ASSERT_TRUE(h->pressSheetButton(button));
    ASSERT_TRUE(h->runUntil([] { return !sdk::PaymentApp::isConfirming(); }));
    settle();
  }

  // A finger where the text shows: on whatever takes the touch there (a row, a button).
  void tapOn(const std::string& text) {
    auto view = h->findByText(text);
    ASSERT_TRUE(view) << text;
    ASSERT_TRUE(h->tapAt(view->convertPointToView(view->bounds().center(), nullptr))) << text;
    settleAll();
  }

  // The user centre's row with that title opens its screen.
  void openFromUserCentre(const std::string& title) {
    ASSERT_TRUE(h->top<MainViewController>());
    ASSERT_NO_FATAL_FAILURE(tapOn(title));
  }

  // From the wallet: the recharge page with the amount typed and the way (0 WeChat, 1 Alipay)
  // chosen, confirmed.
  void topUp(const std::string& amount, int way) {
    ASSERT_TRUE(h->top<MyMoneyViewController>());
    ASSERT_NO_FATAL_FAILURE(tapOn("充值"));
    ASSERT_TRUE(h->top<ChongzhiViewController>());
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入充值金额", amount));
    h->dismissKeyboard();
    ASSERT_TRUE(h->tapRow(h->findAllOf<ui::TableView>().back(), 0, way));
    h->advance(1);
    ASSERT_NO_FATAL_FAILURE(tapAndSettle("确认"));
  }

  // The wallet's balance and its recharge records (type, amount), newest first, as shown.
  std::string shownBalance() const {
    for (const std::string& text : h->visibleTexts()) {
      if (text.find('.') != std::string::npos && text.find_first_not_of("0123456789.") == text.npos)
        return text;
    }
    return "";
  }
  std::vector<std::string> rechargeRecords() {
    EXPECT_TRUE(h->top<MyMoneyViewController>());
    tapOn("充值记录");
    std::vector<std::string> records;
    auto table = h->findAllOf<ui::TableView>().back();
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
      std::string record;
      for (const auto& view : ui::findVisible(h->cell(table, 0, row), [](const ui::View& v) {
             return v.kind() == "Label" && !ui::shownText(v).empty();
           })) {
        record += (record.empty() ? "" : " ") + ui::shownText(*view);
      }
      records.push_back(record);
    }
    EXPECT_TRUE(h->tapBack());
    settleAll();
    return records;
  }

  // On the unpaid page: the pay button of the order's row opens its pay page.
  void payOrder(const std::string& orderId) {
    ASSERT_TRUE(h->top<MyOrderViewController>());
    const int row = rowOf(0, orderId);
    ASSERT_GE(row, 0) << "no unpaid row for " << orderId;
    auto pay = ui::findVisible(
        h->cell(h->findAllOf<ui::TableView>()[0], 0, row),
        [](const ui::View& v) { return v.kind() == "Button" && ui::shownText(v) == "去支付"; });
    ASSERT_EQ(pay.size(), 1u);
    ASSERT_TRUE(h->tap(pay[0]));
    settleAll();
    ASSERT_TRUE(h->top<PayViewController>());
  }

  // On the pay page: a way of paying (0 WeChat, 1 Alipay, 2 coins).
  void tapWay(int way) {
    ASSERT_TRUE(h->tapRow(h->findAllOf<ui::TableView>().back(), 0, way));
    settle();
  }
};

// A top-up cancelled in WeChat changes neither the balance nor the records; one paid raises the
// balance by its amount with one record, however often its result or its confirmation comes again.
TEST_F(PaymentRoadTest, TopUpMovesMoneyOnlyWhenPaidAndOnlyOnce) {
  ASSERT_NO_FATAL_FAILURE(launchAndLogIn("13800000000", "demo123"));
  ASSERT_NO_FATAL_FAILURE(openFromUserCentre("我的钱包"));
  EXPECT_EQ(shownBalance(), "200.00");
  const std::vector<std::string> before = rechargeRecords();
  ASSERT_EQ(before.size(), 3u);

  ASSERT_NO_FATAL_FAILURE(topUp("10", 0));
  EXPECT_EQ(sheetInFront(), "微信支付 · ¥10.00 | [确认支付, 取消]");
  EXPECT_FALSE(h->window()->tap({187, 100})) << "Velmorta is behind the payment app";
  ASSERT_NO_FATAL_FAILURE(answerPaymentApp("取消"));
  ASSERT_EQ(alertInFront(), kWeChatCancelled);
  ASSERT_TRUE(h->pressAlertButton("确认"));
  ASSERT_TRUE(h->top<ChongzhiViewController>()) << "the page stays for another try";
  ASSERT_TRUE(h->tapBack());
  settleAll();
  EXPECT_EQ(shownBalance(), "200.00");
  EXPECT_EQ(rechargeRecords(), before);

  ASSERT_NO_FATAL_FAILURE(topUp("10", 0));
  ASSERT_NO_FATAL_FAILURE(answerPaymentApp("确认支付"));
  ASSERT_EQ(alertInFront(), kWeChatPaid);
  // The same result URL again shows nothing more.
  ui::Application::shared().openURL(sdk::PaymentApp::returnedURLs().back(), "com.tencent.xin");
  h->runPending();
  EXPECT_EQ(h->alerts().size(), 1u);
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settleAll();
  ASSERT_TRUE(h->top<MyMoneyViewController>()) << "one screen back";
  EXPECT_EQ(shownBalance(), "210.00");
  std::vector<std::string> after = rechargeRecords();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0].rfind("微信充值 10.00元", 0), 0u) << after[0];

  // The provider's confirmation sent again counts once.
  ASSERT_EQ(sdk::PaymentApp::confirmations().size(), 1u);
  std::optional<foundation::HttpResponse> again;
  foundation::HttpClient::shared().post(
      foundation::Settings::current().serverBaseUrl + sdk::PaymentApp::kConfirmationPath,
      sdk::PaymentApp::confirmations().back(),
      [&again](foundation::HttpResponse response) { again = std::move(response); });
  ASSERT_TRUE(h->runUntil([&] { return again.has_value(); }));
  EXPECT_EQ(again->status, 200);
  EXPECT_EQ(rechargeRecords().size(), 4u);
  EXPECT_EQ(shownBalance(), "210.00");
}

// An order whose WeChat payment was cancelled stays payable and is paid by coins; another is paid
// by Alipay. Both are then listed paid, and the coins paid only the first.
TEST_F(PaymentRoadTest, CancelledOrderPaymentStaysPayableByCoinsAndAlipayPaysAnother) {
  const std::string byCoins = "HZCD_DC0010520240725193000007";
  const std::string byAlipay = "VELM_AC0000120240801083000008";
  ASSERT_NO_FATAL_FAILURE(launchAndLogIn("13700000002", "demo789"));
  settleAll();
  EXPECT_TRUE(h->isShowing("沐橙币：100.00元"));

  ASSERT_NO_FATAL_FAILURE(openFromUserCentre("我的订单"));
  ASSERT_NO_FATAL_FAILURE(payOrder(byCoins));
  ASSERT_NO_FATAL_FAILURE(tapWay(0));
  EXPECT_EQ(sheetInFront(), "微信支付 · ¥45.00 | [确认支付, 取消]");
  ASSERT_NO_FATAL_FAILURE(answerPaymentApp("取消"));
  ASSERT_EQ(alertInFront(), kWeChatCancelled);
  ASSERT_TRUE(h->pressAlertButton("确认"));
  ASSERT_NO_FATAL_FAILURE(tapWay(2));
  h->advance(0.2);
  ASSERT_NO_FATAL_FAILURE(typeOnKeyboard("246813"));
  ASSERT_EQ(alertInFront(), "支付结果 | 支付成功 | [确认] tag=103");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settleAll();
  ASSERT_TRUE(h->top<MainViewController>());
  EXPECT_TRUE(h->isShowing("沐橙币：55.00元"));

  ASSERT_NO_FATAL_FAILURE(openFromUserCentre("我的订单"));
  ASSERT_NO_FATAL_FAILURE(payOrder(byAlipay));
  ASSERT_NO_FATAL_FAILURE(tapWay(1));
  EXPECT_EQ(sheetInFront(), "支付宝 · 充电订单" + byAlipay + " · ¥12.40 | [确认支付, 取消]");
  ASSERT_NO_FATAL_FAILURE(answerPaymentApp("确认支付"));
  ASSERT_EQ(alertInFront(), "支付结果 | 支付成功 | [确认] tag=101");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settleAll();
  ASSERT_TRUE(h->top<MainViewController>());
  EXPECT_TRUE(h->isShowing("沐橙币：55.00元")) << "Alipay paid, not the coins";

  ASSERT_NO_FATAL_FAILURE(openFromUserCentre("我的订单"));
  EXPECT_TRUE(h->isShowing("未发现可支付订单"));
  ASSERT_TRUE(h->tapText("已支付"));
  EXPECT_GE(rowOf(1, byCoins), 0);
  EXPECT_GE(rowOf(1, byAlipay), 0);
}

// The service stops the charge but its answer is lost: "结束充电失败". The second stop reaches the
// bill, which WeChat pays; the order is then listed paid.
TEST_F(PaymentRoadTest, StopRepeatedAfterALostAnswerReachesTheBillWhichWeChatPays) {
  ASSERT_NO_FATAL_FAILURE(launchAndLogIn("13800000000", "demo123"));
  ASSERT_NO_FATAL_FAILURE(scanPile("VELM_AC00001"));
  ASSERT_NO_FATAL_FAILURE(tapAndSettle("开始充电"));
  settleAll();
  auto monitor = h->top<ChargMonitorViewController>();
  ASSERT_TRUE(monitor);
  const std::string orderId = monitor->orderId;
  // Ten minutes of polls. Two may overlap when answers come slowly (a loaded machine), and the
  // older overlay then leaves 0.5 s after the last answer: settleAll lets it go.
  h->advance(600);
  settleAll();

  service_->loseNextAnswer("/stopChargingAPP.ajax");
  ASSERT_NO_FATAL_FAILURE(tapAndSettle("结束充电"));
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settle();
  ASSERT_EQ(alertInFront(), "提示 | 结束充电失败 | [确认]");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  ASSERT_NO_FATAL_FAILURE(tapAndSettle("结束充电"));
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settleAll();
  ASSERT_TRUE(h->top<EndJoinOrderViewController>());
  EXPECT_TRUE(h->isShowing(orderId));

  ASSERT_NO_FATAL_FAILURE(tapAndSettle("去支付"));
  h->advance(1);
  ASSERT_TRUE(h->top<PayViewController>());
  ASSERT_NO_FATAL_FAILURE(tapWay(0));
  ASSERT_NO_FATAL_FAILURE(answerPaymentApp("确认支付"));
  ASSERT_EQ(alertInFront(), kWeChatPaid);
  ASSERT_TRUE(h->pressAlertButton("确认"));
  settleAll();
  EXPECT_TRUE(h->top<QRViewController>());

  ASSERT_TRUE(h->tapTab(3));
  settleAll();
  EXPECT_TRUE(h->isShowing("沐橙币：200.00元")) << "WeChat paid, not the coins";
  ASSERT_NO_FATAL_FAILURE(openFromUserCentre("我的订单"));
  EXPECT_TRUE(h->isShowing("未发现可支付订单"));
  ASSERT_TRUE(h->tapText("已支付"));
  EXPECT_GE(rowOf(1, orderId), 0);
}

}  // namespace
}  // namespace velmorta
