#pragma once

#include <memory>

#include "account/VoiceCodeCountdown.h"
#include "app/BaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "修改密码" for the pay password: a voice code to the logged-in number and a new six-digit pay
// password, for a user who no longer knows the old one.
class ForgetPassViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  ForgetPassViewController();

  void creatLabelAndTF();
  // The code button: countdown, then the code request.
  void clickSecurityAction();
  void startTimer();
  void sendDataSMS();
  // The confirming button.
  void clickBtnAction();

  static constexpr int kDoneAlertTag = 10;

  // ui::ViewController
  void viewDidLoad() override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  void showAlert(const std::string& message, int tag = 0);

  std::shared_ptr<ui::TextField> securiTF;
  std::shared_ptr<ui::Button> secuBtn;
  std::shared_ptr<ui::TextField> newTF;
  std::shared_ptr<ui::TextField> againNewTF;
  VoiceCodeCountdown timer_{VoiceCodeCountdown::payPasswordLook()};
};

}  // namespace velmorta
