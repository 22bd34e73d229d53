/*
 * Tests the two screens that replace the pay password against a faked server. One is the change
 * screen, which asks for the old password; the other is the recovery screen, which asks for a
 * verification code. kScreens holds where they differ: endpoint, placeholders, mismatch message
 * and the request's field names. The fixture stores a phone number in UserDefaults before any
 * screen exists, and fill pushes a fresh screen and types into its three fields. Each test then
 * taps "确认" and compares the top alert, the top view controller and the recorded request.
 */
#include <functional>

#include "account/ForgetPassViewController.h"
#include "account/LoginState.h"
#include "account/ModityPayPwdViewController.h"
#include "centre/UserCentreFixture.h"
#include "platform/foundation/UserDefaults.h"

namespace velmorta {
namespace {

// Both screens that replace the pay password, and where they differ.
struct PayScreen {
  const char* name;
  std::function<std::shared_ptr<ui::ViewController>()> make;
  const char* endpoint;
  const char* firstPlaceholder;  // old password or verification code
  const char* newPlaceholder;
  const char* againPlaceholder;
  const char* mismatchMessage;  // "" when mismatched entries are refused silently
  const char* newField;         // the request's field for the new password
  const char* firstField;       // the request's field for the first entry
};

// Positional initializers follow PayScreen's field order. The recovery row's empty mismatchMessage
// means a mismatch raises no alert there.
const PayScreen kScreens[] = {
    {"change", [] { return std::make_shared<ModityPayPwdViewController>(); },
     "/updateRechargePasswordAPP.ajax", "请输入原支付密码", "请输入六位数新密码",
     "请再次输入新密码", "新密码不匹配，请重新输入", "newPassword", "oldPassword"},
    {"recovery", [] { return std::make_shared<ForgetPassViewController>(); },
     "/setPasswordForUserAPP.ajax", "请输入验证码", "请输入新密码", "请确认新密码", "", "password",
     "securityCode"},
};

class PayPasswordScreensTest : public UserCentreFixture {
 protected:
  // Set in the constructor so every screen built later finds it; the requests' userPhone is
  // expected to equal this stored value.
  PayPasswordScreensTest() {
    foundation::UserDefaults::standard().setString("userPhone", "13800000000");
  }

  // Uses EXPECT rather than ASSERT for a missing field so the remaining fields are still filled.
  // An empty text leaves its field untouched, which is how the "nothing" case submits blank
  // entries. The screen is returned for identity checks.
  std::shared_ptr<ui::ViewController> fill(const PayScreen& s, const std::string& first,
                                           const std::string& newPwd, const std::string& again) {
    auto screen = s.make();
    showPushed(screen);
    for (const auto& [placeholder, text] :
         {std::pair{s.firstPlaceholder, first}, std::pair{s.newPlaceholder, newPwd},
          std::pair{s.againPlaceholder, again}}) {
      auto field = h->findField(placeholder);
      EXPECT_TRUE(field) << placeholder;
      if (field && !text.empty()) h->type(field, text);
    }
    return screen;
  }
};

// All six fields must use the number pad.
TEST_F(PayPasswordScreensTest, EveryPayPasswordFieldUsesTheNumberPadAndHidesItsText) {
  for (const auto& s : kScreens) {
    SCOPED_TRACE(s.name);
    showPushed(s.make());
    for (const char* placeholder : {s.firstPlaceholder, s.newPlaceholder, s.againPlaceholder}) {
      SCOPED_TRACE(placeholder);
      auto field = h->findField(placeholder);
      ASSERT_TRUE(field);
      EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
      // The verification code is the one entry shown in clear.
      EXPECT_EQ(field->isSecureTextEntry(), placeholder != std::string("请输入验证码"));
    }
  }
}

// Only exactly six ASCII digits pass: five, seven, a letter or full-width digits all get
// "请输入六位数密码" on both screens. Only valid but different entries reach the mismatch check, where
// recovery stays silent. In every case nothing is sent and the screen stays on top.
TEST_F(PayPasswordScreensTest, OnlySixDigitsTypedTwiceAreSent) {
  struct Case {
    const char* name;
    const char* newPwd;
    const char* again;
    bool mismatch;
  } cases[] = {
      {.name = "five digits", .newPwd = "12345", .again = "12345"},
      {.name = "seven digits", .newPwd = "1234567", .again = "1234567"},
      {.name = "a letter", .newPwd = "12345a", .again = "12345a"},
      {.name = "full-width digits", .newPwd = "１２３４５６", .again = "１２３４５６"},
      {.name = "nothing", .newPwd = "", .again = ""},
      {.name = "different entries", .newPwd = "123456", .again = "123457", .mismatch = true},
  };
  for (const auto& s : kScreens) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(s.name) + ": " + c.name);
      // "654321" is a valid first entry in every case, so only the new-password pair decides the
      // outcome.
      auto screen = fill(s, "654321", c.newPwd, c.again);
      h->tapText("确认");
      h->runPending();
      // Example: recovery with "different entries" yields an empty message, so no alert is
      // expected and no button is pressed.
      const std::string message = c.mismatch ? s.mismatchMessage : "请输入六位数密码";
      EXPECT_EQ(topAlertText(), message.empty() ? "" : "提示 | " + message + " | [确认]");
      if (!message.empty()) h->pressAlertButton("确认");
      h->runPending();
      EXPECT_EQ(server.requestCount(s.endpoint), 0u);
      EXPECT_EQ(h->topViewController(), screen);
    }
  }
}

