/*
 * Hands a payment the server prepared to WeChat or Alipay and reports the outcome as alerts.
 * requestPayment checks for WeChat through weChatInstalled, then passes the answer's data to
 * payWithWeChat or payWithAlipay. A WeChat result comes back later through WXApiManager, and
 * weChatResultTag turns it into an alert tag. Alipay answers in its own callback, which goes
 * straight to showResult. loggable masks an Alipay order string before the answer is logged.
 */
#include "payment/PaymentHandOff.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/WXApi.h"
#include "platform/sdk/WXApiObject.h"

namespace velmorta {

namespace {

// WeChat takes the time stamp as 32 bits; anything that does not fit is no time stamp.
std::uint32_t timeStampOf(const foundation::Json& value) {
  const std::int64_t seconds = foundation::integer(value);
  // Out-of-range seconds become 0, e.g. -5 or 5000000000 yield 0, while 1700000000 passes
  // unchanged.
  if (seconds < 0 || seconds > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::uint32_t>(seconds);
}

}  // namespace

bool PaymentHandOff::weChatInstalled(const std::shared_ptr<ui::AlertViewDelegate>& screen) {
  if (sdk::WXApi::isWXAppInstalled()) return true;
  auto alert = std::make_shared<ui::AlertView>("提示", "该设备未安装微信", screen, "取消",
                                               std::vector<std::string>{"确认"});
  alert->show();
  return false;
}

void PaymentHandOff::payWithWeChat(const foundation::Json& data,
                                   const std::weak_ptr<WXApiManagerDelegate>& screen) {
  if (!data.isObject()) return;
  // The paying screen becomes the manager's delegate before the request goes out.
  WXApiManager::sharedManager().delegate = screen;
  sdk::PayReq request;
  request.partnerId = foundation::text(data["partnerid"]);
  request.prepayId = foundation::text(data["prepayid"]);
  request.nonceStr = foundation::text(data["noncestr"]);
  request.timeStamp = timeStampOf(data["timestamp"]);
  request.package = foundation::text(data["package"]);
  request.sign = foundation::text(data["sign"]);
  // Only a request WeChat accepted is recorded as handed over. A rejected one leaves any earlier
  // waiting hand-off in place and never gets a result.
  if (sdk::WXApi::sendReq(request)) {
    WXApiManager::sharedManager().handedOver(screen);
  } else {
    foundation::Log::info("WeChat did not take the payment");
  }
}

void PaymentHandOff::payWithAlipay(const foundation::Json& data,
                                   std::shared_ptr<ui::AlertViewDelegate> screen, int successTag) {
  // Non-string or empty data returns before Alipay is called, so no alert is shown either.
  if (!data.isString() || data.asString().empty()) return;
  sdk::AlipaySDK::defaultService().payOrder(
      data.asString(), foundation::Settings::current().appScheme,
      [screen = std::move(screen), successTag](const foundation::Json& resultDic) {
        const std::string status = foundation::text(resultDic["resultStatus"]);
        foundation::Log::info("resultStatus = " +
                              foundation::Log::allowListedValue("resultStatus", status));
        // Only resultStatus "9000" counts as success. Any other status, including a missing one,
        // shows Alipay's memo with tag 0.
        if (status == kAlipaySuccess) {
          showResult(screen, "支付成功", successTag);
        } else {
          showResult(screen, foundation::text(resultDic["memo"]));
        }
      });
}

int PaymentHandOff::weChatResultTag(const std::string& message, int successTag) {
  // The message is compared exactly with WXApiManager's success text; kPayFailed or any other text
  // yields 0.
  if (message == WXApiManager::kPaySuccess) return successTag;
  foundation::Log::info("ert");
  return 0;
}

void PaymentHandOff::showResult(const std::weak_ptr<ui::AlertViewDelegate>& screen,
                                const std::string& message, int tag) {
  auto alert = std::make_shared<ui::AlertView>("支付结果", message, screen, "确认");
  alert->setTag(tag);
  alert->show();
}

std::string PaymentHandOff::loggable(const foundation::Json& answer) {
  // Only a string "data" is replaced; an object, which WeChat payments carry, is dumped as it is.
  if (answer["data"].isString()) return answer.with("data", "***").dump();
  return answer.dump();
}

}  // namespace velmorta
