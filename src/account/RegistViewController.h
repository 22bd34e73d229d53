#pragma once

#include <memory>
#include <string>

#include "account/VoiceCodeCountdown.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// Creates an account from phone number, password and voice code, and logs the new user in.
class RegistViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  RegistViewController();

  // Builds the three boxes, the agreement check box and the button.
  void creatControl();
  // The agreement check box.
  void SelectionButton(const ui::Sender& sender);
  // The voice code: confirmation, request, countdown.
  void clickAuthCodeBtnAction(const ui::Sender& sender);
  void sendDataSMS();
  void startTimer();
  void clickRegistBtnAction(const ui::Sender& sender);

  // ui::ViewController
  void viewDidLoad() override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  static constexpr int kRegisteredAlertTag = 10;
  static constexpr int kRefusedAlertTag = 11;

 private:
  std::shared_ptr<ui::View> phoneView;
  std::shared_ptr<ui::TextField> phoneTF;
  std::shared_ptr<ui::View> pwdView;
  std::shared_ptr<ui::TextField> passTF;
  std::shared_ptr<ui::View> securityView;
  std::shared_ptr<ui::TextField> securityTF;
  std::shared_ptr<ui::Button> secuBtn;       // "语音验证码", with its countdown
  std::shared_ptr<ui::Button> selectButton;  // the agreement check box, ticked at first
  std::shared_ptr<ui::Label> label;          // "注册即表示同意《沐橙协议》"
  std::shared_ptr<ui::Button> registBtn;
  VoiceCodeCountdown timer_{VoiceCodeCountdown::voiceCodeLook()};
};

}  // namespace velmorta
