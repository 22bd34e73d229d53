/*
 * Checks a new pay password before either pay-password screen sends it. The format is checked
 * first, then the repeat, with at most one alert and false whenever it is refused.
 */
#include "account/PayPasswordViewController.h"

#include "account/PayPassword.h"

namespace velmorta {

bool PayPasswordViewController::acceptsNewPassword(const std::string& newPassword,
                                                   const std::string& again,
                                                   const std::string& mismatchMessage) {
  if (!PayPassword::isValid(newPassword)) {
    showAlert("请输入六位数密码");
    return false;
  }
  if (newPassword != again) {
    if (!mismatchMessage.empty()) showAlert(mismatchMessage);
    return false;
  }
  return true;
}

}  // namespace velmorta
