#include "AccountApi.h"

#include <cmath>

#include "Secrets.h"

namespace velmorta::standin {

using nlohmann::json;

namespace {

// Fixed code accepted in Demo mode; getSecurityCode also logs it there, though nothing stores it.
constexpr std::string_view kDemoCode = "1234";
constexpr auto kCodeLifetime = std::chrono::minutes(10);
constexpr int kMaxCodeMisses = 5;
// Both length limits are inclusive and count bytes of the string, so a password made of multibyte
// characters reaches the limits sooner than its character count suggests.
constexpr size_t kMinPasswordLength = 6;
constexpr size_t kMaxPasswordLength = 64;

constexpr std::string_view kBadLogin = "手机号或密码错误";
constexpr std::string_view kBadCode = "验证码错误或已过期";
constexpr std::string_view kBadPhone = "手机号格式不正确";
constexpr std::string_view kBadPassword = "密码长度须为6到64位";
constexpr std::string_view kBadPayPassword = "支付密码须为六位数字";

bool isPasswordLength(const std::string& password) {
  return password.size() >= kMinPasswordLength && password.size() <= kMaxPasswordLength;
}

}  // namespace

AccountApi::AccountApi(ServiceState& state, CodeMode codeMode)
    : state_(state), codeMode_(codeMode) {}

void AccountApi::addRoutes(RouteTable& routes) {
  addHandlers(routes, *this,
              {
                  {"/userLoginAPP.ajax", &AccountApi::userLogin},
                  {"/loginBySecurityCodeAPP.ajax", &AccountApi::loginBySecurityCode},
                  {"/getSecurityCodeAPP.ajax", &AccountApi::getSecurityCode},
                  {"/userRegisterAPP.ajax", &AccountApi::userRegister},
                  {"/checkPhoneNoAPP.ajax", &AccountApi::checkPhoneNo},
                  {"/setPasswordForUserAPP.ajax", &AccountApi::setPasswordForUser},
                  {"/updatePasswordAPP.ajax", &AccountApi::updatePassword},
                  {"/updateRechargePasswordAPP.ajax", &AccountApi::updateRechargePassword},
                  {"/getUserLevelNEWAPP.ajax", &AccountApi::getUserLevel},
                  {"/getUserInfoByConsumeNEWAPP.ajax", &AccountApi::getUserInfoByConsume},
                  {"/userSignOutAPP.ajax", &AccountApi::userSignOut},
              });
}

json AccountApi::userLogin(const Form& form) {
  auto phone = form.required("userPhone");
  auto password = form.text("userPwd");
  if (!phone || !password) return refusal(kMissingFields);
  // One text for an unknown number and a wrong password, so that the answer does not tell
  // which numbers are registered.
  User* user = state_.store.user(*phone);
  if (!user || !verifySecret(*password, user->passwordHash)) return refusal(kBadLogin);
  return success({{"data", {{"userPhone", user->phone}}}});
}

json AccountApi::loginBySecurityCode(const Form& form) {
  auto phone = form.required("userPhone");
  auto code = form.required("securityCode");
  if (!phone || !code) return refusal(kMissingFields);
  // The code is consumed before the registration check, so a code sent to an unregistered number
  // is used up by this call.
  if (!takeCode(*phone, *code)) return refusal(kBadCode);
  if (!state_.store.user(*phone)) return refusal("该手机号尚未注册");
  return success({{"data", {{"userPhone", *phone}}}});
}

json AccountApi::getSecurityCode(const Form& form) {
  auto phone = form.required("userPhone");
  if (!phone) return refusal(kMissingFields);
  if (!isMobileNumber(*phone)) return refusal(kBadPhone);
  // In Random mode a new request overwrites any earlier code for the number, which also starts its
  // miss count again at zero.
  std::string code = codeMode_ == CodeMode::Demo ? std::string(kDemoCode) : randomDigits(4);
  if (codeMode_ == CodeMode::Random) codes_[*phone] = {code, state_.clock() + kCodeLifetime};
  // Stands in for the voice call: whoever runs the service reads the code here.
  state_.log("voice code for " + *phone + " is " + code);
  return success();
}

json AccountApi::userRegister(const Form& form) {
  auto phone = form.required("userPhone");
  auto password = form.text("userPwd");
  auto code = form.required("securityCode");
  if (!phone || !password || !code) return refusal(kMissingFields);
  if (!isMobileNumber(*phone)) return refusal(kBadPhone);
  if (!isPasswordLength(*password)) return refusal(kBadPassword);
  if (state_.store.user(*phone)) return refusal("该手机号已注册");
  // Runs after the duplicate-number check, so trying to register an existing number does not burn
  // the code.
  if (!takeCode(*phone, *code)) return refusal(kBadCode);
  User user;
  user.phone = *phone;
  user.passwordHash = hashSecret(*password);
  state_.store.addUser(std::move(user));
  return success({{"data", {{"userPhone", *phone}}}});
}

// Resets the login password with a voice code instead of the old password; the new password is
// stored only after the code is taken.
json AccountApi::checkPhoneNo(const Form& form) {
  auto phone = form.required("userPhone");
  auto password = form.text("password");
  auto code = form.required("securityCode");
  if (!phone || !password || !code) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  if (!isPasswordLength(*password)) return refusal(kBadPassword);
  if (!takeCode(*phone, *code)) return refusal(kBadCode);
  user->passwordHash = hashSecret(*password);
  return success();
}

json AccountApi::setPasswordForUser(const Form& form) {
  auto phone = form.required("userPhone");
  auto password = form.text("password");
  auto code = form.required("securityCode");
  // The status field tells the client which failure happened: "2" for a pay password in the wrong
  // format, "0" for every other refusal, "1" on success.
  if (!phone || !password || !code) return refusal(kMissingFields, {{"status", "0"}});
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser, {{"status", "0"}});
  if (!isPayPassword(*password)) return refusal(kBadPayPassword, {{"status", "2"}});
  if (!takeCode(*phone, *code)) return refusal(kBadCode, {{"status", "0"}});
  // No old pay password is needed here; the voice code alone authorizes setting or replacing it.
  user->payPasswordHash = hashSecret(*password);
  return success({{"status", "1"}});
}

