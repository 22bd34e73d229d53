/*
 * Tests the registration screen as a user reaches it, against a faked server. SetUp pushes the
 * login screen, taps "新用户注册" and keeps the screen on top as regist; fill replaces the phone,
 * password and code entries. Tests tap "注册" and check the order of the local checks, what is sent,
 * the login state, alerts, toasts and where navigation ends. Held requests let a test edit a field
 * or act while a request is still waiting.
 */
#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "account/RegistViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

// Registration as the user reaches it: root, login screen, "新用户注册".
class RegistViewControllerTest : public ScreenFixture {
 protected:
  // A failed ASSERT ends SetUp, and gtest then skips the test body.
  void SetUp() override {
    showPushed(std::make_shared<LoginViewController>());
    h->tapText("新用户注册");
    h->runPending();
    regist = h->top<RegistViewController>();
    ASSERT_TRUE(regist);
  }

  // Clears before typing because the loop test reuses one screen across cases. A failed ASSERT
  // only returns from fill, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void fill(const std::string& phone, const std::string& password, const std::string& code) {
    for (auto [placeholder, text] :
         {std::pair{"请输入手机号", phone}, std::pair{"请输入密码", password},
          std::pair{"请输入验证码", code}}) {
      auto field = h->findField(placeholder);
      ASSERT_TRUE(field) << placeholder;
      if (!field->text().empty()) h->clear(field);
      if (!text.empty()) h->type(field, text);
    }
  }

  std::shared_ptr<RegistViewController> regist;
};

// Password length is checked before the agreement box, so a short password gets the alert whether
// or not the box is ticked. Only a long enough one can reach the toast. Each emoji counts as two
// units, so three of them pass.
TEST_F(RegistViewControllerTest, ChecksThePasswordFirstThenTheAgreement) {
  struct Case {
    const char* name;
    std::string password;
    bool agreed;
    std::string alert;  // "" none
    std::string toast;  // "" none
    bool sent;
  } cases[] = {
      {.name = "5 characters",
       .password = "12345",
       .agreed = true,
       .alert = "提示 | 请输入密码且不能少于6位 | [确认]"},
      {.name = "short and not agreed",
       .password = "12345",
       .alert = "提示 | 请输入密码且不能少于6位 | [确认]"},
      {.name = "not agreed", .password = "123456", .toast = "请勾选沐橙协议"},
      // Characters as the phone counts them: five of these are 15 bytes, still too short.
      {.name = "5 wide characters",
       .password = "密码密码密",
       .agreed = true,
       .alert = "提示 | 请输入密码且不能少于6位 | [确认]"},
      {.name = "6 wide characters", .password = "密码密码密码", .agreed = true, .sent = true},
      {.name = "3 emoji, 6 units", .password = "😀😀😀", .agreed = true, .sent = true},
      {.name = "6 characters", .password = "123456", .agreed = true, .sent = true},
  };
  // A refusal answer, so every sent case ends on an alert with tag=11 and the app never logs in
  // between cases.
  server.answer("/userRegisterAPP.ajax", R"({"msg":"验证码错误","success":0})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(fill("13800000000", c.password, "4711"));
    // The agreement box is found as the one 15 by 15 button, and it is tapped only when its state
    // differs from the case.
    auto box = h->findAll([](const ui::View& v) {
      return v.frame().width == 15 && v.frame().height == 15 && v.kind() == "Button";
    });
    ASSERT_EQ(box.size(), 1u);
    auto selectButton = std::static_pointer_cast<ui::Button>(box[0]);
    if (selectButton->isSelected() != c.agreed) h->tap(selectButton);
    ASSERT_EQ(selectButton->isSelected(), c.agreed);
    // Read before the tap because requests accumulate across cases; only the difference matters.
    const auto before = server.requestCount("/userRegisterAPP.ajax");

    h->tap(h->findButton("注册"));
    settle();

    EXPECT_EQ(server.requestCount("/userRegisterAPP.ajax"), before + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(server.lastRequest("/userRegisterAPP.ajax")->field("userPwd"), c.password);
      EXPECT_EQ(topAlertText(), "提示 | 验证码错误 | [确认] tag=11");
    } else {
      EXPECT_EQ(topAlertText(), c.alert);
    }
    auto toasts = h->toastTexts(regist->view());
    EXPECT_EQ(toasts,
              c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    if (!c.toast.empty()) {
      // The registration toast sits in the middle of the screen.
      auto toast = h->toasts(regist->view()).front();
      EXPECT_EQ(toast->yOffset(), 0);
    }
    // Dismiss any alert so the next case starts without one.
    if (h->topAlert()) h->pressAlertButton("确认");
    h->advance(2.5);  // the toast goes
  }
}

// The request is held while the phone field is changed. This shows that the login uses the number
// actually sent, not the field's later text.
TEST_F(RegistViewControllerTest, SuccessLogsInTheSentNumberAndReturnsToTheRoot) {
  server.answer("/userRegisterAPP.ajax", R"({"msg":"success","success":1})");
  server.hold("/userRegisterAPP.ajax");
  auto logins = countPosts("Login");
  ASSERT_NO_FATAL_FAILURE(fill("13800000000", "secret1", "4711"));
  h->tap(h->findButton("注册"));
  h->runUntil([&] { return server.waitingCount("/userRegisterAPP.ajax") == 1; });
  h->findField("请输入手机号")->setText("13999999999");
  server.release("/userRegisterAPP.ajax");
  settle();

  auto request = server.lastRequest("/userRegisterAPP.ajax");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->field("userPhone"), "13800000000");
  EXPECT_EQ(request->field("userPwd"), "secret1");
  EXPECT_EQ(request->field("securityCode"), "4711");
  EXPECT_EQ(request->field("identifyId"), kDeviceId);

  // Logged in before the alert is confirmed.
  EXPECT_EQ(LoginState::userPhone(), "13800000000");
  EXPECT_EQ(*logins, 1);
  EXPECT_EQ(topAlertText(), "提示 | 注册成功 | [确认] tag=10");
  EXPECT_EQ(h->topViewController(), regist);

  h->pressAlertButton("确认");
  h->runPending();
  EXPECT_EQ(h->topViewController(), root);
  // One controller left means the login screen was popped along with registration, not just
  // registration itself.
  EXPECT_EQ(h->currentNavigationController()->viewControllers().size(), 1u);
}

