// Opens registration and login-password recovery. Sends "/userLoginAPP.ajax" (password login),
// "/loginBySecurityCodeAPP.ajax" (code login) and "/getSecurityCodeAPP.ajax" (voice code).
#include "account/LoginViewController.h"

#include "account/AccountForm.h"
#include "account/LoginState.h"
#include "account/RegistViewController.h"
#include "account/ResetPwdViewController.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

namespace {

const ui::Color kTextGrey = ui::Color::rgb(113, 113, 113);

// Both login buttons get this same frame at y 350. The mode tabs keep only one of them visible at
// a time.
std::shared_ptr<ui::Button> loginButton(double width) {
  auto button =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{width / 2 - 50, 350, 100, 40});
  button->setTitle("登   录", ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFont(20));
  button->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  AccountForm::roundCorners(*button);
  return button;
}

std::shared_ptr<ui::Button> greyButton(const ui::Rect& frame, const std::string& title) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, frame);
  button->setTitle(title, ui::ControlStateNormal);
  button->setTitleColor(kTextGrey, ui::ControlStateNormal);
  AccountForm::roundCorners(*button);
  return button;
}

std::shared_ptr<ui::Button> linkButton(const ui::Rect& frame, const std::string& title) {
  auto button = greyButton(frame, title);
  button->titleLabel()->setFont(ui::Font::systemFont(15));
  return button;
}

// A grey label with no text serves as the underline or separator line of the given frame.
std::shared_ptr<ui::Label> line(const ui::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setBackgroundColor(kTextGrey);
  return label;
}

// The number a successful password login stores. The server's "userPhone" when it gives a usable
// one (a number counts as its decimal text); otherwise the number it has just accepted.
std::string loggedInPhone(const foundation::Json& dic, const std::string& sent) {
  const auto& phone = dic["data"]["userPhone"];
  if (phone.isString() || phone.isNumber()) {
    auto value = foundation::text(phone);
    // An empty text also falls back to the sent number. This stops a blank server value from being
    // stored, which LoginState would read as logged out.
    if (!value.empty()) return value;
  }
  return sent;
}

}  // namespace

LoginViewController::LoginViewController() {
  setEndsEditingOnTouch(true);
}

void LoginViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  setTitle("登录");
  initView();
}

// Password mode and code mode share the same slots. The password box and the code box both sit at
// y 210, and both login buttons sit at y 350. The phone box at y 138 serves both modes. The tab
// buttons hide one item of each pair.
void LoginViewController::initView() {
  const double w = ui::mainScreenBounds().width;
  auto root = view();

  clickPwdBtn = greyButton({50, 90, w / 2 - 50, 30}, "密码登录");
  clickPwdBtn->addTarget(*this, "clickPwdBtn1", &LoginViewController::clickPwdBtn1);
  root->addSubview(clickPwdBtn);
  label1 = line({50, 117, w / 2 - 50, 1});
  root->addSubview(label1);

  clickSecurityBtn = greyButton({w / 2, 90, w / 2 - 50, 30}, "验证码登录");
  clickSecurityBtn->addTarget(*this, "clickSecurityBtn2", &LoginViewController::clickSecurityBtn2);
  root->addSubview(clickSecurityBtn);
  label2 = line({w / 2, 117, w / 2 - 50, 1});
  // The page starts in password mode: the code-mode underline, code box and second login button
  // begin hidden.
  label2->setHidden(true);
  root->addSubview(label2);

  AccountForm::place(*root, AccountForm::phoneBox({30, 138, w - 60, 50}), phoneView, phoneTF);
  AccountForm::place(*root, AccountForm::passwordBox({30, 210, w - 60, 50}), pwdView, passTF);

  loginBtn1 = loginButton(w);
  loginBtn1->addTarget(*this, "clickLoginBtn1", &LoginViewController::clickLoginBtn1);
  root->addSubview(loginBtn1);

  AccountForm::place(*root, AccountForm::codeBox({30, 210, w - 60, 50}), securityView, securityTF,
                     secuBtn);
  securityView->setHidden(true);
  // The voice-code button only raises the confirmation. The request itself goes out from
  // alertViewClickedButtonAtIndex.
  secuBtn->addTarget(*this, "clickSecurityAction", &LoginViewController::clickSecurityAction);

  loginBtn2 = loginButton(w);
  loginBtn2->setHidden(true);
  loginBtn2->addTarget(*this, "clickLoginBtn2", &LoginViewController::clickLoginBtn2);
  root->addSubview(loginBtn2);

  auto forget = linkButton({w / 4 - 50, 280, 100, 30}, "忘记密码");
  forget->addTarget(*this, "clickForgetPasswordBtnAction",
                    &LoginViewController::clickForgetPasswordBtnAction);
  root->addSubview(forget);
  auto regist = linkButton({3 * w / 4 - 50, 280, 100, 30}, "新用户注册");
  regist->addTarget(*this, "clickRegistBtnAction", &LoginViewController::clickRegistBtnAction);
  root->addSubview(regist);
  root->addSubview(line({w / 4 - 31, 307, 62, 1}));
  root->addSubview(line({3 * w / 4 - 38, 307, 75, 1}));

  auto logo = std::make_shared<ui::ImageView>(ui::Rect{w / 2 - 63, 440, 126, 80});
  logo->setImage(ui::Image::named("沐橙logo图片@2x"));
  root->addSubview(logo);
}

