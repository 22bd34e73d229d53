#pragma once

#include "Form.h"
#include "ServiceState.h"

namespace velmorta::standin {

// Orders, the coin balance and its pay password, top-ups and the payment-app hand-offs.
//
// There is no payment platform behind the hand-offs to report back, so a prepared WeChat Pay or
// Alipay payment is booked at once, as if the user completed it in the payment app.
class PaymentApi {
 public:
  explicit PaymentApi(ServiceState& state);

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

  // What the payment app is handed: an order string for Alipay, the request fields for WeChat
  // Pay. Everything in them is made up; nothing is signed with a real key.
  nlohmann::json handOff(const std::string& payType, const std::string& tradeNumber,
                         const std::string& subject, std::int64_t cents);

  ServiceState& state_;
};

}  // namespace velmorta::standin
