#pragma once

#include "Form.h"
#include "ServiceState.h"

namespace velmorta::standin {

// Orders, the coin balance and its pay password, top-ups and the payment-app hand-offs.
//
// A payment handed to WeChat Pay or Alipay (an order's or a top-up's) is only prepared: the
// order, the balance and the recharge records change when the payment provider confirms it on
// "/providerNotify.ajax", as a provider's server notifies a merchant's. The confirmation names the
// prepared payment and is signed with the provider's key (HMAC-SHA256 of
// "payType=<WXPAY|ALIPAY>&paymentId=<id>", in hex, as `sign`); it counts once, and an order paid
// meanwhile by any way refuses it. The app never calls that path: the stand-in payment apps do.
class PaymentApi {
 public:
  PaymentApi(ServiceState& state, std::string providerKey);

  void addRoutes(RouteTable& routes);

 private:
  nlohmann::json pay4Order(const Form& form);
  nlohmann::json payByVelmortaBi(const Form& form);
  nlohmann::json changeOrderStatus(const Form& form);
  nlohmann::json getAllOrderByStatus(const Form& form);
  nlohmann::json getBalance(const Form& form);
  nlohmann::json isHavePayPwd(const Form& form);
  nlohmann::json setRechargePassword(const Form& form);
  nlohmann::json rechargeForUser(const Form& form);
  nlohmann::json getRechargeInfoList(const Form& form);
  nlohmann::json providerNotify(const Form& form);

  // Keeps a new payment, pending, and says what its payment app is handed: an order string for
  // Alipay, the request fields for WeChat Pay, both naming the payment by its id (Alipay's
  // "out_trade_no", WeChat's "prepayid") and its amount (Alipay's "total_fee" in yuan; WeChat's in
  // fen, after "Sign=WXPay" in "package"). Nothing in them is signed with a real key.
  nlohmann::json prepare(PreparedPayment payment, const std::string& subject);

  ServiceState& state_;
  std::string providerKey_;
};

}  // namespace velmorta::standin
