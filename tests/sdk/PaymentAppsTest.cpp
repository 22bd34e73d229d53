#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/WXApi.h"
#include "sdk/StandInTest.h"

namespace {

constexpr const char* kAppId = "wxvelmortatest01";

class RecordingWXDelegate : public sdk::WXApiDelegate {
 public:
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
  EXPECT_EQ(sdk::WXApi::returnURLForErrCode(0), scheme + "://pay/?ret=0");
}

TEST_F(WXApiTest, NothingIsDecodedBeforeRegistrationAndRequestsAreRecorded) {
  RecordingWXDelegate delegate;
  EXPECT_FALSE(sdk::WXApi::handleOpenURL(std::string(kAppId) + "://pay/?ret=0", &delegate));
  EXPECT_EQ(delegate.calls, 0);

  sdk::PayReq req;
  req.partnerId = "test-partner";
  req.prepayId = "test-prepay-0001";
  req.nonceStr = "test-nonce";
  req.timeStamp = 4294967295u;
  req.package = "Sign=WXPay";
  req.sign = "test-unsigned";
  sdk::WXApi::setWXAppInstalled(false);
  EXPECT_FALSE(sdk::WXApi::sendReq(req));
  sdk::WXApi::setWXAppInstalled(true);
  sdk::WXApi::registerApp(kAppId, "velmorta");
  EXPECT_TRUE(sdk::WXApi::sendReq(req));
  ASSERT_EQ(sdk::WXApi::sentPayRequests().size(), 2u);
  EXPECT_EQ(sdk::WXApi::sentPayRequests()[1].timeStamp, 4294967295u);
  EXPECT_EQ(sdk::WXApi::sentPayRequests()[1].prepayId, req.prepayId);
  EXPECT_EQ(sdk::WXApi::registrations(),
            (std::vector<sdk::WXApi::Registration>{{kAppId, "velmorta"}}));
}

using AlipaySDKTest = StandInTest;

TEST_F(AlipaySDKTest, PaymentWaitsUntilCompletedOnTheMainQueue) {
  auto& alipay = sdk::AlipaySDK::defaultService();
  std::vector<std::string> results;
  alipay.payOrder("order=1&sign=abc", "velmorta", [&](const foundation::Json& resultDic) {
    results.push_back("1:" + resultDic["resultStatus"].asString() + ":" +
                      resultDic["memo"].asString());
  });
  alipay.payOrder("order=2", "velmorta", [&](const foundation::Json& resultDic) {
    results.push_back("2:" + resultDic["resultStatus"].asString());
  });
  ASSERT_EQ(alipay.payments().size(), 2u);
  EXPECT_EQ(alipay.payments()[0].orderString, "order=1&sign=abc");
  EXPECT_EQ(alipay.payments()[0].fromScheme, "velmorta");
  EXPECT_EQ(sdk::AlipaySDK::pendingPaymentCount(), 2u);

  foundation::RunLoop::main().runPending();
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(sdk::AlipaySDK::completePendingPayment("6001", "用户中途取消"));
  EXPECT_TRUE(results.empty()) << "the callback runs on the main queue, not inside the call";
  EXPECT_TRUE(alipay.payments()[0].completed);
  EXPECT_FALSE(alipay.payments()[1].completed);
  foundation::RunLoop::main().runPending();
  EXPECT_TRUE(sdk::AlipaySDK::completePendingPayment("9000", ""));
  EXPECT_FALSE(sdk::AlipaySDK::completePendingPayment("9000", "")) << "nothing waits";
  foundation::RunLoop::main().runPending();
  EXPECT_EQ(results, (std::vector<std::string>{"1:6001:用户中途取消", "2:9000"}));
}

TEST_F(AlipaySDKTest, ResultUrlsReachTheirCompletionsAsDictionaries) {
  auto& alipay = sdk::AlipaySDK::defaultService();
  const std::string payment = sdk::AlipaySDK::returnURLForResult("velmorta", "9000", "支付 成功&");
  foundation::Json got;
  alipay.processOrderWithPaymentResult(payment, [&](const foundation::Json& d) { got = d; });
  EXPECT_EQ(got["resultStatus"].asString(), "9000");
  EXPECT_EQ(got["memo"].asString(), "支付 成功&");

  alipay.processAuthResult("velmorta://platformapi/?result_code=200",
                           [&](const foundation::Json& d) { got = d; });
  EXPECT_EQ(got["result_code"].asString(), "200");
  alipay.processAuthResult("::bad", [&](const foundation::Json& d) { got = d; });
  EXPECT_TRUE(got.isObject());
  EXPECT_EQ(got.size(), 0u);
  EXPECT_EQ(alipay.paymentResultURLs(), (std::vector<std::string>{payment}));
  EXPECT_EQ(alipay.authResultURLs(),
            (std::vector<std::string>{"velmorta://platformapi/?result_code=200", "::bad"}));
}

}  // namespace
