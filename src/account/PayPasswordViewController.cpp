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

void PayPasswordViewController::showAlert(const std::string& message, int tag) {
  // The other alerts only close, so they are told to nobody.
  auto delegate = tag == kDoneAlertTag ? weakAs<ui::AlertViewDelegate>()
                                       : std::weak_ptr<ui::AlertViewDelegate>();
  auto alert = std::make_shared<ui::AlertView>("提示", message, delegate, "确认");
  alert->setTag(tag);
  alert->show();
}

void PayPasswordViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                              int buttonIndex) {
  if (alertView.tag() == kDoneAlertTag && buttonIndex == 0) backAction();
}

}  // namespace velmorta
