// Opened from the my-information page; returns to it once the password is changed. Sends
// "/updatePasswordAPP.ajax" with the stored number.
#include "account/ChangePwdViewController.h"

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
  if (pwdTF->text() != againPwdTF->text()) {
    auto alert = std::make_shared<ui::AlertView>("提示", "密码不匹配",
                                                 weakAs<ui::AlertViewDelegate>(), "确认");
    alert->show();
    return;
  }
  MHNetworkManager::postReqeustWithURL(
      serverURL("/updatePasswordAPP.ajax"),
      {{"userPhone", LoginState::userPhone()},
       {"userPwd", yuanTF->text()},
       {"newuserPwd", pwdTF->text()}},
      [weak = weakAs<ChangePwdViewController>()](const foundation::Json& dic, long long,
                                                 const std::optional<std::string>& msg) {
        auto self = weak.lock();
        if (!self) return;
        foundation::Log::info(dic.dump());
        // A refusal (a wrong old password) must not read as a changed password.
        const bool done = msg == std::string("success");
        auto alert = std::make_shared<ui::AlertView>(
            "提示", done ? "密码修改成功" : (msg && !msg->empty() ? *msg : "密码修改失败"),
            self->weakAs<ui::AlertViewDelegate>(), "确认");
        if (done) alert->setTag(kDoneAlertTag);
        alert->show();
      },
      [](const NetworkError&) { foundation::Log::info("数据请求失败"); }, true);
}

void ChangePwdViewController::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  view()->endEditing(true);
}

void ChangePwdViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                            int buttonIndex) {
  if (alertView.tag() == kDoneAlertTag && buttonIndex == 0) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  }
}

}  // namespace velmorta
