#include "platform/sdk/AlipaySDK.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"

namespace sdk {

namespace {

foundation::Json queryDictionary(const std::string& url) {
  std::vector<foundation::Json::Member> members;
  if (auto parsed = foundation::Url::parse(url)) {
    for (auto& [key, value] : parsed->queryItems()) {
      members.emplace_back(std::move(key), foundation::Json(std::move(value)));
    }
  }
  return foundation::Json::object(std::move(members));
}

}  // namespace

AlipaySDK& AlipaySDK::defaultService() {
  static AlipaySDK service;
  return service;
}

void AlipaySDK::payOrder(const std::string& orderString, const std::string& fromScheme,
                         CompletionBlock callback) {
  payments_.push_back({orderString, fromScheme, false});
  pending_.push_back({payments_.size() - 1, std::move(callback)});
}

void AlipaySDK::processOrderWithPaymentResult(const std::string& resultURL,
                                              CompletionBlock completion) {
  paymentResultURLs_.push_back(resultURL);
  if (completion) completion(queryDictionary(resultURL));
}

void AlipaySDK::processAuthResult(const std::string& resultURL, CompletionBlock completion) {
  authResultURLs_.push_back(resultURL);
  if (completion) completion(queryDictionary(resultURL));
}

bool AlipaySDK::completePendingPayment(const std::string& resultStatus, const std::string& memo,
                                       const std::string& result) {
  AlipaySDK& sdk = defaultService();
  if (sdk.pending_.empty()) return false;
  Pending pending = std::move(sdk.pending_.front());
  sdk.pending_.erase(sdk.pending_.begin());
  sdk.payments_[pending.payment].completed = true;
  if (!pending.callback) return true;
  foundation::Json resultDic = foundation::Json::object(
      {{"resultStatus", resultStatus}, {"memo", memo}, {"result", result}});
  foundation::RunLoop::main().post(
      [callback = std::move(pending.callback), resultDic] { callback(resultDic); });
  return true;
}

std::size_t AlipaySDK::pendingPaymentCount() {
  return defaultService().pending_.size();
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
  sdk.pending_.clear();
  sdk.paymentResultURLs_.clear();
  sdk.authResultURLs_.clear();
}

}  // namespace sdk
