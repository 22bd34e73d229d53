#pragma once

#include <memory>

#include "account/VoiceCodeCountdown.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// Logs a user in with phone number and password, or with phone number and a voice code.
class LoginViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  LoginViewController();

  // Builds both forms; the password form shows first.
  void initView();
  // Mode tabs.
  void clickPwdBtn1();
  void clickSecurityBtn2();
  // Password login and code login.
  void clickLoginBtn1();
  void clickLoginBtn2();
  // The voice code: confirmation, request, countdown.
  void clickSecurityAction();
  void sendDataSMS();
  void startTimer();
  // "忘记密码" and "新用户注册".
  void clickForgetPasswordBtnAction();
  void clickRegistBtnAction(const ui::Sender& sender);

  // ui::ViewController
  void viewDidLoad() override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  // The mode tabs "密码登录" and "验证码登录", each with its underline (shown for the mode on).
  std::shared_ptr<ui::Button> clickPwdBtn;
  std::shared_ptr<ui::Button> clickSecurityBtn;
  std::shared_ptr<ui::Label> label1;
  std::shared_ptr<ui::Label> label2;
  std::shared_ptr<ui::View> phoneView;
  std::shared_ptr<ui::TextField> phoneTF;
  std::shared_ptr<ui::View> pwdView;
  std::shared_ptr<ui::TextField> passTF;
  std::shared_ptr<ui::View> securityView;
  std::shared_ptr<ui::TextField> securityTF;
  std::shared_ptr<ui::Button> secuBtn;    // "语音验证码", with its countdown
  std::shared_ptr<ui::Button> loginBtn1;  // "登   录" by password
  std::shared_ptr<ui::Button> loginBtn2;  // "登   录" by voice code
  VoiceCodeCountdown timer_{VoiceCodeCountdown::voiceCodeLook()};
};

}  // namespace velmorta
