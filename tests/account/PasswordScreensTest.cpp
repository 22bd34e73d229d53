/*
 * Drives the password recovery and password change screens against the fixture's faked server,
 * checking what each screen sends and how it answers. kScreens lists where the two screens differ.
 * Each loop pass builds a fresh screen from its row, pushes it, types into fields found by
 * placeholder and taps "确认". The test then reads the top alert, the top view controller and the
 * recorded requests. Alerts are compared as one string of title, message and buttons joined by " |
 * ", with " tag=10" appended where a tagged alert is expected. Two further tests cover the code
 * button and a background touch that ends editing on four account screens.
 */
#include "account/ChangePwdViewController.h"
#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "account/RegistViewController.h"
#include "account/ResetPwdViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

// Adds nothing to ScreenFixture, so every test uses the fixture's server, root and helpers as they
// are.
class PasswordScreensTest : public ScreenFixture {};

// One table for both screens: what they send, and how they answer the server.
struct Screen {
  const char* name;
  // Builds a new screen that is not yet shown; it is called once per loop pass so no typed text or
  // alert carries over between rows.
  std::function<std::shared_ptr<ui::ViewController>()> make;
  const char* endpoint;
  const char* title;
  // Shown only when the server confirms success; failedMessage is the fallback when the answer
  // carries no usable message of its own.
  const char* doneMessage;
  const char* failedMessage;
};

const Screen kScreens[] = {
    {.name = "recovery",
     .make = [] { return std::make_shared<ResetPwdViewController>(); },
     .endpoint = "/checkPhoneNoAPP.ajax",
     .title = "忘记密码",
     .doneMessage = "密码设置成功",
     .failedMessage = "密码设置失败"},
    {.name = "change",
     .make = [] { return std::make_shared<ChangePwdViewController>(); },
     .endpoint = "/updatePasswordAPP.ajax",
     .title = "修改登录密码",
     .doneMessage = "密码修改成功",
     .failedMessage = "密码修改失败"},
};

// With the two new-password entries different, the screen must refuse locally: one alert, no
// request to any endpoint, no navigation, and the second entry left as typed so the user can
// correct it.
TEST_F(PasswordScreensTest, MismatchedEntriesAlertAndSendNothing) {
  for (const auto& s : kScreens) {
    SCOPED_TRACE(s.name);
    auto screen = s.make();
    showPushed(screen);
    EXPECT_EQ(screen->title(), s.title);
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入新密码", "secret1"));
    ASSERT_NO_FATAL_FAILURE(typeInto("请再次输入新密码", "secret2"));
    h->tapText("确认");
    h->runPending();

    EXPECT_EQ(topAlertText(), "提示 | 密码不匹配 | [确认]");
    h->pressAlertButton("确认");
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(h->topViewController(), screen);
    EXPECT_EQ(h->findField("请再次输入新密码")->text(), "secret2");
  }
}

// Only a string msg equal to "success" together with success 1 counts as done. A numeric msg, a
// missing msg, an empty msg or an empty body all fall back to the screen's own failure text, and a
// non-empty msg is shown as sent.
TEST_F(PasswordScreensTest, OnlyAConfirmedSuccessReportsTheNewPasswordAndPops) {
  struct Answer {
    const char* body;
    const char* shown;  // "" for the screen's own success or failure text
    bool done;
  } answers[] = {
      {R"({"msg":"success","success":1})", "", true},
      {R"({"msg":"验证码错误","success":0})", "验证码错误", false},
      {R"({"msg":"","success":0})", "", false},
      {R"({"msg":0,"success":1})", "", false},
      {R"({"success":1})", "", false},
      {"", "", false},
  };
  // Logged in so the change screen has a stored number; the final check requires that none of the
  // twelve runs (two screens, six answers) alters it.
  LoginState::logIn("13800000000");
  for (const auto& s : kScreens) {
    for (const auto& a : answers) {
      SCOPED_TRACE(std::string(s.name) + " " + a.body);
      server.answer(s.endpoint, a.body);
      auto screen = s.make();
      showPushed(screen);
      // Compares endpoint pointers, which are equal only for the kScreens[0] row: recovery is
      // asked for a phone number, change for the old password.
      ASSERT_NO_FATAL_FAILURE(
          typeInto(s.endpoint == kScreens[0].endpoint ? "请输入手机号" : "请输入原密码",
                   s.endpoint == kScreens[0].endpoint ? "13700000000" : "oldpass"));
      ASSERT_NO_FATAL_FAILURE(typeInto("请输入新密码", "newpass"));
      ASSERT_NO_FATAL_FAILURE(typeInto("请再次输入新密码", "newpass"));
      h->tapText("确认");
      settle();

      // An empty shown string has a zero first character, so the screen's text is used. Example:
      // change with the empty body gives "密码修改失败", while recovery with the code error gives
      // "验证码错误".
      const std::string shown = a.done ? s.doneMessage : (*a.shown ? a.shown : s.failedMessage);
      // Only the success alert carries tag=10, and only confirming that alert pops back to root.
      EXPECT_EQ(topAlertText(), "提示 | " + shown + " | [确认]" + (a.done ? " tag=10" : ""));
      h->pressAlertButton("确认");
      h->runPending();
      EXPECT_EQ(h->topViewController(), a.done ? root : screen);
      // On any failure the screen stays on top with its entries intact for another try.
      if (!a.done) {
        EXPECT_EQ(h->findField("请输入新密码")->text(), "newpass");
      }
    }
  }
  EXPECT_EQ(LoginState::userPhone(), "13800000000");
}

