/*
 * Tests of the login screen against the scripted server. They cover the local empty-fields check
 * and what each password and code login answer does to the stored number, the Login notification
 * and the navigation. They also check that texts survive mode switches, that the links open their
 * pages, and that the voice code asks first and then counts down. Each test starts from a login
 * screen pushed over a plain root.
 */
#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "account/RegistViewController.h"
#include "account/ResetPwdViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

class LoginViewControllerTest : public ScreenFixture {
 protected:
  // SetUp pushes the screen only once, so a test that pops it must push a new one itself.
  void SetUp() override {
    login = std::make_shared<LoginViewController>();
    showPushed(login);
  }

  std::shared_ptr<LoginViewController> login;
};

TEST_F(LoginViewControllerTest, PasswordLoginWithBothFieldsEmptyAlertsAndSendsNothing) {
  h->tap(h->findButton("登   录"));
  h->runPending();

  // Only when both fields are empty does the screen refuse without asking the server, and it sends
  // no request at all.
  EXPECT_EQ(topAlertText(), "提示 | 账号或密码不正确，请重新输入 | [确定]");
  h->pressAlertButton("确定");
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(h->topViewController(), login);
}

TEST_F(LoginViewControllerTest, PasswordLoginWithOneFieldEmptyLetsTheServerDecide) {
  struct Case {
    std::string phone, password;
  } cases[] = {{.phone = "13800000000"}, {.password = "secret1"}};
  server.answer("/userLoginAPP.ajax", R"({"msg":"账号或密码错误","success":0})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone + "/" + c.password);
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", c.phone));
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入密码", c.password));
    h->tap(h->findButton("登   录"));
    settle();

    auto request = server.lastRequest("/userLoginAPP.ajax");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("userPhone"), c.phone);
    EXPECT_EQ(request->field("userPwd"), c.password);
    EXPECT_EQ(request->field("identifyId"), kDeviceId);
    EXPECT_EQ(topAlertText(), "提示 | 账号或密码错误 | [确定]");
    h->pressAlertButton("确定");
  }
  // One request per case shows that neither half-empty form was stopped locally.
  EXPECT_EQ(server.requestCount("/userLoginAPP.ajax"), 2u);
  EXPECT_FALSE(LoginState::isLoggedIn());
  EXPECT_EQ(h->topViewController(), login);
}

TEST_F(LoginViewControllerTest, PasswordLoginStoresTheUsableNumberAndPops) {
  struct Case {
    const char* answer;
    const char* stored;
  } cases[] = {
      {.answer = R"({"msg":"success","success":1,"data":{"userPhone":"13911112222"}})",
       .stored = "13911112222"},
      {.answer = R"({"msg":"success","success":1,"data":{"userPhone":13911112222}})",
       .stored = "13911112222"},
      // The server accepted the number it was sent, so that is the user's number.
      {.answer = R"({"msg":"success","success":1,"data":{"userPhone":""}})",
       .stored = "13800000000"},
      {.answer = R"({"msg":"success","success":1,"data":{}})", .stored = "13800000000"},
      {.answer = R"({"msg":"success","success":1})", .stored = "13800000000"},
      {.answer = R"({"msg":"success","success":1,"data":{"userPhone":{"n":1}}})",
       .stored = "13800000000"},
      {.answer = R"({"msg":"success","success":1,"data":{"userPhone":null}})",
       .stored = "13800000000"},
      {.answer = R"({"msg":"success","success":1,"data":{"userPhone":true}})",
       .stored = "13800000000"},
  };
  // A string or a number in data.userPhone is stored as given. An empty string, a missing field, a
  // missing data object, an object, null or a boolean falls back to the number typed in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Logging out first means each case's stored number comes only from its own answer.
    LoginState::logOut();
    // A successful case pops the login screen back to the root, so the next case pushes a fresh
    // one onto the same navigation controller.
    if (h->topViewController() == root) {
      login = std::make_shared<LoginViewController>();
      h->currentNavigationController()->pushViewController(login, false);
      h->runPending();
    }
    // A new counter per case, so exactly one Login post is expected for each success.
    auto logins = countPosts("Login");
    server.answer("/userLoginAPP.ajax", c.answer);

    ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", "13800000000"));
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入密码", "secret1"));
    h->tap(h->findButton("登   录"));
    settle();

    EXPECT_EQ(LoginState::userPhone(), c.stored);
    EXPECT_EQ(*logins, 1);
    EXPECT_EQ(h->topViewController(), root);
    // A successful login shows no alert.
    EXPECT_TRUE(h->alerts().empty());
  }
}

