#pragma once

#include <memory>
#include <string>

#include "account/VoiceCodeCountdown.h"
#include "app/BaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "忘记密码": sets a new login password with the phone number and a voice code.
class ResetPwdViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  ResetPwdViewController();

  // The voice code: countdown first, then the request.
  void clickYzmBtnAction(const ui::Sender& sender);
  void startTimer();
  void sendDataSMS();
  void clickSureBtnAction(const ui::Sender& sender);

  // ui::ViewController
  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // Outlets (resources/layouts/ResetPwdViewController.json).
  std::shared_ptr<ui::TextField> phoneTF;
  std::shared_ptr<ui::TextField> pwdTF;
  std::shared_ptr<ui::TextField> againPwdTF;
  std::shared_ptr<ui::TextField> yzmTF;
  std::shared_ptr<ui::Button> yzmBtn;

 private:
  VoiceCodeCountdown timer_{VoiceCodeCountdown::voiceCodeLook()};
};

}  // namespace velmorta
