// Opened from the wallet; sends "/updateRechargePasswordAPP.ajax" and pops back after success.
#include "account/ModityPayPwdViewController.h"

#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"

namespace velmorta {

// Binds the three fields and the confirm action by the names the layout uses. A field that stays
// unbound is a null pointer, which both viewDidLoad and clickSureAction test for.
ModityPayPwdViewController::ModityPayPwdViewController() {
  outlet("yuanTF", yuanTF);
  outlet("newsTF", newsTF);
  outlet("againNewTF", againNewTF);
  action("clickSureAction", &ModityPayPwdViewController::clickSureAction);
}

void ModityPayPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("修改支付密码");
  // All three entries are hidden as they are typed, and a field that is null is skipped.
  for (const auto& field : {yuanTF, newsTF, againNewTF}) {
    if (field) field->setSecureTextEntry(true);
  }
}

void ModityPayPwdViewController::clickSureAction(const ui::Sender&) {
  if (!yuanTF || !newsTF || !againNewTF) return;
  // Only the new entry is checked here: six ASCII digits, typed the same twice. The old password
  // goes to the server as typed.
  if (!acceptsNewPassword(newsTF->text(), againNewTF->text(), "新密码不匹配，请重新输入")) return;
  postFor(
      *this, "/updateRechargePasswordAPP.ajax",
      {{"userPhone", LoginState::userPhone()},
       {"newPassword", newsTF->text()},
       {"oldPassword", yuanTF->text()}},
      [](ModityPayPwdViewController& self, const Answer& answer) {
        // Only status "1" leads on, because its alert closes the screen once it is answered. "3"
        // and "0" each explain a refusal, and any other status shows no alert.
        const std::string status = foundation::text(answer.dic["status"]);
        foundation::Log::info(answer.dic.dump());
        foundation::Log::info(status);
        if (status == "1") {
          self.showDoneAlert("密码修改成功");
        } else if (status == "3") {
          self.showAlert("用户还没设置支付密码");
        } else if (status == "0") {
          self.showAlert("原密码输入错误");
        }
      },
      LogFailure{"数据获取失败"}, Overlay::Window);
}

}  // namespace velmorta
