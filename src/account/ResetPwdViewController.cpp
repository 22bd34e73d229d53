// Opened from the login screen's "忘记密码"; returns to it once the password is set. Sends
// "/getSecurityCodeAPP.ajax" and "/checkPhoneNoAPP.ajax".
#include "account/ResetPwdViewController.h"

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
  MHNetworkManager::postReqeustWithURL(
      serverURL("/getSecurityCodeAPP.ajax"), {{"userPhone", phoneTF->text()}},
      [](const foundation::Json& dic, long long, const std::optional<std::string>&) {
        foundation::Log::info(dic.dump());
      },
      [](const NetworkError&) { foundation::Log::info("数据发送失败"); }, false);
}

void ResetPwdViewController::clickSureBtnAction(const ui::Sender&) {
  if (pwdTF->text() != againPwdTF->text()) {
    auto alert = std::make_shared<ui::AlertView>("提示", "密码不匹配",
                                                 weakAs<ui::AlertViewDelegate>(), "确认");
    alert->show();
    return;
  }
  MHNetworkManager::postReqeustWithURL(
      serverURL("/checkPhoneNoAPP.ajax"),
      {{"userPhone", phoneTF->text()},
       {"password", pwdTF->text()},
       {"securityCode", yzmTF->text()}},
      [weak = weakAs<ResetPwdViewController>()](const foundation::Json& dic, long long,
                                                const std::optional<std::string>& msg) {
        auto self = weak.lock();
        if (!self) return;
        foundation::Log::info(dic.dump());
        // A refusal (a wrong code, an unknown number) must not read as a new password.
        const bool done = msg == std::string("success");
        auto alert = std::make_shared<ui::AlertView>(
            "提示", done ? "密码设置成功" : (msg && !msg->empty() ? *msg : "密码设置失败"),
            self->weakAs<ui::AlertViewDelegate>(), "确认");
        if (done) alert->setTag(kDoneAlertTag);
        alert->show();
      },
      [](const NetworkError&) { foundation::Log::info("请求数据失败"); }, true);
}

void ResetPwdViewController::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  view()->endEditing(true);
}

void ResetPwdViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                           int buttonIndex) {
  if (alertView.tag() == kDoneAlertTag && buttonIndex == 0) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  }
}

}  // namespace velmorta
