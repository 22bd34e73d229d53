#include "payment/WXApiManager.h"

#include "platform/foundation/Log.h"
#include "platform/sdk/WXApiObject.h"

namespace velmorta {

WXApiManager& WXApiManager::sharedManager() {
  static WXApiManager manager;
  return manager;
}

void WXApiManager::onReq(sdk::BaseReq&) { foundation::Log::info("调用onReq"); }

void WXApiManager::onResp(sdk::BaseResp& resp) {
  foundation::Log::info("调用OnResp");
  auto* pay = dynamic_cast<sdk::PayResp*>(&resp);
  if (!pay) return;
  if (pay->errCode == 0) {
    strMsg = kPaySuccess;
    foundation::Log::info("支付成功－PaySuccess，retcode = " + std::to_string(pay->errCode));
  } else {
    strMsg = kPayFailed;
    foundation::Log::info("错误，retcode = " + std::to_string(pay->errCode) +
                          ", retstr = " + pay->errStr);
  }
  if (auto screen = delegate.lock()) screen->clickAlert(strMsg);
}

}  // namespace velmorta