TEST_F(LoginViewControllerTest, RefusedPasswordLoginShowsServerMessageAndStays) {
  server.answer("/userLoginAPP.ajax", R"({"msg":"密码错误","success":0})");
  auto logins = countPosts("Login");
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", "13800000000"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入密码", "wrong00"));
  h->tap(h->findButton("登   录"));
  settle();

  EXPECT_EQ(topAlertText(), "提示 | 密码错误 | [确定]");
  h->pressAlertButton("确定");
  EXPECT_EQ(h->topViewController(), login);
  EXPECT_FALSE(LoginState::isLoggedIn());
  EXPECT_EQ(*logins, 0);
  // The refused password stays in its field so it can be corrected.
  EXPECT_EQ(h->findField("请输入密码")->text(), "wrong00");
}

TEST_F(LoginViewControllerTest, CodeLoginStoresTheNumberThatWasSent) {
  server.answer("/loginBySecurityCodeAPP.ajax", R"({"msg":"success","success":1})");
  // Holding the answer keeps the request in flight while the test changes the field.
  server.hold("/loginBySecurityCodeAPP.ajax");
  auto logins = countPosts("Login");
  h->tapText("验证码登录");
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", "13800000000"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入验证码", "4711"));
  h->tap(h->findButton("登   录"));
  h->runUntil([&] { return server.waitingCount("/loginBySecurityCodeAPP.ajax") == 1; });

  // The field changes while the request runs (the overlay covers the screen, not the field
  // itself, so set it directly).
  h->findField("请输入手机号")->setText("13999999999");
  server.release("/loginBySecurityCodeAPP.ajax");
  settle();

  auto request = server.lastRequest("/loginBySecurityCodeAPP.ajax");
  ASSERT_TRUE(request);
  // The request and the stored number both carry the number typed before the change, not
  // 13999999999.
  EXPECT_EQ(request->field("userPhone"), "13800000000");
  EXPECT_EQ(request->field("securityCode"), "4711");
  EXPECT_EQ(request->field("identifyId"), kDeviceId);
  EXPECT_EQ(LoginState::userPhone(), "13800000000");
  EXPECT_EQ(*logins, 1);
  EXPECT_EQ(h->topViewController(), root);
}

TEST_F(LoginViewControllerTest, RefusalsAndFailuresOtherThanAPasswordRefusalShowNothing) {
  struct Case {
    const char* name;
    bool codeMode;
    testsupport::Answer answer;
  } cases[] = {
      {.name = "refused code login",
       .codeMode = true,
       .answer = {200, R"({"msg":"验证码错误","success":0})"}},
      {.name = "code login, server error",
       .codeMode = true,
       .answer = {500, R"({"msg":"success"})"}},
      {.name = "password login, server error", .answer = {500, R"({"msg":"success"})"}},
      {.name = "password login, not JSON", .answer = {200, "<html>", "text/html"}},
  };
  // Only a password refusal alerts, as the test above shows. A refused code, a 500 answer or a
  // non-JSON body all end with no alert, no overlay, no login and the screen still on top.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* endpoint = c.codeMode ? "/loginBySecurityCodeAPP.ajax" : "/userLoginAPP.ajax";
    server.answer(endpoint, c.answer);
    // Each case taps its mode's title, since the case before may have left the other mode on.
    h->tapText(c.codeMode ? "验证码登录" : "密码登录");
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", "13800000000"));
    ASSERT_NO_FATAL_FAILURE(typeInto(c.codeMode ? "请输入验证码" : "请输入密码", "1234567"));
    const auto before = server.requestCount(endpoint);
    h->tap(h->findButton("登   录"));
    settle();

    // Exactly one new request per case, so the silence is not from a request that was never sent.
    EXPECT_EQ(server.requestCount(endpoint), before + 1);
    EXPECT_TRUE(h->alerts().empty());
    // The covering overlay shown during the request must be gone after a failure too.
    EXPECT_TRUE(h->windowOverlays().empty());
    EXPECT_EQ(h->topViewController(), login);
    EXPECT_FALSE(LoginState::isLoggedIn());
  }
}

TEST_F(LoginViewControllerTest, CodeLoginSendsEmptyFieldsUnchecked) {
  server.answer("/loginBySecurityCodeAPP.ajax", R"({"msg":"用户不存在"})");
  h->tapText("验证码登录");
  // Nothing is typed. Code login has no local check, so the phone and code fields are still sent,
  // empty.
  h->tap(h->findButton("登   录"));
  settle();

  auto request = server.lastRequest("/loginBySecurityCodeAPP.ajax");
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->hasField("userPhone"));
  EXPECT_EQ(request->field("userPhone"), "");
  EXPECT_EQ(request->field("securityCode"), "");
}