// The status value decides what is shown. "1" or 1 with HTTP 200 is success on both screens. "3"
// and "0" have messages only on the change screen. An unknown status, a missing status or HTTP 500
// show nothing at all.
TEST_F(PayPasswordScreensTest, StatusOfTheAnswerDecidesWhatIsShown) {
  struct Case {
    const char* body;
    int status;
    const char* change;    // the change screen's message, "" for none
    const char* recovery;  // the recovery screen's message
  } cases[] = {
      {.body = R"({"status":"1"})",
       .status = 200,
       .change = "密码修改成功",
       .recovery = "密码修改成功"},
      {.body = R"({"status":1})",
       .status = 200,
       .change = "密码修改成功",
       .recovery = "密码修改成功"},
      {.body = R"({"status":"3"})",
       .status = 200,
       .change = "用户还没设置支付密码",
       .recovery = ""},
      {.body = R"({"status":"0"})", .status = 200, .change = "原密码输入错误", .recovery = ""},
      {.body = R"({"status":0})", .status = 200, .change = "原密码输入错误", .recovery = ""},
      {.body = R"({"status":"2"})", .status = 200, .change = "", .recovery = ""},
      {.body = R"({"msg":"success"})", .status = 200, .change = "", .recovery = ""},
      {.body = R"({"status":"1"})", .status = 500, .change = "", .recovery = ""},
  };
  for (const auto& s : kScreens) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(s.name) + ": " + c.body + " " + std::to_string(c.status));
      server.answer(s.endpoint, c.body, c.status);
      auto screen = fill(s, "654321", "123456", "123456");
      h->tapText("确认");
      settle();

      auto request = server.lastRequest(s.endpoint);
      ASSERT_TRUE(request);
      // Every case sends, with the stored number and the typed entries under the screen's own
      // field names.
      EXPECT_EQ(request->field("userPhone"), "13800000000");
      EXPECT_EQ(request->field(s.newField), "123456");
      EXPECT_EQ(request->field(s.firstField), "654321");

      const std::string message = s.endpoint == kScreens[0].endpoint ? c.change : c.recovery;
      EXPECT_EQ(topAlertText(), message.empty() ? ""
                                                : "提示 | " + message + " | [确认]" +
                                                      (message == "密码修改成功" ? " tag=10" : ""));
      if (!message.empty()) h->pressAlertButton("确认");
      h->runPending();
      const bool done = message == "密码修改成功";
      EXPECT_EQ(h->topViewController(), done ? root : screen);
    }
  }
}

// The tap must gray the button at once, before any answer arrives, and the single request carries
// the number stored in UserDefaults.
TEST_F(PayPasswordScreensTest, RecoveryCodeButtonTurnsGrayCountsAndEndsGreen) {
  server.answer("/getSecurityCodeAPP.ajax", R"({"msg":"success"})");
  showPushed(std::make_shared<ForgetPassViewController>());
  auto button = h->findButton("验证码");
  ASSERT_TRUE(button);
  ASSERT_TRUE(h->tap(button));
  EXPECT_EQ(button->backgroundColor(), ui::Color::white(0.5));
  EXPECT_TRUE(h->windowOverlays().empty());
  settle();

  EXPECT_TRUE(h->alerts().empty());
  ASSERT_EQ(server.requestCount("/getSecurityCodeAPP.ajax"), 1u);
  EXPECT_EQ(server.lastRequest("/getSecurityCodeAPP.ajax")->field("userPhone"), "13800000000");
  EXPECT_EQ(button->currentTitle(), "59");
  EXPECT_FALSE(button->isUserInteractionEnabled());

  // At the end the pay-password look is restored: title "获取验证码", the green color, interaction
  // enabled and the regular background image.
  h->advance(60);
  EXPECT_EQ(button->currentTitle(), "获取验证码");
  EXPECT_EQ(button->backgroundColor(), ui::Color::rgb(27, 207, 117));
  EXPECT_TRUE(button->isUserInteractionEnabled());
  ASSERT_TRUE(button->currentBackgroundImage());
  EXPECT_EQ(button->currentBackgroundImage()->name(), "通用背景框－常规@2x");
}

}  // namespace
}  // namespace velmorta
