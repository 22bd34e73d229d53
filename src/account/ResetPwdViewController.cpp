// Opened from the login screen's "忘记密码"; returns to it once the password is set. Sends
// "/getSecurityCodeAPP.ajax" and "/checkPhoneNoAPP.ajax".
#include "account/ResetPwdViewController.h"

#include "account/AccountForm.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

// Binds the fields, the code button and both actions by the names the layout uses.
ResetPwdViewController::ResetPwdViewController() {
  outlet("phoneTF", phoneTF);
  outlet("pwdTF", pwdTF);
  outlet("againPwdTF", againPwdTF);
  outlet("yzmTF", yzmTF);
  outlet("yzmBtn", yzmBtn);
  action("clickYzmBtnAction", &ResetPwdViewController::clickYzmBtnAction);
  action("clickSureBtnAction", &ResetPwdViewController::clickSureBtnAction);
}

void ResetPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("忘记密码");
}

void ResetPwdViewController::clickYzmBtnAction(const ui::Sender&) {
  // No confirming alert here, unlike registration. The countdown starts at the tap and the request
  // is sent right after it.
  startTimer();
  sendDataSMS();
}

void ResetPwdViewController::startTimer() {
  timer_.start(shared_from_this(), yzmBtn);
}

void ResetPwdViewController::sendDataSMS() {
  AccountForm::requestVoiceCode(phoneTF->text(), Overlay::None, AccountForm::AnswerLog::Logged);
}

void ResetPwdViewController::clickSureBtnAction(const ui::Sender&) {
  // Nothing is sent unless newPasswordsMatch accepts the two new entries.
  if (!AccountForm::newPasswordsMatch(*pwdTF, *againPwdTF)) return;
  postFor(
      *this, "/checkPhoneNoAPP.ajax",
      {{"userPhone", phoneTF->text()},
       {"password", pwdTF->text()},
       {"securityCode", yzmTF->text()}},
      [](ResetPwdViewController& self, const Answer& answer) {
        // Only a success shows "密码设置成功", whose confirm closes the screen. Otherwise the server's
        // "msg" appears, or "密码设置失败" when it gives none.
        self.showPasswordAnswer(answer, "密码设置成功", "密码设置失败");
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

}  // namespace velmorta
