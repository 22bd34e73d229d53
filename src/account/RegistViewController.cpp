// Opened from the login screen; returns to the root of the stack once registered. Sends
// "/userRegisterAPP.ajax" and "/getSecurityCodeAPP.ajax".
#include "account/RegistViewController.h"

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

const ui::Color kBorderGrey = ui::Color::rgb(125, 125, 125);
constexpr std::size_t kMinimumPasswordLength = 6;

void roundCorners(ui::View& view) {
  view.layer().setCornerRadius(5);
  view.setClipsToBounds(true);
}

std::shared_ptr<ui::View> borderedBox(const ui::Rect& frame) {
  auto box = std::make_shared<ui::View>(frame);
  box->layer().setBorderWidth(1);
  box->layer().setBorderColor(kBorderGrey);
  roundCorners(*box);
  return box;
}

// The icon, the small divider and the field of a phone or password box.
std::shared_ptr<ui::TextField> fillBox(ui::View& box, const std::string& icon,
                                       const std::string& placeholder) {
  auto iconView = std::make_shared<ui::ImageView>(ui::Rect{10, 10, 20, 30});
  iconView->setImage(ui::Image::named(icon));
  box.addSubview(iconView);
  auto divider = std::make_shared<ui::ImageView>(ui::Rect{40, 10, 2, 30});
  divider->setImage(ui::Image::named("小竖条@2x"));
  box.addSubview(divider);
  auto field = std::make_shared<ui::TextField>(ui::Rect{52, 0, box.frame().width - 50, 50});
  field->setPlaceholder(placeholder);
  box.addSubview(field);
  return field;
}

}  // namespace

RegistViewController::RegistViewController() = default;

void RegistViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  setTitle("注册");
  creatControl();
  selectButton->setSelected(true);
}

void RegistViewController::creatControl() {
  const double w = ui::mainScreenBounds().width;
  auto root = view();

  phoneView = borderedBox({30, 90, w - 60, 50});
  root->addSubview(phoneView);
  phoneTF = fillBox(*phoneView, "手机图标@2x", "请输入手机号");
  phoneTF->setKeyboardType(ui::KeyboardType::NumberPad);

  pwdView = borderedBox({30, 162, w - 60, 50});
  root->addSubview(pwdView);
  passTF = fillBox(*pwdView, "密码图标@2x", "请输入密码");
  passTF->setSecureTextEntry(true);

  securityView = std::make_shared<ui::View>(ui::Rect{30, 234, w - 60, 50});
  root->addSubview(securityView);
  securityTF =
      std::make_shared<ui::TextField>(ui::Rect{0, 0, securityView->frame().width - 100, 50});
  securityTF->setPlaceholder("请输入验证码");
  securityTF->setKeyboardType(ui::KeyboardType::NumberPad);
  securityTF->layer().setBorderWidth(1);
  securityTF->layer().setBorderColor(kBorderGrey);
  roundCorners(*securityTF);
  securityView->addSubview(securityTF);
  secuBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom,
                                         ui::Rect{securityTF->frame().maxX() + 10, 0, 90, 50});
  secuBtn->setTitle("语音验证码", ui::ControlStateNormal);
  secuBtn->titleLabel()->setFont(ui::Font::systemFont(14));
  secuBtn->setBackgroundImage(ui::Image::named("获取验证码背景框彩色@2x"), ui::ControlStateNormal);
  roundCorners(*secuBtn);
  secuBtn->addTarget(weak_from_this(), "clickAuthCodeBtnAction",
                     [this](const ui::Sender& sender) { clickAuthCodeBtnAction(sender); });
  securityView->addSubview(secuBtn);

  selectButton = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{w / 4, 304, 15, 15});
  selectButton->setBackgroundImage(ui::Image::named("表同意小方框@2x"), ui::ControlStateNormal);
  selectButton->setBackgroundImage(ui::Image::named("小对号@2x"), ui::ControlStateSelected);
  selectButton->addTarget(weak_from_this(), "SelectionButton",
                          [this](const ui::Sender& sender) { SelectionButton(sender); });
  root->addSubview(selectButton);

  label = std::make_shared<ui::Label>(ui::Rect{w / 4 + 25, 304, 185, 15});
  label->setText("注册即表示同意《沐橙协议》");
  label->setFont(ui::Font::systemFont(12));
  label->setTextColor(ui::Color::black().withAlpha(0.6));
  label->setUserInteractionEnabled(false);
  root->addSubview(label);

  registBtn =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{w / 2 - 50, 369, 100, 40});
  registBtn->setTitle("注册", ui::ControlStateNormal);
  registBtn->titleLabel()->setFont(ui::Font::systemFont(20));
  registBtn->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  roundCorners(*registBtn);
  registBtn->addTarget(weak_from_this(), "clickRegistBtnAction",
                       [this](const ui::Sender& sender) { clickRegistBtnAction(sender); });
  root->addSubview(registBtn);

  auto logo = std::make_shared<ui::ImageView>(ui::Rect{w / 2 - 63, 449, 126, 80});
  logo->setImage(ui::Image::named("沐橙logo图片@2x"));
  root->addSubview(logo);
}

