/*
 * Records every payment, payment result URL and auth result URL in one process-wide object, which
 * holds at most one waiting payment and its callback. payOrder records the order, makes it the
 * waiting payment and brings the payment app to the front with fields read from the order string.
 * A result then reaches the waiting payment either through processOrderWithPaymentResult, which
 * delivers a result URL at once, or through completePendingPayment, which posts to the main run
 * loop. Both go through takePending, which clears the waiting payment and marks its record
 * completed, so a callback runs at most once. reset is registered with the process state and
 * clears everything.
 */
#include "platform/sdk/AlipaySDK.h"

#include <string_view>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/sdk/PaymentApp.h"

namespace sdk {

namespace {

// Gives an empty object when the URL does not parse or has no query items.
foundation::Json queryDictionary(const std::string& url) {
  std::vector<foundation::Json::Member> members;
  if (auto parsed = foundation::Url::parse(url)) {
    for (auto& [key, value] : parsed->queryItems()) {
      members.emplace_back(std::move(key), foundation::Json(std::move(value)));
    }
  }
  return foundation::Json::object(std::move(members));
}

// The value of `key` in an order string: key="value" pairs joined by '&'.
std::string orderField(const std::string& orderString, const std::string& key) {
  // Example: in `out_trade_no="42"&total_fee="0.01"`, the key total_fee skips the first pair and
  // returns 0.01. A missing key gives an empty string.
  const std::string start = key + "=\"";
  for (std::size_t at = 0; at < orderString.size();) {
    std::size_t end = orderString.find('&', at);
    if (end == std::string::npos) end = orderString.size();
    const std::string_view pair(orderString.data() + at, end - at);
    // The size test rejects a pair that is only `key="`, whose one quote would otherwise count as
    // the closing one. `key=""` passes and yields an empty value.
    if (pair.size() > start.size() && pair.starts_with(start) && pair.ends_with('"')) {
      return std::string(pair.substr(start.size(), pair.size() - start.size() - 1));
    }
    at = end + 1;
  }
  return {};
}

}  // namespace

AlipaySDK& AlipaySDK::defaultService() {
  static AlipaySDK service;
  return service;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &AlipaySDK::reset);

void AlipaySDK::payOrder(const std::string& orderString, const std::string& fromScheme,
                         CompletionBlock callback) {
  // The earlier waiting payment is replaced on the next line, and its callback is dropped without
  // running.
  if (pending_) foundation::Log::info("Alipay: a payment still waiting gets no result");
  payments_.push_back({orderString, fromScheme, false});
  // Keeps the record's index so takePending can mark that record completed.
  pending_ = Pending{payments_.size() - 1, std::move(callback)};
  PaymentApp::bringToFront({PaymentApp::Kind::Alipay, orderField(orderString, "out_trade_no"),
                            orderField(orderString, "total_fee"),
                            orderField(orderString, "subject"), fromScheme});
}

void AlipaySDK::processOrderWithPaymentResult(const std::string& resultURL,
                                              CompletionBlock completion) {
  paymentResultURLs_.push_back(resultURL);
  PaymentApp::leave(PaymentApp::Kind::Alipay);
  const foundation::Json resultDic = queryDictionary(resultURL);
  // With a payment waiting, only its callback gets the result and `completion` is ignored.
  if (auto pending = takePending()) {
    if (pending->callback) pending->callback(resultDic);
    return;
  }
  foundation::Log::info("Alipay: no payment waits for this result");
  if (completion) completion(resultDic);
}

void AlipaySDK::processAuthResult(const std::string& resultURL, CompletionBlock completion) {
  authResultURLs_.push_back(resultURL);
  if (completion) completion(queryDictionary(resultURL));
}

std::optional<AlipaySDK::Pending> AlipaySDK::takePending() {
  // pending_ is cleared before any callback runs, so a callback that calls payOrder sets a new
  // waiting payment that is not wiped afterwards.
  std::optional<Pending> taken = std::exchange(pending_, std::nullopt);
  if (taken) payments_[taken->payment].completed = true;
  return taken;
}

bool AlipaySDK::completePendingPayment(const std::string& resultStatus, const std::string& memo,
                                       const std::string& result) {
  AlipaySDK& sdk = defaultService();
  auto pending = sdk.takePending();
  if (!pending) return false;
  PaymentApp::leave(PaymentApp::Kind::Alipay);
  if (!pending->callback) return true;
  foundation::Json resultDic = foundation::Json::object(
      {{"resultStatus", resultStatus}, {"memo", memo}, {"result", result}});
  // The callback runs later on the main run loop, so this returns true before the caller sees any
  // result.
  foundation::RunLoop::main().post(
      [callback = std::move(pending->callback), resultDic] { callback(resultDic); });
  return true;
}

std::size_t AlipaySDK::pendingPaymentCount() {
  // Only one payment can wait, so the count is 0 or 1.
  return defaultService().pending_ ? 1 : 0;
}

std::string AlipaySDK::returnURLForResult(const std::string& scheme,
                                          const std::string& resultStatus,
                                          const std::string& memo) {
  return scheme + "://safepay/?resultStatus=" + foundation::percentEscape(resultStatus) +
         "&memo=" + foundation::percentEscape(memo);
}

void AlipaySDK::reset() {
  AlipaySDK& sdk = defaultService();
  sdk.payments_.clear();
  // Drops the waiting callback without calling it.
  sdk.pending_.reset();
  sdk.paymentResultURLs_.clear();
  sdk.authResultURLs_.clear();
}

}  // namespace sdk
