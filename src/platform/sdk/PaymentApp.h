#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Url.h"

namespace sdk {

// The WeChat and Alipay apps in front of the user. A payment handed to one of them
// (WXApi::sendReq, AlipaySDK::payOrder) brings that app in front: a sheet over the window, headed
// by the app's name and the amount, with "确认支付" and "取消"; nothing behind it takes a touch
// meanwhile. The user answers:
//   pay     the app first confirms the payment to the service, as the provider's server would:
//           a form naming the prepared payment, signed with the providers' key (the setting
//           paymentProviderKey), posted to <server base URL>/providerNotify.ajax off the main
//           thread, while "正在确认支付…" is in front. It then returns paid when the service took
//           the confirmation, or failed when it refused it or could not be reached;
//   cancel  returns with the app's "cancelled" result;
//   fail    returns with the app's "failed" result, as for a payment its provider refuses.
// Returning opens the app by its result URL (ui::Application::openURL), as the phone does:
//   WeChat  <appid>://pay/?ret=0 | -2 (cancelled) | -1 (failed), see WXApi
//   Alipay  <scheme>://safepay/?resultStatus=9000 | 6001 (cancelled) | 4000 (failed)&memo=..., see
//           AlipaySDK
// A result URL that reaches the app by another way (a script's open-url) brings the app back in
// front; the payment app then leaves without an answer.
class PaymentApp {
 public:
  enum class Kind { WeChat, Alipay };
  enum class Answer { Pay, Cancel, Fail };

  struct Payment {
    Kind app = Kind::WeChat;
    std::string paymentId;     // the provider's id of the prepared payment
    std::string amount;        // in yuan ("10.00"); empty when the hand-off does not say
    std::string subject;       // what is paid for; may be empty
    std::string returnScheme;  // Alipay: the scheme it returns through (WeChat's is the AppID)
  };

  // Brings the payment's app in front; one in front before leaves without an answer.
  static void bringToFront(Payment payment);
  // The payment whose app is in front; null when none is.
  static const Payment* inFront();
  // While the app in front waits for the service's answer to its confirmation.
  static bool isConfirming();
  // The user's answer to the app in front; false when none is in front or it is confirming.
  static bool answer(Answer answer);
  // The app is back in front without an answer from `app`'s side (its result came by URL).
  static void leave(Kind app);

  // The head of the sheet: "微信支付 · ¥10.00", "支付宝 · 沐橙币充值 · ¥20.50".
  static std::string heading(const Payment& payment);
  // The confirmation of a paid payment as the provider posts it.
  static foundation::FormFields confirmation(const Payment& payment);

  // Records (tests): the confirmations posted and the result URLs returned, in order.
  static const std::vector<foundation::FormFields>& confirmations();
  static const std::vector<std::string>& returnedURLs();
  // No app in front, nothing recorded; a confirmation still under way is forgotten.
  static void reset();

  static constexpr const char* kConfirmationPath = "/providerNotify.ajax";
  static constexpr const char* kPay = "确认支付";
  static constexpr const char* kCancel = "取消";
};

}  // namespace sdk