void RegistViewController::SelectionButton(const ui::Sender&) {
  selectButton->setSelected(!selectButton->isSelected());
}

void RegistViewController::clickAuthCodeBtnAction(const ui::Sender&) {
  if (phoneTF->text().empty()) {
    showAlert("手机号为空", 0);
    return;
  }
  auto alert = std::make_shared<ui::AlertView>("获取语音验证码", "稍后你将收到电话来获取验证码",
                                               weakAs<ui::AlertViewDelegate>(), "取消",
                                               std::vector<std::string>{"确认"});
  alert->setTag(kVoiceCodeAlertTag);
  alert->show();
}

void RegistViewController::sendDataSMS() {
  MHNetworkManager::postReqeustWithURL(
      serverURL("/getSecurityCodeAPP.ajax"), {{"userPhone", phoneTF->text()}},
      [](const foundation::Json& dic, long long, const std::optional<std::string>&) {
        foundation::Log::info(dic.dump());
      },
      [](const NetworkError&) { foundation::Log::info("数据发送失败"); }, false);
}

void RegistViewController::startTimer() {
  timer_.start(shared_from_this(), secuBtn);
}

void RegistViewController::clickRegistBtnAction(const ui::Sender&) {
  if (foundation::utf16Length(passTF->text()) < kMinimumPasswordLength) {
    showAlert("请输入密码且不能少于6位", 0);
    return;
  }
  if (!selectButton->isSelected()) {
    hud("请勾选沐橙协议", /*centred*/ true);
    return;
  }
  // The number that was sent is the account the server created, whatever the field holds by the
  // time the answer arrives.
  const std::string phone = phoneTF->text();
  MHNetworkManager::postReqeustWithURL(
      serverURL("/userRegisterAPP.ajax"),
      {{"userPhone", phone},
       {"userPwd", passTF->text()},
       {"securityCode", securityTF->text()},
       {"identifyId", identifyId()}},
      [weak = weakAs<RegistViewController>(), phone](const foundation::Json& dic, long long,
                                                     const std::optional<std::string>& msg) {
        auto self = weak.lock();
        if (!self) return;
        foundation::Log::info("retu ----- " + dic.dump());
        if (msg == std::string("success")) {
          LoginState::logIn(phone);
          self->timer_.cancel();
          self->showAlert("注册成功", kRegisteredAlertTag);
        } else {
          self->showAlert(foundation::text(dic["msg"]), kRefusedAlertTag);
        }
      },
      [](const NetworkError&) { foundation::Log::info("获取请求失败"); }, true);
}

void RegistViewController::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  view()->endEditing(true);
}

void RegistViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                         int buttonIndex) {
  switch (alertView.tag()) {
    case kRegisteredAlertTag:
      if (buttonIndex == 0) {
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
    case kVoiceCodeAlertTag:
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

void RegistViewController::showAlert(const std::string& message, int tag) {
  auto alert =
      std::make_shared<ui::AlertView>("提示", message, weakAs<ui::AlertViewDelegate>(), "确认");
  alert->setTag(tag);
  alert->show();
}

}  // namespace velmorta
