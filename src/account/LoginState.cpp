/*
 * Keeps the logged-in phone number in the standard user defaults. The logged-in state is derived
 * from that number alone and never stored apart from it. logIn and logOut write or remove the
 * values and synchronise before posting their notification. Observers that read the defaults
 * therefore already see the change. logOut also drops "userDic".
 */
#include "account/LoginState.h"

#include "platform/foundation/DeviceIdentifier.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace velmorta {

std::string LoginState::userPhone() {
  return foundation::UserDefaults::standard().stringForKey(kUserPhoneKey).value_or("");
}

bool LoginState::isLoggedIn() {
  return !userPhone().empty();
}

void LoginState::logIn(const std::string& phone) {
  auto& defaults = foundation::UserDefaults::standard();
  defaults.setString(kUserPhoneKey, phone);
  defaults.synchronize();
  foundation::NotificationCenter::defaultCenter().post(kLoginNotification, &defaults);
}

void LoginState::logOut() {
  auto& defaults = foundation::UserDefaults::standard();
  defaults.removeObjectForKey(kUserDicKey);
  defaults.removeObjectForKey(kUserPhoneKey);
  defaults.synchronize();
  foundation::NotificationCenter::defaultCenter().post(kBackOutNotification, &defaults);
}

// Asks the platform for the vendor identifier on every call.
std::string identifyId() {
  return foundation::DeviceIdentifier::identifierForVendor();
}

}  // namespace velmorta