// Switches back to password mode. Underline, box and login button flip in pairs, so only one
// mode's controls are visible.
void LoginViewController::clickPwdBtn1() {
  label1->setHidden(false);
  label2->setHidden(true);
  pwdView->setHidden(false);
  securityView->setHidden(true);
  loginBtn1->setHidden(false);
  loginBtn2->setHidden(true);
}

void LoginViewController::clickSecurityBtn2() {
  label1->setHidden(true);
  label2->setHidden(false);
  securityView->setHidden(false);
  pwdView->setHidden(true);
  loginBtn1->setHidden(true);
  loginBtn2->setHidden(false);
}

void LoginViewController::clickLoginBtn1() {
  const std::string phone = phoneTF->text();
  const std::string password = passTF->text();
  // Only the case where both fields are empty is refused here. A number without a password, or a
  // password without a number, is sent, and the server's "msg" is shown on failure.
  if (phone.empty() && password.empty()) {
    showAlert("账号或密码不正确，请重新输入", "确定");
    return;
  }
  postFor(
      *this, "/userLoginAPP.ajax",
      {{"userPhone", phone}, {"userPwd", password}, {"identifyId", identifyId()}},
      [phone](LoginViewController& self, const Answer& answer) {
        if (answer.succeeded()) {
          // Stores the server's number when it is usable, otherwise the number captured at the
          // tap, then leaves the page.
          LoginState::logIn(loggedInPhone(answer.dic, phone));
          self.backAction();
        } else {
          self.showAlert(foundation::text(answer.dic["msg"]), "确定");
        }
      },
      LogFailure{"数据请求失败"}, Overlay::Window);
}

void LoginViewController::clickLoginBtn2() {
  // The number that was sent is the one the server has logged in, whatever the field holds by
  // the time the answer arrives.
  const std::string phone = phoneTF->text();
  postFor(
      *this, "/loginBySecurityCodeAPP.ajax",
      {{"userPhone", phone}, {"securityCode", securityTF->text()}, {"identifyId", identifyId()}},
      [phone](LoginViewController& self, const Answer& answer) {
        // A refused code shows nothing. Only success stores the number and goes back.
        if (answer.succeeded()) {
          LoginState::logIn(phone);
          self.backAction();
        }
      },
      LogFailure{"数据请求失败"}, Overlay::Window);
}

void LoginViewController::clickSecurityAction() {
  // The number is read here only for the emptiness check. sendDataSMS reads the field again after
  // the user confirms, so an edit in between changes which number is called.
  AccountForm::confirmVoiceCode(phoneTF->text(), weakAs<ui::AlertViewDelegate>());
}

void LoginViewController::sendDataSMS() {
  // This request covers the window while it runs, and its answer is not logged.
  AccountForm::requestVoiceCode(phoneTF->text(), Overlay::Window, AccountForm::AnswerLog::Quiet);
}

void LoginViewController::startTimer() {
  // timer_ counts down on secuBtn and holds a shared pointer to this page, so the page must
  // already be owned by a shared_ptr.
  timer_.start(shared_from_this(), secuBtn);
}

void LoginViewController::clickForgetPasswordBtnAction() {
  if (auto nav = navigationController()) {
    // Opens the login-password recovery page.
    nav->pushViewController(std::make_shared<ResetPwdViewController>(), true);
  }
}

void LoginViewController::clickRegistBtnAction(const ui::Sender&) {
  if (auto nav = navigationController()) {
    // Opens registration.
    nav->pushViewController(std::make_shared<RegistViewController>(), true);
  }
}

void LoginViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  // Only the "确认" button (index 1) of the voice-code confirmation acts. Cancel and other alerts do
  // nothing. The request is sent first, then the countdown starts and the button turns grey.
  if (alertView.tag() == AccountForm::kVoiceCodeAlertTag && buttonIndex == 1) {
    sendDataSMS();
    startTimer();
    secuBtn->setBackgroundImage(ui::Image::named("获取验证码背景框灰色@2x"),
                                ui::ControlStateNormal);
  }
}

}  // namespace velmorta
