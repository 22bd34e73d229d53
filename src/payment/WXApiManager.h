#pragma once

#include <memory>
#include <string>

#include "platform/sdk/WXApiDelegate.h"

namespace velmorta {

// A screen that waits for a WeChat Pay result (the pay page, the recharge page).
class WXApiManagerDelegate {
 public:
  virtual ~WXApiManagerDelegate() = default;
  virtual void clickAlert(const std::string& message) = 0;
};

// Turns WeChat's payment responses into a result text for the screen that registered last.
class WXApiManager : public sdk::WXApiDelegate {
 public:
  static WXApiManager& sharedManager();

  // The screen that loaded or handed a WeChat payment over last; held weakly, so a screen that
  // has gone gets nothing.
  std::weak_ptr<WXApiManagerDelegate> delegate;
  std::string strMsg;

  // sdk::WXApiDelegate
  void onReq(sdk::BaseReq& req) override;
  void onResp(sdk::BaseResp& resp) override;

  static constexpr const char* kPaySuccess = "支付成功";
  static constexpr const char* kPayFailed = "支付结果：失败! \n 你已取消支付";
};

}  // namespace velmorta
