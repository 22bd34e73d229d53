/*
 * Builds the parts shared by the account screens and runs the voice-code and new-password steps
 * they have in common. The builders return a finished view together with its field, and for the
 * code box also its button. place adds that view to a parent and copies the parts into the
 * screen's own members. confirmVoiceCode only raises a confirmation. Sending is left to
 * requestVoiceCode, which the screen calls on its own. That request changes nothing on screen: its
 * answer is logged at most, and a failure logs "数据发送失败". newPasswordsMatch compares two fields and
 * shows a tip when they differ.
 */
#include "account/AccountForm.h"

#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "widgets/TipAlert.h"

namespace velmorta {

namespace {

const ui::Color kBorderGrey = ui::Color::rgb(125, 125, 125);

// This draws a grey 1-point border and adds the rounded, clipped corners. codeBox applies it to
// the field alone, so the button beside it stays outside any border.
void addBorder(ui::View& view) {
  view.layer().setBorderWidth(1);
  view.layer().setBorderColor(kBorderGrey);
  AccountForm::roundCorners(view);
}

// The inner layout is fixed for a 50-point-high box: the icon is at x 10, the divider at x 40 and
// the field starts at x 52. Example: a frame 315 wide gives a field frame.width - 50 = 265 wide.
AccountForm::Box iconBox(const ui::Rect& frame, const std::string& icon,
                         const std::string& placeholder) {
  auto box = std::make_shared<ui::View>(frame);
  addBorder(*box);
  auto iconView = std::make_shared<ui::ImageView>(ui::Rect{10, 10, 20, 30});
  iconView->setImage(ui::Image::named(icon));
  box->addSubview(iconView);
  auto divider = std::make_shared<ui::ImageView>(ui::Rect{40, 10, 2, 30});
  divider->setImage(ui::Image::named("小竖条@2x"));
  box->addSubview(divider);
  auto field = std::make_shared<ui::TextField>(ui::Rect{52, 0, frame.width - 50, 50});
  field->setPlaceholder(placeholder);
  box->addSubview(field);
  return {box, field};
}

}  // namespace

// Only the keyboard differs from the password box; the icon, divider and placeholder come from
// iconBox.
AccountForm::Box AccountForm::phoneBox(const ui::Rect& frame) {
  auto box = iconBox(frame, "手机图标@2x", "请输入手机号");
  box.field->setKeyboardType(ui::KeyboardType::NumberPad);
  return box;
}

AccountForm::Box AccountForm::passwordBox(const ui::Rect& frame) {
  auto box = iconBox(frame, "密码图标@2x", "请输入密码");
  box.field->setSecureTextEntry(true);
  return box;
}

// The field takes all but 100 points of the width. The button starts 10 points after the field and
// is 90 wide, so it ends at the box's right edge. Example: width 315 gives a field spanning 0–215
// and a button spanning 225–315.
AccountForm::CodeBox AccountForm::codeBox(const ui::Rect& frame) {
  auto box = std::make_shared<ui::View>(frame);
  auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, frame.width - 100, 50});
  field->setPlaceholder("请输入验证码");
  field->setKeyboardType(ui::KeyboardType::NumberPad);
  addBorder(*field);
  box->addSubview(field);
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom,
                                             ui::Rect{field->frame().maxX() + 10, 0, 90, 50});
  button->setTitle("语音验证码", ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFont(14));
  button->setBackgroundImage(ui::Image::named("获取验证码背景框彩色@2x"), ui::ControlStateNormal);
  roundCorners(*button);
  box->addSubview(button);
  return {box, field, button};
}

void AccountForm::place(ui::View& parent, const Box& box, std::shared_ptr<ui::View>& view,
                        std::shared_ptr<ui::TextField>& field) {
  view = box.view;
  field = box.field;
  parent.addSubview(view);
}

// The code box is split into a Box so the two-part placing can be reused. Then the button is
// handed over. The button is already a subview of box.view, so only box.view is added to parent.
void AccountForm::place(ui::View& parent, const CodeBox& box, std::shared_ptr<ui::View>& view,
                        std::shared_ptr<ui::TextField>& field,
                        std::shared_ptr<ui::Button>& button) {
  place(parent, Box{box.view, box.field}, view, field);
  button = box.button;
}

void AccountForm::roundCorners(ui::View& view) {
  view.layer().setCornerRadius(5);
  view.setClipsToBounds(true);
}

void AccountForm::confirmVoiceCode(const std::string& phone,
                                   std::weak_ptr<ui::AlertViewDelegate> delegate) {
  // An empty number stops here with a tip, and no confirmation is shown.
  if (phone.empty()) {
    showTipAlert(std::move(delegate), "手机号为空");
    return;
  }
  auto alert = std::make_shared<ui::AlertView>("获取语音验证码", "稍后你将收到电话来获取验证码",
                                               std::move(delegate), "取消",
                                               std::vector<std::string>{"确认"});
  // The tag lets a delegate that also receives other alerts recognise this confirmation.
  alert->setTag(kVoiceCodeAlertTag);
  alert->show();
}

// Only Overlay::Window turns the request's final flag on; any other overlay passes false.
void AccountForm::requestVoiceCode(const std::string& phone, Overlay overlay, AnswerLog log) {
  // No screen waits for this answer: the code arrives by phone.
  MHNetworkManager::postReqeustWithURL(
      serverURL("/getSecurityCodeAPP.ajax"), {{"userPhone", phone}},
      [log](const foundation::Json& dic, long long, const std::optional<std::string>&) {
        // The answer is dumped to the log only for AnswerLog::Logged, and its status is never
        // read.
        if (log == AnswerLog::Logged) foundation::Log::info(dic.dump());
      },
      [](const NetworkError&) { foundation::Log::info("数据发送失败"); },
      overlay == Overlay::Window);
}

// The raw texts are compared exactly, so two empty entries match and pass. The tip alert has no
// delegate.
bool AccountForm::newPasswordsMatch(const ui::TextField& password, const ui::TextField& again) {
  if (password.text() == again.text()) return true;
  showTipAlert({}, "密码不匹配");
  return false;
}

}  // namespace velmorta