// Recovery sends what was typed under userPhone, password and securityCode, and must leave the app
// logged out.
TEST_F(PasswordScreensTest, RecoverySendsTheTypedNumberCodeAndPassword) {
  server.answer("/checkPhoneNoAPP.ajax", R"({"msg":"success"})");
  showPushed(std::make_shared<ResetPwdViewController>());
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", "13700000000"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入验证码", "4711"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入新密码", "newpass"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请再次输入新密码", "newpass"));
  h->tapText("确认");
  settle();

  auto request = server.lastRequest("/checkPhoneNoAPP.ajax");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->fields,
            (foundation::FormFields{
                {"userPhone", "13700000000"}, {"password", "newpass"}, {"securityCode", "4711"}}));
  EXPECT_FALSE(LoginState::isLoggedIn());
}

// Change takes the number from LoginState rather than from any field, and sends the old password
// as userPwd next to newuserPwd.
TEST_F(PasswordScreensTest, ChangeSendsTheStoredNumberAndBothPasswords) {
  LoginState::logIn("13800000000");
  server.answer("/updatePasswordAPP.ajax", R"({"msg":"success"})");
  auto screen = std::make_shared<ChangePwdViewController>();
  showPushed(screen);
  // All three password entries must hide their text.
  for (const char* placeholder : {"请输入原密码", "请输入新密码", "请再次输入新密码"}) {
    SCOPED_TRACE(placeholder);
    auto field = h->findField(placeholder);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isSecureTextEntry());
  }
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入原密码", "oldpass"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入新密码", "newpass"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请再次输入新密码", "newpass"));
  h->tapText("确认");
  settle();

  auto request = server.lastRequest("/updatePasswordAPP.ajax");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->fields,
            (foundation::FormFields{
                {"userPhone", "13800000000"}, {"userPwd", "oldpass"}, {"newuserPwd", "newpass"}}));
  EXPECT_EQ(LoginState::userPhone(), "13800000000");
}

// With no number typed, the code button still sends at once: no alert, no window overlay, and the
// request includes a userPhone field with an empty value.
TEST_F(PasswordScreensTest, RecoveryCodeButtonCountsAndSendsWithoutAsking) {
  server.answer("/getSecurityCodeAPP.ajax", R"({"msg":"success"})");
  auto screen = std::make_shared<ResetPwdViewController>();
  showPushed(screen);
  auto button = h->findButton("语音验证码");
  ASSERT_TRUE(button);
  h->tap(button);
  EXPECT_TRUE(h->windowOverlays().empty());
  settle();

  EXPECT_TRUE(h->alerts().empty());
  auto request = server.lastRequest("/getSecurityCodeAPP.ajax");
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->hasField("userPhone"));
  EXPECT_EQ(request->field("userPhone"), "");
  // Counting starts at "59" with the colored image kept, and after advance(60) the original title
  // is back.
  EXPECT_EQ(button->currentTitle(), "59");
  EXPECT_EQ(button->currentBackgroundImage()->name(), "获取验证码背景框彩色@2x");
  h->advance(60);
  EXPECT_EQ(button->currentTitle(), "语音验证码");
}

// Each screen must end editing on a background touch. Typing "1" makes the field first responder,
// and the tap at (5, 640) must then resign it.
TEST_F(PasswordScreensTest, ATouchOnTheBackgroundClosesTheKeyboard) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<ui::ViewController>()> make;
    const char* field;
  } cases[] = {
      {.name = "login",
       .make = [] { return std::make_shared<LoginViewController>(); },
       .field = "请输入手机号"},
      {.name = "registration",
       .make = [] { return std::make_shared<RegistViewController>(); },
       .field = "请输入密码"},
      {.name = "recovery",
       .make = [] { return std::make_shared<ResetPwdViewController>(); },
       .field = "请输入验证码"},
      {.name = "change",
       .make = [] { return std::make_shared<ChangePwdViewController>(); },
       .field = "请输入原密码"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    showPushed(c.make());
    auto field = h->findField(c.field);
    ASSERT_TRUE(field);
    h->type(field, "1");
    ASSERT_TRUE(field->isFirstResponder());
    h->tapAt({5, 640});
    EXPECT_FALSE(field->isFirstResponder());
  }
}

}  // namespace
}  // namespace velmorta
