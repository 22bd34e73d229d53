/*
 * Checks what AppDelegate's launch sets up and where URLs opened by other apps end up. The tests
 * cover several things: the map API key reaching the navigation and map SDKs and its order, the
 * WeChat registration, the alert for an empty key and the launch pause on the harness clock. They
 * also cover the dispatch of returning URLs by scheme and host, what the log keeps of them, and
 * how WXApiManager hands a WeChat payment result to a screen. Each test builds its own AppHarness
 * and launches through launchApp.
 */
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "payment/WXApiManager.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/NaviServices.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/LogLines.h"

namespace velmorta {
namespace {

// A WXApiManagerDelegate that records each message passed to clickAlert, in call order, so a test
// can count what a screen was shown.
class RecordingScreen : public WXApiManagerDelegate {
 public:
  void clickAlert(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Sets "YESORNO" before launch so AppDelegate skips the first-launch guide and builds the tabs and
// the map page.
std::shared_ptr<AppDelegate> launchApp(AppHarness& h) {
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  return h.launch<AppDelegate>();
}

TEST(LaunchConfigurationTest, KeysGoToNavigationThenMapAndWeChatIsRegistered) {
  AppHarness h;
  launchApp(h);
  const auto& key = foundation::Settings::current().mapApiKey;
  // The navigation SDK gets the key once; the map SDK gets it at start-up and again from the map
  // page.
  ASSERT_EQ(sdk::NaviServices::shared().apiKeySettings().size(), 1u);
  // Start-up, then the map page again when it builds its map.
  ASSERT_EQ(sdk::MapServices::shared().apiKeySettings().size(), 2u);
  const auto navi = sdk::NaviServices::shared().apiKeySettings()[0];
  const auto map = sdk::MapServices::shared().apiKeySettings()[0];
  EXPECT_EQ(navi.apiKey, key);
  EXPECT_EQ(map.apiKey, key);
  EXPECT_EQ(sdk::MapServices::shared().apiKeySettings()[1].apiKey, key);
  // The sequence numbers order the calls across both SDKs, so a smaller number means the earlier
  // call.
  EXPECT_LT(navi.sequence, map.sequence) << "the navigation SDK gets the key first";
  // A non-empty key raises no alert; the next test shows the one alert an empty key raises.
  EXPECT_TRUE(h.alerts().empty());
  ASSERT_EQ(sdk::WXApi::registrations().size(), 1u);
  EXPECT_EQ(sdk::WXApi::registrations()[0],
            (sdk::WXApi::Registration{foundation::Settings::current().weChatAppId, "velmorta"}));
}

TEST(LaunchConfigurationTest, EmptyKeyIsReportedAndStillSet) {
  AppHarness h;
  auto settings = foundation::Settings::current();
  // Launch reads Settings::current(), so the blank key has to be stored before launchApp runs.
  settings.mapApiKey = "";
  foundation::Settings::setCurrent(settings);
  launchApp(h);
  ASSERT_EQ(h.alerts().size(), 1u);
  EXPECT_EQ(h.topAlert()->title(), "提示");
  EXPECT_EQ(h.topAlert()->message(), "apiKey为空，请检查key是否正确设置");
  EXPECT_EQ(h.topAlert()->buttonTitles(), std::vector<std::string>{"OK"});
  // The empty key is still handed to the map SDK rather than skipped.
  EXPECT_EQ(sdk::MapServices::shared().apiKey(), "");
  EXPECT_EQ(sdk::NaviServices::shared().apiKeySettings().size(), 1u);
  EXPECT_TRUE(h.pressAlertButton("OK"));
}

TEST(LaunchConfigurationTest, LaunchPauseRunsOnTheClockBeforeTheWindowShows) {
  AppHarness::Options options;
  // A pause of 3 seconds; it is spent on the harness clock, so the elapsed clock time must be
  // exactly 3.0.
  options.launchDelay = 3.0;
  AppHarness h(options);
  const double before = h.clock()->now();
  launchApp(h);
  EXPECT_DOUBLE_EQ(h.clock()->now() - before, 3.0);
  EXPECT_TRUE(h.window()->isKeyWindow());
}

TEST(LaunchConfigurationTest, ReturningUrlsReachOnlyTheirOwnHandlers) {
  AppHarness h;
  auto delegate = launchApp(h);
  const auto& settings = foundation::Settings::current();
  const std::string app = settings.appScheme;
  const std::string wx = settings.weChatAppId;
  struct Case {
    std::string url;
    bool alipayPayment;
    bool alipayAuth;
    bool weChat;
  };
  // Fields left out of a case default to false. The app's own scheme is routed by host: safepay
  // goes to Alipay payment, platformapi to Alipay authorisation, any other host to neither. A
  // foreign scheme goes nowhere even with the safepay host, the WeChat app id scheme reaches
  // WeChat for pay and message alike, and a string that is not a URL reaches nothing.
  const Case cases[] = {
      {.url = app + "://safepay/?resultStatus=9000&memo=ok", .alipayPayment = true},
      {.url = app + "://platformapi/startapp?x=1", .alipayAuth = true},
      {.url = app + "://other/path"},
      {.url = "evil://safepay/?resultStatus=9000"},
      {.url = wx + "://pay/?ret=0", .weChat = true},
      {.url = wx + "://message/?ret=0", .weChat = true},
      {.url = "notaurl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // The Alipay records are reset for each case, but the WeChat list only grows, so it is
    // compared against its size before the case.
    sdk::AlipaySDK::reset();
    const auto handledBefore = sdk::WXApi::handledURLs().size();
    // openURL answers true for every case, including those no handler takes.
    EXPECT_TRUE(ui::Application::shared().openURL(c.url, "com.example.wallet"));
    const auto& alipay = sdk::AlipaySDK::defaultService();
    EXPECT_EQ(alipay.paymentResultURLs().size(), c.alipayPayment ? 1u : 0u);
    EXPECT_EQ(alipay.authResultURLs().size(), c.alipayAuth ? 1u : 0u);
    EXPECT_EQ(sdk::WXApi::handledURLs().size() - handledBefore, c.weChat ? 1u : 0u);
  }
  const auto handledBefore = sdk::WXApi::handledURLs().size();
  // Through handleOpenURL both calls answer true, yet only the WeChat URL adds to WeChat's handled
  // list.
  EXPECT_TRUE(ui::Application::shared().handleOpenURL(wx + "://pay/?ret=0"));
  EXPECT_TRUE(ui::Application::shared().handleOpenURL(app + "://safepay/"));
  EXPECT_EQ(sdk::WXApi::handledURLs().size() - handledBefore, 1u);
}

// What the app writes of a returning payment app's URL (its arrival, its source, that WeChat is
// not its addressee, the result read from it) keeps the order's signature and the authorisation
// code out of the log.
TEST(LaunchConfigurationTest, ReturningPaymentUrlsLeaveNoSecretInTheLog) {
  AppHarness h;
  launchApp(h);
  const std::string app = foundation::Settings::current().appScheme;
  // The marker S3CR3T sits in a different place in each URL: a signed order string, a JSON
  // response with a sign field, and an auth_code.
  const std::string urls[] = {
      app +
          "://safepay/?resultStatus=9000&result=partner%3D%222088%22%26sign%3D%22S3CR3T%2B%"
          "2F%3D%3D%22%26sign_type%3D%22RSA%22",
      app +
          "://safepay/?resultStatus=9000&result=%7B%22alipay_trade_app_pay_response%22%3A%7B%"
          "22code%22%3A%2210000%22%7D%2C%22sign%22%3A%22S3CR3T%22%7D",
      app +
          "://platformapi/?resultStatus=9000&result=success%3Dtrue%26auth_code%3DS3CR3T%26"
          "result_code%3D200",
  };
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    LogLines log;
    EXPECT_TRUE(ui::Application::shared().openURL(url, "script"));
    // Every one of these log lines must appear for each URL, while the marker must appear in none.
    for (const char* line : {"跳转到URL schema中配置的地址-->", "--script",
                             "ignored URL not addressed to WeChat", "result = "}) {
      EXPECT_TRUE(log.contains(line)) << line;
    }
    EXPECT_FALSE(log.contains("S3CR3T"));
  }
}

// A WeChat result goes, once, to the screen that handed the payment over, even when another
// screen registered after the hand-off; a result with nothing handed over reaches no screen. Both
// are logged.
TEST(LaunchConfigurationTest, WeChatPaymentResultReachesTheScreenThatHandedItOverOnce) {
  AppHarness h;
  launchApp(h);
  LogLines log;
  auto payPage = std::make_shared<RecordingScreen>();
  auto rechargePage = std::make_shared<RecordingScreen>();
  auto& manager = WXApiManager::sharedManager();
  const std::string paid = sdk::WXApi::returnURLForErrCode(0);
  auto weChatReturns = [](const std::string& url) {
    ui::Application::shared().openURL(url, "com.tencent.xin");
  };
  // Registering as delegate without a hand-off is not enough: the result is logged and no screen
  // gets it.
  manager.delegate = payPage;
  weChatReturns(paid);
  EXPECT_TRUE(payPage->messages.empty());
  EXPECT_TRUE(log.contains("WeChat payment result with no payment handed over: not shown"));

  // Once payPage has been handed the payment, a delegate registered later does not take its place,
  // and the second identical result adds no second message.
  manager.handedOver(payPage);
  manager.delegate = rechargePage;  // loaded after the hand-off
  weChatReturns(paid);
  weChatReturns(paid);
  EXPECT_EQ(payPage->messages, std::vector<std::string>{"支付成功"});
  EXPECT_TRUE(rechargePage->messages.empty());
  EXPECT_TRUE(log.contains("not by the one that registered since"));

  // A response that is not a payment's reaches no screen and leaves the hand-off waiting and the
  // last result text.
  manager.handedOver(rechargePage);
  // A message response leaves the hand-off waiting, so the cancelled payment that follows (code
  // -2) still reaches rechargePage.
  weChatReturns(foundation::Settings::current().weChatAppId + "://message/?ret=0");
  EXPECT_TRUE(rechargePage->messages.empty());
  EXPECT_EQ(manager.strMsg, "支付成功");
  weChatReturns(sdk::WXApi::returnURLForErrCode(-2, "用户取消"));
  EXPECT_EQ(rechargePage->messages, std::vector<std::string>{"支付结果：失败! \n 你已取消支付"});

  // A screen that has gone gets nothing.
  manager.handedOver(rechargePage);
  // Dropping the test's only pointer to the handed-over screen leaves no one to show the result,
  // while strMsg still takes its text.
  rechargePage.reset();
  log.clear();
  weChatReturns(paid);
  EXPECT_EQ(manager.strMsg, "支付成功");
  EXPECT_TRUE(log.contains("WeChat payment result for a screen that has gone: not shown"));
  // The manager is shared across tests, so its delegate is cleared before the next one runs.
  manager.delegate.reset();
}

}  // namespace
}  // namespace velmorta