json AccountApi::updatePassword(const Form& form) {
  auto phone = form.required("userPhone");
  auto oldPassword = form.text("userPwd");
  auto newPassword = form.text("newuserPwd");
  if (!phone || !oldPassword || !newPassword) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  // The old password is checked before the new one's length, so a wrong old password is reported
  // even when the new one is also invalid.
  if (!verifySecret(*oldPassword, user->passwordHash)) return refusal("原密码错误");
  if (!isPasswordLength(*newPassword)) return refusal(kBadPassword);
  user->passwordHash = hashSecret(*newPassword);
  return success();
}

json AccountApi::updateRechargePassword(const Form& form) {
  auto phone = form.required("userPhone");
  auto newPassword = form.text("newPassword");
  auto oldPassword = form.text("oldPassword");
  // Status here means "2" for missing fields, unknown user or a badly formed new password, "3"
  // when no pay password exists yet, "0" for a wrong old one and "1" on success.
  if (!phone || !newPassword || !oldPassword) return refusal(kMissingFields, {{"status", "2"}});
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser, {{"status", "2"}});
  // An empty hash marks a pay password that was never set; it is tested first so verifySecret
  // never runs against it.
  if (user->payPasswordHash.empty()) return refusal("用户还没设置支付密码", {{"status", "3"}});
  if (!verifySecret(*oldPassword, user->payPasswordHash)) {
    return refusal("原密码输入错误", {{"status", "0"}});
  }
  if (!isPayPassword(*newPassword)) return refusal(kBadPayPassword, {{"status", "2"}});
  user->payPasswordHash = hashSecret(*newPassword);
  return success({{"status", "1"}});
}

json AccountApi::getUserLevel(const Form& form) {
  auto phone = form.required("userPhone");
  if (!phone) return refusal(kMissingFields);
  User* user = state_.store.user(*phone);
  if (!user) return refusal(kUnknownUser);
  const Level& level = state_.store.level(user->levelId);
  json money = {{"userPhone", user->phone},
                {"money", static_cast<double>(user->balanceCents) / 100}};
  json levels = {{"levId", level.id}, {"levName", level.name}};
  return success({{"mList", json::array({money})}, {"levList", json::array({levels})}});
}

json AccountApi::getUserInfoByConsume(const Form& form) {
  auto phone = form.required("userPhone");
  if (!phone) return refusal(kMissingFields);
  if (!state_.store.user(*phone)) return refusal(kUnknownUser);
  std::int64_t cents = 0;
  std::int64_t hundredthsKwh = 0;
  int minutes = 0;
  int charges = 0;
  // Only paid orders of this phone count; an unknown phone was refused earlier, while a known one
  // with no paid orders gets all totals as zero.
  for (const Order& order : state_.store.orders()) {
    if (order.userPhone != *phone || !order.paid) continue;
    cents += order.totalCents();
    // Energy is rounded to hundredths per order before summing, so it can share moneyText with
    // cents: 12.345 kWh becomes 1235 hundredths.
    hundredthsKwh += std::llround(order.energyKwh * 100);
    minutes += order.minutes;
    ++charges;
  }
  json totals = {{"totalConsumption", moneyText(cents)},
                 {"electricityAmount", moneyText(hundredthsKwh)},
                 {"amountTime", std::to_string(minutes)},
                 {"rechargeCount", std::to_string(charges)}};
  return success({{"uInfoList", json::array({totals})}});
}

// No session is kept, so signing out only confirms that the user exists.
json AccountApi::userSignOut(const Form& form) {
  auto phone = form.required("userPhone");
  if (!phone) return refusal(kMissingFields);
  if (!state_.store.user(*phone)) return refusal(kUnknownUser);
  return success();
}

bool AccountApi::takeCode(const std::string& phone, const std::string& code) {
  // Demo mode compares with the fixed code and changes nothing, so the code can be used any number
  // of times.
  if (codeMode_ == CodeMode::Demo) return code == kDemoCode;
  auto it = codes_.find(phone);
  if (it == codes_.end()) return false;
  // The test is strictly after, so a code is still accepted at the exact expiry instant; an
  // expired entry is erased on first sight.
  if (state_.clock() > it->second.expires) {
    codes_.erase(it);
    return false;
  }
  if (it->second.code != code) {
    // A four-digit code falls to guessing unless wrong tries burn it.
    if (++it->second.misses >= kMaxCodeMisses) codes_.erase(it);
    return false;
  }
  // A correct code is erased, so each code works for exactly one successful call.
  codes_.erase(it);
  return true;
}

}  // namespace velmorta::standin
