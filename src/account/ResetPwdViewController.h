#pragma once

#include <memory>
#include <string>

#include "account/PasswordFormViewController.h"
#include "account/VoiceCodeCountdown.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "忘记密码": sets a new login password with the phone number and a voice code.
class ResetPwdViewController : public PasswordFormViewController {
 public:
  ResetPwdViewController();

  // The voice-code ("yanzhengma") button: countdown first, then the request.
  void clickYzmBtnAction(const ui::Sender& sender);
  void startTimer();
  void sendDataSMS();
  void clickSureBtnAction(const ui::Sender& sender);

  // ui::ViewController
  void viewDidLoad() override;

 private:
  // Outlets (resources/layouts/ResetPwdViewController.json).
  std::shared_ptr<ui::TextField> phoneTF;
  std::shared_ptr<ui::TextField> pwdTF;
  std::shared_ptr<ui::TextField> againPwdTF;
  std::shared_ptr<ui::TextField> yzmTF;  // the voice code ("yanzhengma")
  std::shared_ptr<ui::Button> yzmBtn;    // asks for the voice code; shows its countdown
  VoiceCodeCountdown timer_{VoiceCodeCountdown::voiceCodeLook()};
};

}  // namespace velmorta
