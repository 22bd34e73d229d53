/*
 * Handles orders, the coin balance and its pay password, and top-ups over the shared ServiceState.
 * A payment through an outside app goes through prepare, which stores a pending PreparedPayment
 * and returns what the app is handed. Only providerNotify applies such a payment, after its
 * signature checks out: it credits the balance for a top-up or marks the order paid. Paying from
 * the coin balance takes effect at once in payByVelmortaBi, which checks the pay password that
 * setRechargePassword sets.
 */
#include "PaymentApi.h"

#include <utility>

#include "Secrets.h"
#include "platform/foundation/Signature.h"

namespace velmorta::standin {

using nlohmann::json;

namespace {

// Top-up ceiling in cents, 5000 yuan.
constexpr std::int64_t kMaxRechargeCents = 500000;

constexpr std::string_view kUnknownOrder = "订单不存在";
constexpr std::string_view kBadPayType = "支付方式不正确";
constexpr std::string_view kAlreadyPaid = "该订单已经被支付";

// An exact, case-sensitive match of the two provider names.
bool isPayType(const std::string& payType) {
  return payType == "ALIPAY" || payType == "WXPAY";
}

}  // namespace

PaymentApi::PaymentApi(ServiceState& state, std::string providerKey)
    : state_(state), providerKey_(std::move(providerKey)) {}

void PaymentApi::addRoutes(RouteTable& routes) {
  addHandlers(routes, *this,
              {
                  {"/pay4OrderAPP.ajax", &PaymentApi::pay4Order},
                  {"/payByVelmortaBiAPP.ajax", &PaymentApi::payByVelmortaBi},
                  {"/changeOrderStatusAPP.ajax", &PaymentApi::changeOrderStatus},
                  {"/getAllOrderByStatusAPP.ajax", &PaymentApi::getAllOrderByStatus},
                  {"/getBalanceAPP.ajax", &PaymentApi::getBalance},
                  {"/isHavePayPwdAPP.ajax", &PaymentApi::isHavePayPwd},
                  {"/setRechargePasswordAPP.ajax", &PaymentApi::setRechargePassword},
                  {"/rechargeForUserAPP.ajax", &PaymentApi::rechargeForUser},
                  {"/getRechargeInfoListAPP.ajax", &PaymentApi::getRechargeInfoList},
                  {"/providerNotify.ajax", &PaymentApi::providerNotify},
              });
}

json PaymentApi::pay4Order(const Form& form) {
  auto orderId = form.required("orderId");
  auto payType = form.required("payType");
  if (!orderId || !payType) return refusal(kMissingFields);
  if (!isPayType(*payType)) return refusal(kBadPayType);
  Order* order = state_.store.order(*orderId);
  if (!order) return refusal(kUnknownOrder);
  if (order->paid) return refusal(kAlreadyPaid);
  PreparedPayment payment;
  payment.payType = *payType;
  payment.orderId = order->orderId;
  // The amount is the order's total at the moment of preparing.
  payment.cents = order->totalCents();
  return success({{"data", prepare(std::move(payment), "充电订单" + order->orderId)}});
}

json PaymentApi::payByVelmortaBi(const Form& form) {
  auto orderId = form.required("orderId");
  // Read with text rather than required, so an empty password goes on to verifySecret instead of
  // being refused as missing.
  auto password = form.text("rePassword");
  // Every answer carries a status: 0 for missing fields or an unknown order, 1 paid, 2 wrong
  // password, 3 no password set, 4 balance too low, 5 already paid.
  if (!orderId || !password) return refusal(kMissingFields, {{"status", "0"}});
  Order* order = state_.store.order(*orderId);
  User* user = order ? state_.store.user(order->userPhone) : nullptr;
  if (!order || !user) return refusal(kUnknownOrder, {{"status", "0"}});
  if (order->paid) return refusal(kAlreadyPaid, {{"status", "5"}});
  if (user->payPasswordHash.empty()) return refusal("未设置支付密码", {{"status", "3"}});
  if (!verifySecret(*password, user->payPasswordHash)) {
    return refusal("密码错误,请重新输入", {{"status", "2"}});
  }
  if (user->balanceCents < order->totalCents()) {
    return refusal("您的余额不足，请充值", {{"status", "4"}});
  }
  // The balance and the order change only after every check has passed; payType "COIN" marks a
  // payment from the balance.
  user->balanceCents -= order->totalCents();
  order->paid = true;
  order->payType = "COIN";
  return success({{"status", "1"}});
}

json PaymentApi::changeOrderStatus(const Form& form) {
  auto phone = form.required("userPhone");
  auto orderId = form.required("orderId");
  auto payType = form.required("payType");
  if (!phone || !orderId || !payType) return refusal(kMissingFields);
  if (!isPayType(*payType)) return refusal(kBadPayType);
  Order* order = state_.store.order(*orderId);
  // Another user's order is answered as unknown.
  if (!order || order->userPhone != *phone) return refusal(kUnknownOrder);
  // Only the chosen way of paying is noted; an order becomes paid only by a payment.
  if (!order->paid) order->payType = *payType;
  // Also succeeds for an order already paid, whose payType stays as it was.
  return success();
}

json PaymentApi::getAllOrderByStatus(const Form& form) {
  auto phone = form.required("userPhone");
  auto status = form.required("orderStatus");
  if (!phone || !status) return refusal(kMissingFields);
  if (*status != "UNPAYED" && *status != "PAYED") return refusal("订单状态不正确");
  if (!state_.store.user(*phone)) return refusal(kUnknownUser);
  bool paid = *status == "PAYED";
  json orders = json::array();
  // Newest first.
  for (auto it = state_.store.orders().rbegin(); it != state_.store.orders().rend(); ++it) {
    if (it->userPhone == *phone && it->paid == paid)
      orders.push_back(state_.store.orderRecord(*it));
  }
  return success({{"data", orders}});
}

json PaymentApi::getBalance(const Form& form) {
  auto phone = form.required("userPhone");
  if (!phone) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  // The balance goes out in yuan as a JSON number: 1250 cents becomes 12.5.
  return success({{"data", {{"money", static_cast<double>(user->balanceCents) / 100}}}});
}

json PaymentApi::isHavePayPwd(const Form& form) {
  auto phone = form.required("userPhone");
  if (!phone) return refusal(kMissingFields, {{"status", "0"}});
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser, {{"status", "0"}});
  return success({{"status", user->payPasswordHash.empty() ? "0" : "1"}});
}

