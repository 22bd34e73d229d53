// Opened from the my-information page; returns to it once the password is changed. Sends
// "/updatePasswordAPP.ajax" with the stored number.
#include "account/ChangePwdViewController.h"

#include "account/AccountForm.h"
#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

ChangePwdViewController::ChangePwdViewController() {
  outlet("yuanTF", yuanTF);
  outlet("pwdTF", pwdTF);
  outlet("againPwdTF", againPwdTF);
  action("clickSureAction", [this](const ui::Sender& sender) { clickSureAction(sender); });
}

void ChangePwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("修改登录密码");
  for (const auto& field : {yuanTF, pwdTF, againPwdTF}) {
    if (field) field->setSecureTextEntry(true);
  }
}

void ChangePwdViewController::clickSureAction(const ui::Sender&) {
  if (!AccountForm::newPasswordsMatch(*pwdTF, *againPwdTF)) return;
  MHNetworkManager::postReqeustWithURL(
      serverURL("/updatePasswordAPP.ajax"),
      {{"userPhone", LoginState::userPhone()},
       {"userPwd", yuanTF->text()},
       {"newuserPwd", pwdTF->text()}},
      AccountForm::passwordAnswer(weakAs<ui::AlertViewDelegate>(), "密码修改成功", "密码修改失败"),
      [](const NetworkError&) { foundation::Log::info("数据请求失败"); }, true);
}

void ChangePwdViewController::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  view()->endEditing(true);
}

void ChangePwdViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                            int buttonIndex) {
  if (alertView.tag() == AccountForm::kPasswordDoneAlertTag && buttonIndex == 0) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  }
}

}  // namespace velmorta
