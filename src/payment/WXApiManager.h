#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/WXApiDelegate.h"

namespace velmorta {

// A screen that waits for a WeChat Pay result (the pay page, the recharge page).
class WXApiManagerDelegate {
 public:
  virtual ~WXApiManagerDelegate() = default;
  virtual void clickAlert(const std::string& message) = 0;
};

// Turns WeChat's payment responses into a result text for the screen that handed the payment
// over. A result is paired with its hand-off: each hand-off is answered once, by the first result
// that comes after it; a result with no hand-off waiting (a repeated or stray one) shows nothing.
// Both are logged.
class WXApiManager : public sdk::WXApiDelegate {
 public:
  static WXApiManager& sharedManager();

  // The screen that loaded or handed a WeChat payment over last; held weakly, so a screen that
  // has gone gets nothing.
  std::weak_ptr<WXApiManagerDelegate> delegate;
  std::string strMsg;

  // `screen` handed a payment to WeChat: the next result is its, even when another screen has
  // registered since. A hand-off still waiting is replaced.
  void handedOver(const std::weak_ptr<WXApiManagerDelegate>& screen);

  // sdk::WXApiDelegate
  void onReq(sdk::BaseReq& req) override;
  void onResp(sdk::BaseResp& resp) override;

  static constexpr const char* kPaySuccess = "支付成功";
  static constexpr const char* kPayFailed = "支付结果：失败! \n 你已取消支付";

 private:
  // The screen whose hand-off waits for its result.
  std::optional<std::weak_ptr<WXApiManagerDelegate>> waiting_;
};

}  // namespace velmorta
