#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace sdk {

// The Alipay SDK. Every call is recorded. Paying an order string brings the Alipay app in front
// of the user (PaymentApp) with the order's "out_trade_no" (the payment), "total_fee" and
// "subject"; it returns by URL through the scheme it was given. The result URL carries the result
// dictionary's keys as query items (a format of this stand-in):
//   <scheme>://safepay/?resultStatus=9000&memo=<text>&result=<text>
// Handled while a payment waits (the app is alive), the result goes to that payment's callback,
// once; otherwise to the completion the handler is given.
class AlipaySDK {
 public:
  using CompletionBlock = std::function<void(const foundation::Json& resultDic)>;

  struct Payment {
    std::string orderString;
    std::string fromScheme;
    bool completed = false;
  };

  static AlipaySDK& defaultService();

  // Hands a signed order string to the Alipay app, which returns through `fromScheme`. One
  // payment waits at a time: a new one takes the place of one still waiting, whose callback
  // then never runs.
  void payOrder(const std::string& orderString, const std::string& fromScheme,
                CompletionBlock callback);
  // The results the Alipay app hands back by URL, as a dictionary of the URL's query items (empty
  // when the URL has none or does not parse). A payment result goes to the waiting payment's
  // callback when one waits, else to `completion`, each at once.
  void processOrderWithPaymentResult(const std::string& resultURL, CompletionBlock completion);
  void processAuthResult(const std::string& resultURL, CompletionBlock completion);

  // Records.
  const std::vector<Payment>& payments() const { return payments_; }
  const std::vector<std::string>& paymentResultURLs() const { return paymentResultURLs_; }
  const std::vector<std::string>& authResultURLs() const { return authResultURLs_; }

  // Harness.
  // Completes the waiting payment as the Alipay app would (which then leaves): its callback is
  // posted to the main run loop. False when none waits.
  static bool completePendingPayment(const std::string& resultStatus, const std::string& memo,
                                     const std::string& result = {});
  static std::size_t pendingPaymentCount();
  // The URL by which the Alipay app returns a payment result to `scheme`.
  static std::string returnURLForResult(const std::string& scheme, const std::string& resultStatus,
                                        const std::string& memo);
  // Forgets every record and drops the waiting payment (its callback never runs).
  static void reset();

 private:
  AlipaySDK() = default;
  struct Pending {
    std::size_t payment;
    CompletionBlock callback;
  };
  // Takes the waiting payment, marked completed.
  std::optional<Pending> takePending();

  std::vector<Payment> payments_;
  std::optional<Pending> pending_;
  std::vector<std::string> paymentResultURLs_;
  std::vector<std::string> authResultURLs_;
};

}  // namespace sdk