TEST_F(LoginViewControllerTest, SwitchingModesKeepsEveryText) {
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", "13800000000"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入密码", "secret1"));

  h->tapText("验证码登录");
  // Switching modes hides the other mode's field rather than clearing it, and its text comes back
  // with its mode.
  EXPECT_FALSE(h->findField("请输入密码"));
  ASSERT_TRUE(h->findField("请输入验证码"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入验证码", "4711"));
  EXPECT_EQ(h->findField("请输入手机号")->text(), "13800000000");

  h->tapText("密码登录");
  EXPECT_FALSE(h->findField("请输入验证码"));
  ASSERT_TRUE(h->findField("请输入密码"));
  EXPECT_EQ(h->findField("请输入密码")->text(), "secret1");
  EXPECT_EQ(h->findField("请输入手机号")->text(), "13800000000");

  h->tapText("验证码登录");
  EXPECT_EQ(h->findField("请输入验证码")->text(), "4711");
}

TEST_F(LoginViewControllerTest, LinksOpenRecoveryAndRegistration) {
  h->tapText("忘记密码");
  h->runPending();
  EXPECT_TRUE(h->top<ResetPwdViewController>());
  // Going back from recovery returns to the login screen before the registration link is tried.
  h->tapBack();
  h->runPending();
  EXPECT_EQ(h->topViewController(), login);

  h->tapText("新用户注册");
  h->runPending();
  EXPECT_TRUE(h->top<RegistViewController>());
}

TEST_F(LoginViewControllerTest, VoiceCodeAsksFirstAndNeedsANumber) {
  h->tapText("验证码登录");
  h->tapText("语音验证码");
  // Without a number the voice code alerts with 确认 and asks nothing of the server.
  EXPECT_EQ(topAlertText(), "提示 | 手机号为空 | [确认]");
  h->pressAlertButton("确认");

  ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", "13800000000"));
  h->tapText("语音验证码");
  ASSERT_TRUE(h->topAlert());
  EXPECT_EQ(h->topAlert()->title(), "获取语音验证码");
  EXPECT_EQ(h->topAlert()->message(), "稍后你将收到电话来获取验证码");
  EXPECT_EQ(h->topAlert()->buttonTitles(), (std::vector<std::string>{"取消", "确认"}));
  // Cancelling the prompt sends nothing, even after two seconds, and leaves the button usable.
  h->pressAlertButton("取消");
  h->advance(2);
  EXPECT_EQ(server.requestCount("/getSecurityCodeAPP.ajax"), 0u);
  auto button = h->findButton("语音验证码");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isUserInteractionEnabled());

  server.answer("/getSecurityCodeAPP.ajax", R"({"msg":"success"})");
  server.hold("/getSecurityCodeAPP.ajax");
  h->tapText("语音验证码");
  h->pressAlertButton("确认");
  // The login screen covers the window while the code is asked for.
  EXPECT_EQ(h->windowOverlays().size(), 1u);
  h->runUntil([&] { return server.waitingCount("/getSecurityCodeAPP.ajax") == 1; });
  server.release("/getSecurityCodeAPP.ajax");
  settle();
  EXPECT_TRUE(h->windowOverlays().empty());
  auto request = server.lastRequest("/getSecurityCodeAPP.ajax");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->field("userPhone"), "13800000000");
  // Once the code request is answered, the button shows 59, turns grey and stops reacting.
  EXPECT_EQ(button->currentTitle(), "59");
  EXPECT_FALSE(button->isUserInteractionEnabled());
  ASSERT_TRUE(button->currentBackgroundImage());
  EXPECT_EQ(button->currentBackgroundImage()->name(), "获取验证码背景框灰色@2x");

  // Sixty seconds later the countdown is over: the title, the coloured background and the taps all
  // return.
  h->advance(60);
  EXPECT_EQ(button->currentTitle(), "语音验证码");
  EXPECT_TRUE(button->isUserInteractionEnabled());
  EXPECT_EQ(button->currentBackgroundImage()->name(), "获取验证码背景框彩色@2x");
}

// The server has logged the user in, so the number is stored even when the screen was closed
// while the answer was on its way.
TEST_F(LoginViewControllerTest, LoginAnsweredAfterTheScreenWasClosedIsStillStored) {
  server.answer("/userLoginAPP.ajax",
                R"({"msg":"success","success":1,"data":{"userPhone":"13911112222"}})");
  server.hold("/userLoginAPP.ajax");
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", "13911112222"));
  ASSERT_NO_FATAL_FAILURE(typeInto("请输入密码", "secret1"));
  h->tap(h->findButton("登   录"));
  h->runUntil([&] { return server.waitingCount("/userLoginAPP.ajax") == 1; });
  // The screen is popped and the test's reference dropped while the answer is held, so the stored
  // number can only come from the completion alone.
  login->navigationController()->popViewControllerAnimated(false);
  login.reset();
  server.release("/userLoginAPP.ajax");
  settle();
  EXPECT_EQ(LoginState::userPhone(), "13911112222");
  EXPECT_EQ(h->topViewController(), root);
}

}  // namespace
}  // namespace velmorta
