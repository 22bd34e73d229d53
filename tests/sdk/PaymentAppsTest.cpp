/*
 * Tests the payment SDKs used by the app. WXApi decodes return URLs for the registered app id into
 * responses and records pay requests. AlipaySDK keeps one waiting payment, whose callback runs on
 * the main queue, and routes result URLs to it or to a fallback completion. PaymentApp, brought in
 * front by either SDK, shows an action sheet that blocks the app behind it. Cancelling or failing
 * returns a result URL at once, while paying first posts a signed confirmation to the server named
 * in the settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/PaymentApp.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sdk/StandInTest.h"
#include "support/ScriptedServer.h"

namespace {

// The registered app id doubles as the scheme that return URLs must carry.
constexpr const char* kAppId = "wxvelmortatest01";

class RecordingWXDelegate : public sdk::WXApiDelegate {
 public:
  // Keeps only the last response, and records whether it was a PayResp or another BaseResp.
  void onResp(sdk::BaseResp& resp) override {
    ++calls;
    isPay = dynamic_cast<sdk::PayResp*>(&resp) != nullptr;
    errCode = resp.errCode;
    errStr = resp.errStr;
  }
  int calls = 0;
  bool isPay = false;
  int errCode = 0;
  std::string errStr;
};

using WXApiTest = StandInTest;

TEST_F(WXApiTest, ReturnUrlsDecodeIntoResponses) {
  sdk::WXApi::registerApp(kAppId, "velmorta");
  const std::string scheme = kAppId;
  // A return URL must use the registered scheme, compared ignoring case, and a pay or message host
  // with an integer ret that fits an int; message gives a non-pay response. Anything else is
  // refused without calling the delegate: another scheme or app id, a non-numeric or overflowing
  // ret, a missing ret, an oauth path, or a non-URL. An errStr with spaces and & survives the
  // round trip.
  struct Case {
    std::string url;
    bool decoded, pay;
    int errCode;
    std::string errStr;
  } cases[] = {
      {sdk::WXApi::returnURLForErrCode(0), true, true, 0, ""},
      {sdk::WXApi::returnURLForErrCode(-2, "用户取消 & 返回"), true, true, -2, "用户取消 & 返回"},
      {"WXVELMORTATEST01://pay/?ret=-1", true, true, -1, ""},
      {scheme + "://message/?ret=0", true, false, 0, ""},
      {"velmorta://pay/?ret=0", false, false, 0, ""},
      {"wx0000000000000000://pay/?ret=0", false, false, 0, ""},
      {scheme + "://pay/?ret=abc", false, false, 0, ""},
      {scheme + "://pay/?ret=1x", false, false, 0, ""},
      {scheme + "://pay/?ret=99999999999", false, false, 0, ""},
      {scheme + "://pay/", false, false, 0, ""},
      {scheme + "://oauth?code=1&ret=0", false, false, 0, ""},
      {"", false, false, 0, ""},
      {"not a url", false, false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    RecordingWXDelegate delegate;
    EXPECT_EQ(sdk::WXApi::handleOpenURL(c.url, &delegate), c.decoded);
    ASSERT_EQ(delegate.calls, c.decoded ? 1 : 0);
    if (!c.decoded) continue;
    EXPECT_EQ(delegate.isPay, c.pay);
    EXPECT_EQ(delegate.errCode, c.errCode);
    EXPECT_EQ(delegate.errStr, c.errStr);
  }
  // With no errStr, the URL is exactly the scheme followed by ://pay/?ret=0.
  EXPECT_EQ(sdk::WXApi::returnURLForErrCode(0), scheme + "://pay/?ret=0");
}

TEST_F(WXApiTest, NothingIsDecodedBeforeRegistrationAndRequestsAreRecorded) {
  RecordingWXDelegate delegate;
  // Before registerApp nothing decodes, even a well-formed URL for this id.
  EXPECT_FALSE(sdk::WXApi::handleOpenURL(std::string(kAppId) + "://pay/?ret=0", &delegate));
  EXPECT_EQ(delegate.calls, 0);

  sdk::PayReq req;
  req.partnerId = "test-partner";
  req.prepayId = "test-prepay-0001";
  req.nonceStr = "test-nonce";
  // The largest 32-bit timestamp checks that the value is carried intact.
  req.timeStamp = 4294967295u;
  req.package = "Sign=WXPay";
  req.sign = "test-unsigned";
  sdk::WXApi::setWXAppInstalled(false);
  EXPECT_FALSE(sdk::WXApi::sendReq(req));
  sdk::WXApi::setWXAppInstalled(true);
  sdk::WXApi::registerApp(kAppId, "velmorta");
  EXPECT_TRUE(sdk::WXApi::sendReq(req));
  // Two requests are recorded, though only the second was accepted: the one refused while the app
  // was uninstalled is kept as well.
  ASSERT_EQ(sdk::WXApi::sentPayRequests().size(), 2u);
  EXPECT_EQ(sdk::WXApi::sentPayRequests()[1].timeStamp, 4294967295u);
  EXPECT_EQ(sdk::WXApi::sentPayRequests()[1].prepayId, req.prepayId);
  EXPECT_EQ(sdk::WXApi::registrations(),
            (std::vector<sdk::WXApi::Registration>{{kAppId, "velmorta"}}));
}

using AlipaySDKTest = StandInTest;

// One payment waits at a time: a new one takes the place of the one before, whose callback never
// runs. The harness completes it on the main queue.
TEST_F(AlipaySDKTest, PaymentWaitsUntilCompletedOnTheMainQueue) {
  auto& alipay = sdk::AlipaySDK::defaultService();
  std::vector<std::string> results;
  alipay.payOrder("order=1&sign=abc", "velmorta", [&](const foundation::Json& resultDic) {
    results.push_back("1:" + resultDic["resultStatus"].asString());
  });
  alipay.payOrder("order=2", "velmorta", [&](const foundation::Json& resultDic) {
    results.push_back("2:" + resultDic["resultStatus"].asString() + ":" +
                      resultDic["memo"].asString());
  });
  // payments() keeps both orders, but only one is pending, because the second replaced the first.
  ASSERT_EQ(alipay.payments().size(), 2u);
  EXPECT_EQ(alipay.payments()[0].orderString, "order=1&sign=abc");
  EXPECT_EQ(alipay.payments()[0].fromScheme, "velmorta");
  EXPECT_EQ(sdk::AlipaySDK::pendingPaymentCount(), 1u);

  // A turn alone completes nothing; the payment waits for the harness.
  foundation::RunLoop::main().runPending();
  EXPECT_TRUE(results.empty());
  // Completion marks only the second payment and queues its callback. The first is never
  // completed.
  EXPECT_TRUE(sdk::AlipaySDK::completePendingPayment("6001", "用户中途取消"));
  EXPECT_TRUE(results.empty()) << "the callback runs on the main queue, not inside the call";
  EXPECT_FALSE(alipay.payments()[0].completed);
  EXPECT_TRUE(alipay.payments()[1].completed);
  EXPECT_FALSE(sdk::AlipaySDK::completePendingPayment("9000", "")) << "nothing waits";
  foundation::RunLoop::main().runPending();
  EXPECT_EQ(results, (std::vector<std::string>{"2:6001:用户中途取消"}));
}

// A payment result URL goes to the waiting payment's callback, once; with none waiting, to the
// completion the handler is given.
TEST_F(AlipaySDKTest, ResultUrlsReachTheWaitingPaymentOnceThenTheirCompletions) {
  auto& alipay = sdk::AlipaySDK::defaultService();
  // Status 9000 and a memo with a space and & check that both fields are encoded and decoded.
  const std::string payment = sdk::AlipaySDK::returnURLForResult("velmorta", "9000", "支付 成功&");
  std::vector<foundation::Json> paid;
  std::vector<foundation::Json> standby;
  alipay.payOrder("order=1", "velmorta",
                  [&](const foundation::Json& resultDic) { paid.push_back(resultDic); });
  // The same URL arrives twice. The first reaches the waiting payment's callback and ends it. The
  // second finds none and goes to its own completion, with an equal dictionary.
  for (int time = 0; time < 2; ++time) {
    alipay.processOrderWithPaymentResult(
        payment, [&](const foundation::Json& resultDic) { standby.push_back(resultDic); });
  }
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["resultStatus"].asString(), "9000");
  EXPECT_EQ(paid[0]["memo"].asString(), "支付 成功&");
  ASSERT_EQ(standby.size(), 1u) << "the second result finds no payment waiting";
  EXPECT_EQ(standby[0], paid[0]);
  EXPECT_TRUE(alipay.payments()[0].completed);

  foundation::Json got;
  // The query parameters of an auth URL become the dictionary's fields, and an unparseable URL
  // still yields an empty object.
  alipay.processAuthResult("velmorta://platformapi/?result_code=200",
                           [&](const foundation::Json& d) { got = d; });
  EXPECT_EQ(got["result_code"].asString(), "200");
  alipay.processAuthResult("::bad", [&](const foundation::Json& d) { got = d; });
  EXPECT_TRUE(got.isObject());
  EXPECT_EQ(got.size(), 0u);
  // Every URL handed in is recorded, including the repeat and the bad one.
  EXPECT_EQ(alipay.paymentResultURLs(), (std::vector<std::string>{payment, payment}));
  EXPECT_EQ(alipay.authResultURLs(),
            (std::vector<std::string>{"velmorta://platformapi/?result_code=200", "::bad"}));
}

class PaymentAppTest : public StandInTest {
 protected:
  // Hosts a plain view controller so the payment app's sheet has a window, and registers the app
  // id so WXApi return URLs decode.
  PaymentAppTest() {
    harness_.host(std::make_shared<ui::ViewController>());
    sdk::WXApi::registerApp(kAppId, "velmorta");
  }

  // WeChat gets a pay request for the stand-in provider's payment "P-77" of 10.85 yuan.
  static void payWithWeChat() {
    sdk::PayReq req;
    req.prepayId = "P-77";
    // total_fee 1085 divided by 100 gives the 10.85 in the sheet heading.
    req.package = "Sign=WXPay&total_fee=1085";
    ASSERT_TRUE(sdk::WXApi::sendReq(req));
  }
  static void payWithAlipay() {
    // The subject and total_fee from the quoted order string appear in the heading. No callback is
    // given.
    sdk::AlipaySDK::defaultService().payOrder(
        R"(partner="p"&out_trade_no="A-12"&subject="沐橙币充值"&total_fee="20.50"&sign="s")",
        "velmorta", {});
  }

  std::shared_ptr<ui::ActionSheet> sheetInFront() const {
    // The last sheet the harness lists is the one in front.
    auto sheets = harness_.actionSheets();
    return sheets.empty() ? nullptr : sheets.back();
  }
};

// Handed a payment, the app comes in front as a sheet with its name and the amount; nothing
// behind it takes a touch. Cancelled or failed, it returns with its result URL and moves nothing.
TEST_F(PaymentAppTest, InFrontUntilTheUserCancelsOrItFails) {
  using sdk::PaymentApp;
  struct Case {
    const char* name;
    std::function<void()> handOver;
    std::string heading;
    std::function<void()> answer;
    std::string returned;
  };
  const Case cases[] = {
      {.name = "WeChat cancelled on its sheet",
       .handOver = payWithWeChat,
       .heading = "微信支付 · ¥10.85",
       .answer = [this] { ASSERT_TRUE(harness_.pressSheetButton("取消")); },
       .returned = sdk::WXApi::returnURLForErrCode(-2, "用户取消")},
      {.name = "WeChat refuses",
       .handOver = payWithWeChat,
       .heading = "微信支付 · ¥10.85",
       .answer = [] { ASSERT_TRUE(PaymentApp::answer(PaymentApp::Answer::Fail)); },
       .returned = sdk::WXApi::returnURLForErrCode(-1, "支付失败")},
      {.name = "Alipay cancelled",
       .handOver = payWithAlipay,
       .heading = "支付宝 · 沐橙币充值 · ¥20.50",
       .answer = [] { ASSERT_TRUE(PaymentApp::answer(PaymentApp::Answer::Cancel)); },
       .returned = sdk::AlipaySDK::returnURLForResult("velmorta", "6001", "用户中途取消")},
      {.name = "Alipay refuses",
       .handOver = payWithAlipay,
       .heading = "支付宝 · 沐橙币充值 · ¥20.50",
       .answer = [] { ASSERT_TRUE(PaymentApp::answer(PaymentApp::Answer::Fail)); },
       .returned = sdk::AlipaySDK::returnURLForResult("velmorta", "4000", "订单支付失败")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.handOver();
    ASSERT_TRUE(PaymentApp::inFront());
    auto sheet = sheetInFront();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->description(), c.heading + " | [确认支付, 取消]");
    EXPECT_FALSE(harness_.window()->tap({187, 300})) << "the app behind takes no touch";
    c.answer();
    EXPECT_FALSE(PaymentApp::inFront());
    EXPECT_FALSE(sheetInFront());
    ASSERT_FALSE(PaymentApp::returnedURLs().empty());
    EXPECT_EQ(PaymentApp::returnedURLs().back(), c.returned);
    // Answering again fails because the app has left the front, so each case starts from that
    // state.
    EXPECT_FALSE(PaymentApp::answer(PaymentApp::Answer::Pay)) << "nothing is in front";
  }
  // Cancels and failures never send a confirmation to the service.
  EXPECT_TRUE(PaymentApp::confirmations().empty());

  // A result that reaches the app by URL meanwhile brings it back in front.
  ASSERT_NO_FATAL_FAILURE(payWithWeChat());
  // With a nullptr delegate, the URL is handled only for its effect on the payment app.
  sdk::WXApi::handleOpenURL(sdk::WXApi::returnURLForErrCode(0), nullptr);
  EXPECT_FALSE(PaymentApp::inFront());
  EXPECT_FALSE(sheetInFront());
}

// Paid, the app first confirms the payment to the service, signed with the providers' key, and
// returns paid only when the service took it.
TEST_F(PaymentAppTest, PayConfirmsToTheServiceFirstThenReturnsItsOutcome) {
  using sdk::PaymentApp;
  testsupport::ScriptedServer server;
  server.start();
  // Points the settings at the scripted server, so the confirmation request goes to it.
  auto settings = foundation::Settings::current();
  settings.serverBaseUrl = server.baseUrl();
  foundation::Settings::setCurrent(settings);
  struct Case {
    const char* name;
    std::string answer;
    int status;
    int errCode;
  };
  const Case cases[] = {
      {"taken", R"({"msg":"success","success":1})", 200, 0},
      {"refused", R"({"msg":"该订单已经被支付","success":0})", 200, -1},
      {"server error", R"({"msg":"success"})", 500, -1},
  };
  // The payment succeeds only when the server answers 200 with success 1. A success of 0 or a
  // status of 500 both return errCode -1 with the failure message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer(PaymentApp::kConfirmationPath, c.answer, c.status);
    ASSERT_NO_FATAL_FAILURE(payWithWeChat());
    // While confirming, the sheet shows progress with no buttons and refuses Cancel.
    ASSERT_TRUE(harness_.pressSheetButton("确认支付"));
    EXPECT_TRUE(PaymentApp::isConfirming());
    ASSERT_TRUE(sheetInFront());
    EXPECT_EQ(sheetInFront()->description(), "微信支付 · 正在确认支付… | []");
    EXPECT_FALSE(PaymentApp::answer(PaymentApp::Answer::Cancel)) << "it is confirming";
    ASSERT_TRUE(harness_.runUntil([] { return !PaymentApp::isConfirming(); }));
    EXPECT_FALSE(sheetInFront());
    EXPECT_EQ(PaymentApp::returnedURLs().back(),
              sdk::WXApi::returnURLForErrCode(c.errCode, c.errCode ? "支付失败" : ""));
    auto request = server.lastRequest(PaymentApp::kConfirmationPath);
    ASSERT_TRUE(request);
    // paymentId comes from the request's prepayId, and payType names the WXApi route.
    EXPECT_EQ(request->field("paymentId"), "P-77");
    EXPECT_EQ(request->field("payType"), "WXPAY");
    // HMAC-SHA256 of "payType=WXPAY&paymentId=P-77" under the default key, as the service checks.
    EXPECT_EQ(request->field("sign"),
              "321d85ded5e762a399ed3122ff5b9eeecd7799abc4a265842cc2fba7f0751f97");
  }
  // Each confirmation attempt is recorded, whatever the server answered.
  EXPECT_EQ(PaymentApp::confirmations().size(), 3u);
}

// Without the payment apps (the setting, or the harness), WeChat says it is not installed and
// takes nothing.
TEST_F(PaymentAppTest, WithoutThePaymentAppsWeChatIsNotInstalled) {
  auto settings = foundation::Settings::current();
  // With the setting off, the app counts as uninstalled, so sendReq refuses and no sheet comes in
  // front.
  settings.paymentAppsInstalled = false;
  foundation::Settings::setCurrent(settings);
  EXPECT_FALSE(sdk::WXApi::isWXAppInstalled());
  EXPECT_FALSE(sdk::WXApi::sendReq(sdk::PayReq{}));
  EXPECT_FALSE(sdk::PaymentApp::inFront());
  // The harness override wins over the setting until reset() drops it.
  sdk::WXApi::setWXAppInstalled(true);
  EXPECT_TRUE(sdk::WXApi::isWXAppInstalled());
  sdk::WXApi::reset();
  EXPECT_FALSE(sdk::WXApi::isWXAppInstalled()) << "as the settings say again";
}

}  // namespace
