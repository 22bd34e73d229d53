#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace sdk {

// The Alipay SDK. Every call is recorded; nothing leaves the process. A payment waits until the
// harness completes it; its callback then runs on the main run loop with a result dictionary
// {"resultStatus", "memo", "result"} (strings). Result URLs handed back by the Alipay app carry
// the same keys as query items (a format of this stand-in):
//   <scheme>://safepay/?resultStatus=9000&memo=<text>&result=<text>
class AlipaySDK {
 public:
  using CompletionBlock = std::function<void(const foundation::Json& resultDic)>;

  struct Payment {
    std::string orderString;
    std::string fromScheme;
    bool completed = false;
  };

  static AlipaySDK& defaultService();

  // Hands a signed order string to the Alipay app, which returns through `fromScheme`.
  void payOrder(const std::string& orderString, const std::string& fromScheme,
                CompletionBlock callback);
  // The results the Alipay app hands back by URL: the completion runs at once with the URL's
  // query items as a dictionary (empty when the URL has none or does not parse).
  void processOrderWithPaymentResult(const std::string& resultURL, CompletionBlock completion);
  void processAuthResult(const std::string& resultURL, CompletionBlock completion);

  // Records.
  const std::vector<Payment>& payments() const { return payments_; }
  const std::vector<std::string>& paymentResultURLs() const { return paymentResultURLs_; }
  const std::vector<std::string>& authResultURLs() const { return authResultURLs_; }

  // Harness.
  // Completes the oldest payment still waiting: its callback is posted to the main run loop.
  // False when none waits.
  static bool completePendingPayment(const std::string& resultStatus, const std::string& memo,
                                     const std::string& result = {});
  static std::size_t pendingPaymentCount();
  // The URL by which the Alipay app returns a payment result to `scheme`.
  static std::string returnURLForResult(const std::string& scheme, const std::string& resultStatus,
                                        const std::string& memo);
  // Forgets every record and drops the waiting payments (their callbacks never run).
  static void reset();

 private:
  AlipaySDK() = default;
  struct Pending {
    std::size_t payment;
    CompletionBlock callback;
  };

  std::vector<Payment> payments_;
  std::vector<Pending> pending_;
  std::vector<std::string> paymentResultURLs_;
  std::vector<std::string> authResultURLs_;
};

}  // namespace sdk
