// Opened from the my-information page; returns to it once the password is changed. Sends
// "/updatePasswordAPP.ajax" with the stored number.
#include "account/ChangePwdViewController.h"

#include "account/AccountForm.h"
#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

// This binds the three fields and the confirm action by the names the layout resource uses.
// clickSureAction later dereferences these fields without checking them.
ChangePwdViewController::ChangePwdViewController() {
  outlet("yuanTF", yuanTF);
  outlet("pwdTF", pwdTF);
  outlet("againPwdTF", againPwdTF);
  action("clickSureAction", &ChangePwdViewController::clickSureAction);
}

void ChangePwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("修改登录密码");
  for (const auto& field : {yuanTF, pwdTF, againPwdTF}) {
    if (field) field->setSecureTextEntry(true);
  }
}

void ChangePwdViewController::clickSureAction(const ui::Sender&) {
  // A mismatch stops here after the tip. The old password is not checked on the device; it is sent
  // along with the stored number for the server to judge.
  if (!AccountForm::newPasswordsMatch(*pwdTF, *againPwdTF)) return;
  postFor(
      *this, "/updatePasswordAPP.ajax",
      {{"userPhone", LoginState::userPhone()},
       {"userPwd", yuanTF->text()},
       {"newuserPwd", pwdTF->text()}},
      [](ChangePwdViewController& self, const Answer& answer) {
        // Shows success or failure text depending on the answer.
        self.showPasswordAnswer(answer, "密码修改成功", "密码修改失败");
      },
      LogFailure{"数据请求失败"}, Overlay::Window);
}

}  // namespace velmorta
