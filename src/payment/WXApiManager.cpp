/*
 * A process-wide singleton that receives WeChat's callbacks. It turns a payment response into a
 * success or failure text and delivers it to the screen recorded by handedOver. waiting_ pairs
 * each hand-off with one result: onResp clears it before calling the screen, so a repeated
 * response finds nothing waiting. delegate is set by screens but is only compared here, for the
 * log.
 */
#include "payment/WXApiManager.h"

#include <utility>

#include "platform/foundation/Log.h"
#include "platform/sdk/WXApiObject.h"

namespace velmorta {

WXApiManager& WXApiManager::sharedManager() {
  // A function-local static, built on first use and shared by every caller.
  static WXApiManager manager;
  return manager;
}

void WXApiManager::onReq(sdk::BaseReq&) {
  foundation::Log::info("调用onReq");
}

void WXApiManager::onResp(sdk::BaseResp& resp) {
  foundation::Log::info("调用OnResp");
  auto* pay = dynamic_cast<sdk::PayResp*>(&resp);
  // Responses that are not payment responses are ignored after the log line.
  if (!pay) return;
  // errCode 0 is success; any non-zero code sets the failure text.
  if (pay->errCode == 0) {
    strMsg = kPaySuccess;
    foundation::Log::info("支付成功－PaySuccess，retcode = " + std::to_string(pay->errCode));
  } else {
    strMsg = kPayFailed;
    foundation::Log::info("错误，retcode = " + std::to_string(pay->errCode) +
                          ", retstr = " + foundation::Log::allowListedValue("errStr", pay->errStr));
  }
  if (!waiting_) {
    foundation::Log::info("WeChat payment result with no payment handed over: not shown");
    return;
  }
  // The hand-off is cleared before the lock, so it is used up even when its screen has gone.
  auto screen = std::exchange(waiting_, std::nullopt)->lock();
  if (!screen) {
    foundation::Log::info("WeChat payment result for a screen that has gone: not shown");
    return;
  }
  if (delegate.lock() != screen) {
    foundation::Log::info(
        "WeChat payment result shown by the screen that handed it over, not by "
        "the one that registered since");
  }
  // strMsg keeps this text after the call, until the next payment response.
  screen->clickAlert(strMsg);
}

void WXApiManager::handedOver(const std::weak_ptr<WXApiManagerDelegate>& screen) {
  if (waiting_) foundation::Log::info("an earlier WeChat payment gets no result");
  waiting_ = screen;
}

}  // namespace velmorta