json PaymentApi::setRechargePassword(const Form& form) {
  auto phone = form.required("userPhone");
  auto password = form.text("rePassword");
  if (!phone || !password) return refusal(kMissingFields, {{"status", "0"}});
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser, {{"status", "0"}});
  // The format is checked before whether a password exists, so a malformed one gets the format
  // refusal either way.
  if (!isPayPassword(*password)) return refusal("支付密码须为六位数字", {{"status", "0"}});
  // This path asks for no old password, so it may only set the first one; changing goes
  // through the old password or a voice code.
  if (!user->payPasswordHash.empty()) return refusal("已设置支付密码", {{"status", "0"}});
  user->payPasswordHash = hashSecret(*password);
  return success({{"status", "1"}});
}

json PaymentApi::rechargeForUser(const Form& form) {
  auto phone = form.required("userPhone");
  auto payType = form.required("payType");
  auto amount = form.required("velmortaMoney");
  if (!phone || !payType || !amount) return refusal(kMissingFields);
  if (!isPayType(*payType)) return refusal(kBadPayType);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  auto cents = parseCents(*amount);
  // Allows 1 to 500000 cents; zero, negative and unparsable amounts are refused.
  if (!cents || *cents <= 0 || *cents > kMaxRechargeCents) {
    return refusal("充值金额须在0.01到5000元之间，最多两位小数");
  }
  PreparedPayment payment;
  payment.payType = *payType;
  payment.userPhone = user->phone;
  payment.cents = *cents;
  // A top-up carries the phone and no order id; providerNotify uses the empty order id to tell it
  // from an order payment.
  return success({{"data", prepare(std::move(payment), "沐橙币充值")}});
}

