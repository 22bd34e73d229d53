#pragma once

#include <memory>

#include "account/PayPasswordViewController.h"
#include "account/VoiceCodeCountdown.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "修改密码" for the pay password: a voice code to the logged-in number and a new six-digit pay
// password, for a user who no longer knows the old one.
class ForgetPassViewController : public PayPasswordViewController {
 public:
  ForgetPassViewController();

  // Builds the three captions, their fields and the two buttons.
  void creatLabelAndTF();
  // The code button: countdown, then the code request.
  void clickSecurityAction();
  void startTimer();
  // Asks the server to phone the code to the stored number.
  void sendDataSMS();
  // The confirming button.
  void clickBtnAction();

  // ui::ViewController
  void viewDidLoad() override;

 private:
  std::shared_ptr<ui::TextField> securiTF;  // the voice code
  std::shared_ptr<ui::Button> secuBtn;      // asks for the code; shows its countdown
  std::shared_ptr<ui::TextField> newTF;
  std::shared_ptr<ui::TextField> againNewTF;
  VoiceCodeCountdown timer_{VoiceCodeCountdown::payPasswordLook()};
};

}  // namespace velmorta
