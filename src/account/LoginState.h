#pragma once

#include <string>

namespace velmorta {

// The one piece of user identity the app keeps: the logged-in phone number in the user defaults
// ("userPhone"). A missing number and an empty one both mean logged out.
class LoginState {
 public:
  // The stored number, "" when logged out.
  static std::string userPhone();
  static bool isLoggedIn();

  // Stores the number, synchronises and posts "Login".
  static void logIn(const std::string& phone);
  // Removes "userDic" and "userPhone", synchronises and posts "backOut".
  static void logOut();

  static constexpr const char* kUserPhoneKey = "userPhone";
  static constexpr const char* kUserDicKey = "userDic";
  static constexpr const char* kLoginNotification = "Login";
  static constexpr const char* kBackOutNotification = "backOut";
};

// The device's vendor identifier sent at login, registration and logout.
std::string identifyId();

}  // namespace velmorta