json PaymentApi::getRechargeInfoList(const Form& form) {
  auto phone = form.required("userPhone");
  if (!phone) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  json records = json::array();
  // Records come newest first, because providerNotify inserts each one at the front.
  for (const Recharge& recharge : user->recharges) {
    records.push_back({{"TYPE", recharge.payType},
                       {"MONEY", moneyText(recharge.cents)},
                       {"TIME", recharge.time}});
  }
  return success({{"data", records}});
}

json PaymentApi::providerNotify(const Form& form) {
  auto paymentId = form.required("paymentId");
  auto payType = form.required("payType");
  auto sign = form.required("sign");
  if (!paymentId || !payType || !sign) return refusal(kMissingFields);
  // The signature is checked before the payment is looked up. It covers the fixed text with
  // payType first, whatever order the form fields arrived in.
  if (!sameSignature(
          *sign, foundation::hmacSha256Hex(providerKey_,
                                           "payType=" + *payType + "&paymentId=" + *paymentId))) {
    return refusal("签名错误");
  }
  auto found = state_.store.preparedPayments().find(*paymentId);
  // The payType must match the one the payment was prepared for.
  if (found == state_.store.preparedPayments().end() || found->second.payType != *payType) {
    return refusal("支付不存在");
  }
  PreparedPayment& payment = found->second;
  // The same confirmation again (a provider repeats until it is acknowledged) changes nothing.
  if (payment.confirmed) return success();
  // Each refusal below returns before the payment is marked confirmed, so a later repeat of the
  // same notice is tried again.
  if (payment.orderId.empty()) {
    User* user = state_.store.user(payment.userPhone);
    if (!user) return refusal(kUnknownUser);
    user->balanceCents += payment.cents;
    user->recharges.insert(
        user->recharges.begin(),
        {payment.payType, payment.cents, localTimeText(state_.clock(), "%Y-%m-%d %H:%M:%S")});
  } else {
    Order* order = state_.store.order(payment.orderId);
    if (!order) return refusal(kUnknownOrder);
    // Paid meanwhile by another way: this payment is refused and moves nothing.
    if (order->paid) return refusal(kAlreadyPaid);
    order->paid = true;
    order->payType = payment.payType;
  }
  payment.confirmed = true;
  return success();
}

json PaymentApi::prepare(PreparedPayment payment, const std::string& subject) {
  const std::string stamp = localTimeText(state_.clock(), "%Y%m%d%H%M%S");
  const char* prefix = payment.orderId.empty() ? "CZ" : "ZF";
  do {
    // The id is CZ for a top-up or ZF for an order, then the local time to the second, then six
    // random digits. It is redrawn until no stored payment uses it.
    payment.id = prefix + stamp + randomDigits(6);
  } while (state_.store.preparedPayments().count(payment.id));
  // The id, amount and type are taken before the payment is moved into the store.
  const std::string id = payment.id;
  const std::int64_t cents = payment.cents;
  const bool alipay = payment.payType == "ALIPAY";
  state_.store.preparedPayments().emplace(id, std::move(payment));
  if (alipay) {
    // For Alipay the answer is a single JSON string of key="value" pairs, with the amount in yuan
    // from moneyText.
    return "partner=\"standin-partner\"&seller_id=\"standin-seller\"&out_trade_no=\"" + id +
           "\"&subject=\"" + subject + "\"&total_fee=\"" + moneyText(cents) +
           "\"&service=\"mobile.securitypay.pay\"&sign_type=\"NONE\"&sign=\"standin-unsigned-" +
           randomHex(16) + "\"";
  }
  // The WeChat Pay timestamp is whole seconds since the service clock's epoch.
  auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(state_.clock().time_since_epoch());
  return {{"partnerid", "standin-partner"},
          {"prepayid", id},
          {"noncestr", randomHex(32)},
          {"timestamp", std::to_string(seconds.count())},
          {"package", "Sign=WXPay&total_fee=" + std::to_string(cents)},
          {"sign", "standin-unsigned-" + randomHex(32)}};
}

}  // namespace velmorta::standin
