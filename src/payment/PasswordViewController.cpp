// Opens nothing; goes back to the wallet once the password is set. Sends
// "/setRechargePasswordAPP.ajax".
#include "payment/PasswordViewController.h"

#include <cstddef>
#include <string>
#include <utility>

#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace velmorta {

namespace {

// Counted in UTF-16 units of the first entry.
constexpr std::size_t kPasswordLength = 6;

// The masked number-pad field with a grey, rounded background that both entries share.
std::shared_ptr<ui::TextField> passwordField(const ui::Rect& frame,
                                             const std::string& placeholder) {
  auto field = std::make_shared<ui::TextField>(frame);
  field->setPlaceholder(placeholder);
  field->layer().setCornerRadius(2);
  field->setBackgroundColor(ui::Color::rgb(230, 230, 230));
  field->setClipsToBounds(true);
  field->setSecureTextEntry(true);
  field->setKeyboardType(ui::KeyboardType::NumberPad);
  return field;
}

}  // namespace

PasswordViewController::PasswordViewController() {
  // Unlike the other pay-password screens, this one leaves the keyboard up on a background touch.
  setEndsEditingOnTouch(false);
}

void PasswordViewController::viewDidLoad() {
  PasswordFormViewController::viewDidLoad();
  setTitle("设置密码");
  view()->setBackgroundColor(ui::Color::white());
  const double W = ui::mainScreenBounds().width;

  // The two row labels sit at y 90 and 150, the same y as the fields placed beside them from x 100
  // to W − 10.
  for (auto [text, y] : {std::pair{"支付密码", 90.0}, std::pair{"确认密码", 150.0}}) {
    auto label = std::make_shared<ui::Label>(ui::Rect{10, y, 80, 30});
    label->setText(text);
    label->setFont(ui::Font::systemFont(15));
    view()->addSubview(label);
  }
  tf1 = passwordField({100, 90, W - 110, 30}, "请输入支付密码");
  view()->addSubview(tf1);
  tf2 = passwordField({100, 150, W - 110, 30}, "请再次输入支付密码");
  view()->addSubview(tf2);

  auto confirm = std::make_shared<ui::Button>(ui::ButtonType::Custom,
                                              ui::Rect{10, tf2->frame().maxY() + 40, W - 20, 40});
  confirm->setTitle("确认", ui::ControlStateNormal);
  confirm->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  confirm->layer().setCornerRadius(5);
  confirm->setClipsToBounds(true);
  confirm->addTarget(*this, "clickBtnAction", &PasswordViewController::clickBtnAction);
  view()->addSubview(confirm);
}

void PasswordViewController::clickBtnAction() {
  const std::string password = tf1->text();
  // The length is checked first, so "12345" gets the six-digit alert even when both entries match.
  // The mismatch alert is only reached by six-unit input.
  if (foundation::utf16Length(password) != kPasswordLength) {
    showAlert("请设置六位数密码");
    return;
  }
  // The entries must be identical strings; a correct first entry with a differing second stops
  // here and sends nothing.
  if (password != tf2->text()) {
    showAlert("密码不匹配，请重新输入");
    return;
  }
  postFor(
      *this, "/setRechargePasswordAPP.ajax",
      {{"userPhone", LoginState::userPhone()}, {"rePassword", password}},
      [](PasswordViewController& self, const Answer& answer) {
        // Success and refusal texts go to the shared form handler; a request that fails to
        // complete logs "数据获取失败" instead.
        self.showPasswordAnswer(answer, "密码设置成功", "密码设置失败");
      },
      LogFailure{"数据获取失败"}, Overlay::Window);
}

}  // namespace velmorta
