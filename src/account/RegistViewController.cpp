// Opened from the login screen; returns to the root of the stack once registered. Sends
// "/userRegisterAPP.ajax" and "/getSecurityCodeAPP.ajax".
#include "account/RegistViewController.h"

#include "account/AccountForm.h"
#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

namespace {

// Compared against utf16Length, so a character such as "中" counts as one. Six of them pass.
constexpr std::size_t kMinimumPasswordLength = 6;

}  // namespace

RegistViewController::RegistViewController() {
  setEndsEditingOnTouch(true);
}

void RegistViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  setTitle("注册");
  creatControl();
  // Must follow creatControl, since selectButton is null until it is built. The agreement box
  // starts ticked.
  selectButton->setSelected(true);
}

void RegistViewController::creatControl() {
  const double w = ui::mainScreenBounds().width;
  auto root = view();

  // The three boxes sit 72 apart at y 90, 162 and 234, and each is 50 high, leaving 22 between
  // them.
  AccountForm::place(*root, AccountForm::phoneBox({30, 90, w - 60, 50}), phoneView, phoneTF);
  AccountForm::place(*root, AccountForm::passwordBox({30, 162, w - 60, 50}), pwdView, passTF);
  AccountForm::place(*root, AccountForm::codeBox({30, 234, w - 60, 50}), securityView, securityTF,
                     secuBtn);
  secuBtn->addTarget(*this, "clickAuthCodeBtnAction",
                     &RegistViewController::clickAuthCodeBtnAction);

  // Placed at 304, which is 20 below the code box's bottom edge at 284.
  selectButton = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{w / 4, 304, 15, 15});
  selectButton->setBackgroundImage(ui::Image::named("表同意小方框@2x"), ui::ControlStateNormal);
  selectButton->setBackgroundImage(ui::Image::named("小对号@2x"), ui::ControlStateSelected);
  selectButton->addTarget(*this, "SelectionButton", &RegistViewController::SelectionButton);
  root->addSubview(selectButton);

  label = std::make_shared<ui::Label>(ui::Rect{w / 4 + 25, 304, 185, 15});
  label->setText("注册即表示同意《沐橙协议》");
  label->setFont(ui::Font::systemFont(12));
  label->setTextColor(ui::Color::black().withAlpha(0.6));
  // The caption takes no touches, so only the small box toggles agreement.
  label->setUserInteractionEnabled(false);
  root->addSubview(label);

  registBtn =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{w / 2 - 50, 369, 100, 40});
  registBtn->setTitle("注册", ui::ControlStateNormal);
  registBtn->titleLabel()->setFont(ui::Font::systemFont(20));
  registBtn->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  AccountForm::roundCorners(*registBtn);
  registBtn->addTarget(*this, "clickRegistBtnAction", &RegistViewController::clickRegistBtnAction);
  root->addSubview(registBtn);

  auto logo = std::make_shared<ui::ImageView>(ui::Rect{w / 2 - 63, 449, 126, 80});
  logo->setImage(ui::Image::named("沐橙logo图片@2x"));
  root->addSubview(logo);
}

void RegistViewController::SelectionButton(const ui::Sender&) {
  selectButton->setSelected(!selectButton->isSelected());
}

void RegistViewController::clickAuthCodeBtnAction(const ui::Sender&) {
  // Only asks for confirmation here. The request and the countdown follow from
  // alertViewClickedButtonAtIndex when button 1 is pressed on the voice-code alert.
  AccountForm::confirmVoiceCode(phoneTF->text(), weakAs<ui::AlertViewDelegate>());
}

void RegistViewController::sendDataSMS() {
  AccountForm::requestVoiceCode(phoneTF->text(), Overlay::None, AccountForm::AnswerLog::Logged);
}

void RegistViewController::startTimer() {
  timer_.start(shared_from_this(), secuBtn);
}

void RegistViewController::clickRegistBtnAction(const ui::Sender&) {
  // Checked in order: password length, then agreement. The first failure stops the tap before
  // anything is sent.
  if (foundation::utf16Length(passTF->text()) < kMinimumPasswordLength) {
    showAlert("请输入密码且不能少于6位");
    return;
  }
  if (!selectButton->isSelected()) {
    // A missing tick gets a centred toast instead of an alert.
    hud("请勾选沐橙协议", ToastPlace::Centred);
    return;
  }
  // The number that was sent is the account the server created, whatever the field holds by the
  // time the answer arrives.
  const std::string phone = phoneTF->text();
  postFor(
      *this, "/userRegisterAPP.ajax",
      {{"userPhone", phone},
       {"userPwd", passTF->text()},
       {"securityCode", securityTF->text()},
       {"identifyId", identifyId()}},
      [phone](RegistViewController& self, const Answer& answer) {
        foundation::Log::info("retu ----- " + answer.dic.dump());
        // On success the number that was sent becomes the logged-in user, and the countdown is
        // stopped before the alert tagged kRegisteredAlertTag appears.
        if (answer.succeeded()) {
          LoginState::logIn(phone);
          self.timer_.cancel();
          self.showAlert("注册成功", "确认", kRegisteredAlertTag);
        } else {
          // A refusal shows the server's "msg" as text. Confirming it clears all three fields, so
          // the form starts over.
          self.showAlert(foundation::text(answer.dic["msg"]), "确认", kRefusedAlertTag);
        }
      },
      LogFailure{"获取请求失败"}, Overlay::Window);
}

void RegistViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                         int buttonIndex) {
  switch (alertView.tag()) {
    case kRegisteredAlertTag:
      if (buttonIndex == 0) {
        // Pops to the root of the stack, past the login screen that opened registration.
        if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
      }
      break;
    case kRefusedAlertTag:
      if (buttonIndex == 0) {
        phoneTF->setText("");
        passTF->setText("");
        securityTF->setText("");
      }
      break;
    case AccountForm::kVoiceCodeAlertTag:
      // Button 1 confirms. The request is sent before the countdown starts, and then the button
      // switches to its grey background.
      if (buttonIndex == 1) {
        sendDataSMS();
        startTimer();
        secuBtn->setBackgroundImage(ui::Image::named("获取验证码背景框灰色@2x"),
                                    ui::ControlStateNormal);
      }
      break;
    default:
      break;
  }
}

}  // namespace velmorta
