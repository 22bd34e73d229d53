// Opened from the login screen's "忘记密码"; returns to it once the password is set. Sends
// "/getSecurityCodeAPP.ajax" and "/checkPhoneNoAPP.ajax".
#include "account/ResetPwdViewController.h"

#include "account/AccountForm.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

ResetPwdViewController::ResetPwdViewController() {
  outlet("phoneTF", phoneTF);
  outlet("pwdTF", pwdTF);
  outlet("againPwdTF", againPwdTF);
  outlet("yzmTF", yzmTF);
  outlet("yzmBtn", yzmBtn);
  action("clickYzmBtnAction", [this](const ui::Sender& sender) { clickYzmBtnAction(sender); });
  action("clickSureBtnAction", [this](const ui::Sender& sender) { clickSureBtnAction(sender); });
}

void ResetPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("忘记密码");
}

void ResetPwdViewController::clickYzmBtnAction(const ui::Sender&) {
  startTimer();
  sendDataSMS();
}

void ResetPwdViewController::startTimer() {
  timer_.start(shared_from_this(), yzmBtn);
}

void ResetPwdViewController::sendDataSMS() {
  AccountForm::requestVoiceCode(phoneTF->text(), /*showHUD*/ false, /*logAnswer*/ true);
}

void ResetPwdViewController::clickSureBtnAction(const ui::Sender&) {
  if (!AccountForm::newPasswordsMatch(*pwdTF, *againPwdTF)) return;
  MHNetworkManager::postReqeustWithURL(
      serverURL("/checkPhoneNoAPP.ajax"),
      {{"userPhone", phoneTF->text()},
       {"password", pwdTF->text()},
       {"securityCode", yzmTF->text()}},
      AccountForm::passwordAnswer(weakAs<ui::AlertViewDelegate>(), "密码设置成功", "密码设置失败"),
      [](const NetworkError&) { foundation::Log::info("请求数据失败"); }, true);
}

void ResetPwdViewController::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  view()->endEditing(true);
}

void ResetPwdViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                           int buttonIndex) {
  if (alertView.tag() == AccountForm::kPasswordDoneAlertTag && buttonIndex == 0) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  }
}

}  // namespace velmorta
