// Opened from the coin payment panel; sends "/getSecurityCodeAPP.ajax" and
// "/setPasswordForUserAPP.ajax" for the stored number, and pops back after success.
#include "account/ForgetPassViewController.h"

#include "account/AccountForm.h"
#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace velmorta {
namespace {

// Each of the page's three fields uses the number pad, the two password fields included, with a
// light grey 1-point border and 2-point corners.
std::shared_ptr<ui::TextField> makeField(const ui::Rect& frame, const std::string& placeholder) {
  auto field = std::make_shared<ui::TextField>(frame);
  field->setPlaceholder(placeholder);
  field->setKeyboardType(ui::KeyboardType::NumberPad);
  field->layer().setBorderWidth(1);
  field->layer().setBorderColor(ui::Color::rgb(180, 180, 180));
  field->layer().setCornerRadius(2);
  field->setClipsToBounds(true);
  return field;
}

}  // namespace

ForgetPassViewController::ForgetPassViewController() = default;

void ForgetPassViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("修改密码");
  view()->setBackgroundColor(ui::Color::white());
  creatLabelAndTF();
}

// The rows step by 50 points, a 30-point label plus a 20-point gap, from y 84, so the labels sit
// at 84, 134 and 184. Each field lines up with its label at x 95, five points right of the labels'
// end at 90.
void ForgetPassViewController::creatLabelAndTF() {
  const double W = ui::mainScreenBounds().width;
  const auto root = view();

  auto codeLabel = std::make_shared<ui::Label>(ui::Rect{10, 84, 80, 30});
  codeLabel->setText("验证码");
  root->addSubview(codeLabel);
  auto newLabel = std::make_shared<ui::Label>(ui::Rect{10, codeLabel->frame().maxY() + 20, 80, 30});
  newLabel->setText("新密码");
  root->addSubview(newLabel);
  auto againLabel =
      std::make_shared<ui::Label>(ui::Rect{10, newLabel->frame().maxY() + 20, 80, 30});
  againLabel->setText("确认密码");
  root->addSubview(againLabel);

  const double fieldX = codeLabel->frame().maxX() + 5;
  securiTF = makeField({fieldX, codeLabel->frame().y, 120, 30}, "请输入验证码");
  root->addSubview(securiTF);

  secuBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  // The code button starts at x 220, five points past the code field's end at 215. Its width of W
  // - 225 leaves a 5-point margin on the right.
  secuBtn->setFrame({220, codeLabel->frame().y, W - 225, 30});
  secuBtn->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  secuBtn->setTitle("验证码", ui::ControlStateNormal);
  secuBtn->addTarget(*this, "clickSecurityAction", &ForgetPassViewController::clickSecurityAction);
  root->addSubview(secuBtn);

  // From x 95 with width W - 105, each password field ends 10 points before the screen's right
  // edge.
  newTF = makeField({fieldX, newLabel->frame().y, W - 105, 30}, "请输入新密码");
  newTF->setSecureTextEntry(true);
  root->addSubview(newTF);
  againNewTF = makeField({fieldX, againLabel->frame().y, W - 105, 30}, "请确认新密码");
  againNewTF->setSecureTextEntry(true);
  root->addSubview(againNewTF);

  auto sure = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  // The confirm button is centred horizontally and placed 50 points below the second password
  // field.
  sure->setFrame({W / 2 - 50, againNewTF->frame().maxY() + 50, 100, 40});
  sure->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  sure->setTitle("确认", ui::ControlStateNormal);
  sure->layer().setCornerRadius(5);
  sure->setClipsToBounds(true);
  sure->addTarget(*this, "clickBtnAction", &ForgetPassViewController::clickBtnAction);
  root->addSubview(sure);
}

// There is no confirmation and no empty-number check here. A tap starts the countdown and sends
// the request at once. The half-white background is set whatever the answer turns out to be.
void ForgetPassViewController::clickSecurityAction() {
  startTimer();
  sendDataSMS();
  secuBtn->setBackgroundColor(ui::Color::white(0.5));
}

void ForgetPassViewController::startTimer() {
  // timer_ receives a shared pointer to this page, which shared_from_this can only give when the
  // page is already owned by a shared_ptr.
  timer_.start(shared_from_this(), secuBtn);
}

void ForgetPassViewController::sendDataSMS() {
  // The code goes to the stored login number, not a typed one, without the window overlay. The raw
  // answer is logged.
  AccountForm::requestVoiceCode(LoginState::userPhone(), Overlay::None,
                                AccountForm::AnswerLog::Logged);
}

void ForgetPassViewController::clickBtnAction() {
  // Mismatched entries are refused without a word.
  if (!acceptsNewPassword(newTF->text(), againNewTF->text(), "")) return;
  postFor(
      *this, "/setPasswordForUserAPP.ajax",
      {{"userPhone", LoginState::userPhone()},
       {"password", newTF->text()},
       {"securityCode", securiTF->text()}},
      [](ForgetPassViewController& self, const Answer& answer) {
        // The whole answer is logged before its status is looked at.
        foundation::Log::info(answer.dic.dump());
        // Only status "1" counts as success and shows the done alert. Any other status leaves the
        // page as it is.
        if (foundation::text(answer.dic["status"]) == "1") self.showDoneAlert("密码修改成功");
      },
      LogFailure{"数据获取失败"}, Overlay::Window);
}

}  // namespace velmorta