// The message comes from msg. The fields stay filled while the alert shows and are cleared only
// once it is confirmed.
TEST_F(RegistViewControllerTest, RefusalShowsTheMessageAndClearsTheThreeFields) {
  server.answer("/userRegisterAPP.ajax", R"({"msg":"该手机号已注册","success":0})");
  ASSERT_NO_FATAL_FAILURE(fill("13800000000", "secret1", "4711"));
  h->tap(h->findButton("注册"));
  settle();

  EXPECT_EQ(topAlertText(), "提示 | 该手机号已注册 | [确认] tag=11");
  EXPECT_EQ(h->findField("请输入手机号")->text(), "13800000000");
  h->pressAlertButton("确认");
  for (const char* placeholder : {"请输入手机号", "请输入密码", "请输入验证码"}) {
    SCOPED_TRACE(placeholder);
    EXPECT_EQ(h->findField(placeholder)->text(), "");
  }
  EXPECT_FALSE(LoginState::isLoggedIn());
  EXPECT_EQ(h->topViewController(), regist);
}

// A plain-text 502 answer is dropped: no alert, entries kept, still logged out.
TEST_F(RegistViewControllerTest, FailureShowsNothing) {
  server.answer("/userRegisterAPP.ajax", R"(oops)", 502, "text/plain");
  ASSERT_NO_FATAL_FAILURE(fill("13800000000", "secret1", "4711"));
  h->tap(h->findButton("注册"));
  settle();

  EXPECT_TRUE(h->alerts().empty());
  EXPECT_EQ(h->findField("请输入手机号")->text(), "13800000000");
  EXPECT_FALSE(LoginState::isLoggedIn());
}

// A first tap with no number alerts and sends nothing. With a number, the tap's alert is confirmed
// and the held request goes out. The gray countdown then reads "54" after 5 seconds, and a
// successful registration freezes it there for the next 70.
TEST_F(RegistViewControllerTest, SuccessStopsTheCountdownWhereItIs) {
  server.answer("/getSecurityCodeAPP.ajax", R"({"msg":"success"})");
  server.answer("/userRegisterAPP.ajax", R"({"msg":"success","success":1})");
  h->tapText("语音验证码");
  EXPECT_EQ(topAlertText(), "提示 | 手机号为空 | [确认]");
  h->pressAlertButton("确认");
  EXPECT_EQ(server.requestCount("/getSecurityCodeAPP.ajax"), 0u);

  ASSERT_NO_FATAL_FAILURE(fill("13800000000", "secret1", ""));
  server.hold("/getSecurityCodeAPP.ajax");
  h->tapText("语音验证码");
  h->pressAlertButton("确认");
  // Unlike the login screen, registration asks for the code without covering the window.
  EXPECT_TRUE(h->windowOverlays().empty());
  h->runUntil([&] { return server.waitingCount("/getSecurityCodeAPP.ajax") == 1; });
  server.release("/getSecurityCodeAPP.ajax");
  settle();
  EXPECT_EQ(server.lastRequest("/getSecurityCodeAPP.ajax")->field("userPhone"), "13800000000");
  auto button = h->findButton("59");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentBackgroundImage()->name(), "获取验证码背景框灰色@2x");
  h->advance(5);
  EXPECT_EQ(button->currentTitle(), "54");

  h->type(h->findField("请输入验证码"), "4711");
  h->tap(h->findButton("注册"));
  settle();
  h->advance(70);
  EXPECT_EQ(button->currentTitle(), "54");
  // Dismiss the registration success alert.
  h->pressAlertButton("确认");
}

}  // namespace
}  // namespace velmorta
