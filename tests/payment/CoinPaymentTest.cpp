/*
 * Drives the coin panel of the pay page through PayPageFixture. Tapping row 2 slides up a panel of
 * six display boxes, and digits go to a hidden number-pad field that holds the keyboard. The tests
 * check the panel's layout, and that a password is sent to the coin payment endpoint only when
 * exactly six digits are present and no payment is in flight. They also check which alert each
 * answer status brings up, and what closing the panel or visiting password recovery does to the
 * typed digits. The fixture's server answers with status 2 unless a test says otherwise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/ForgetPassViewController.h"
#include "payment/CoinPayPanel.h"
#include "payment/PayPageFixture.h"

namespace velmorta {
namespace {

// The panel is 400 points high, so its top is at 267 when shown and at 667 when it is out of
// sight.
constexpr double kScreenHeight = 667;

class CoinPaymentTest : public PayPageFixture {
 protected:
  CoinPaymentTest() { server.answer(kPayByCoins, R"({"status":"2"})"); }

  // Opens the pay page and its coin panel, and lets the panel finish sliding.
  std::shared_ptr<PayViewController> openPanel() {
    auto page = open();
    tapRow(2);
    h->advance(0.2);
    return page;
  }

  std::vector<std::shared_ptr<CoinPayPanel>> panels() const { return h->findAllOf<CoinPayPanel>(); }
  // The field the digits go to: the one that holds the keyboard.
  std::shared_ptr<ui::TextField> keyboardField() const {
    // Returns null when no text field holds first responder, which is how the tests detect a
    // closed number pad.
    return std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder());
  }
  // What the six boxes show, left to right.
  std::vector<std::string> boxes() const {
    std::vector<std::string> shown;
    for (const auto& field : h->findAllOf<ui::TextField>()) {
      // Only disabled fields count as boxes, which leaves out the field that receives the typing.
      if (!field->isEnabled()) shown.push_back(field->displayedText());
    }
    return shown;
  }
  void typeDigits(const std::string& digits) { ASSERT_TRUE(h->type(keyboardField(), digits)); }
  void deleteDigit() {
    ASSERT_TRUE(keyboardField()->deleteBackward());
    // runPending delivers the effects of the deletion before the test looks at the boxes or the
    // server.
    h->runPending();
  }
};

// The bullet that each filled box shows in place of its digit.
const std::string kDot = "\u2022";
const std::vector<std::string> kEmpty(6, "");
const std::vector<std::string> kFull(6, kDot);

TEST_F(CoinPaymentTest, CoinRowSlidesUpAPanelOfSixEmptyBoxesWithTheNumberPad) {
  openPanel();
  auto found = panels();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->frame(), (ui::Rect{0, kScreenHeight - 400, 375, 400}));
  EXPECT_TRUE(h->isShowing("输入密码?"));
  EXPECT_TRUE(h->isShowing("忘记密码"));
  EXPECT_TRUE(h->isShowing("<"));
  EXPECT_EQ(boxes(), kEmpty);
  auto field = keyboardField();
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->isHidden());
  EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
  // Six square boxes share 375 points minus a 10-point margin on each side, so side is 355 / 6,
  // about 59.17. The sixth box starts at 10 + 5 × side, about 305.8.
  const double side = (375.0 - 20) / 6;
  EXPECT_EQ(h->findAllOf<ui::TextField>().back()->frame(),
            (ui::Rect{10 + 5 * side, 61, side, side}));
}

TEST_F(CoinPaymentTest, SixthDigitSendsOnceAndOnlyAnExactSixSendsAgain) {
  LogLines log;
  openPanel();
  ASSERT_NO_FATAL_FAILURE(typeDigits("13579"));
  EXPECT_EQ(boxes(), (std::vector<std::string>{kDot, kDot, kDot, kDot, kDot, ""}));
  settle();
  EXPECT_EQ(server.requestCount(kPayByCoins), 0u);

  ASSERT_NO_FATAL_FAILURE(typeDigits("1"));
  settle();
  ASSERT_EQ(server.requestCount(kPayByCoins), 1u);
  EXPECT_EQ(lastField(kPayByCoins, "orderId"), kOrderId);
  EXPECT_EQ(lastField(kPayByCoins, "rePassword"), "135791");
  ASSERT_EQ(topAlertText(), "支付结果 | 密码错误,请重新输入 | [确认]");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  EXPECT_EQ(boxes(), kFull) << "the password stays for another try";
  EXPECT_EQ(panels().size(), 1u);

  // A seventh digit shows in no box and sends nothing; back to six it sends again.
  ASSERT_NO_FATAL_FAILURE(typeDigits("7"));
  settle();
  EXPECT_EQ(boxes(), kFull);
  ASSERT_NO_FATAL_FAILURE(deleteDigit());
  settle();
  EXPECT_EQ(server.requestCount(kPayByCoins), 2u);
  ASSERT_TRUE(h->pressAlertButton("确认"));

  // Dropping to five digits sends nothing. Typing 0 then makes a new six-digit password, 135790,
  // which is the third send.
  ASSERT_NO_FATAL_FAILURE(deleteDigit());
  EXPECT_EQ(boxes().back(), "");
  settle();
  EXPECT_EQ(server.requestCount(kPayByCoins), 2u);
  ASSERT_NO_FATAL_FAILURE(typeDigits("0"));
  settle();
  ASSERT_EQ(server.requestCount(kPayByCoins), 3u);
  EXPECT_EQ(lastField(kPayByCoins, "rePassword"), "135790");
  // The password must appear in no log line and in the text of no view.
  for (const char* password : {"135791", "135790"}) EXPECT_FALSE(log.contains(password));
  EXPECT_EQ(h->dump().find("135790"), std::string::npos) << "no view shows the password";
}

TEST_F(CoinPaymentTest, StatusOfTheAnswerSelectsTheResultAlert) {
  struct Case {
    const char* body;
    int httpStatus;
    const char* alert;  // "" for none
  };
  // Status 1, as a string or a number, counts as paid even when msg says fail. Statuses 2 to 5
  // each show their own error alert. Status 6, status 0, a missing status and a 500 answer show no
  // alert at all.
  const Case cases[] = {
      {.body = R"({"status":"1","msg":"fail"})",
       .httpStatus = 200,
       .alert = "支付结果 | 支付成功 | [确认] tag=103"},
      {.body = R"({"status":1})",
       .httpStatus = 200,
       .alert = "支付结果 | 支付成功 | [确认] tag=103"},
      {.body = R"({"status":"2"})",
       .httpStatus = 200,
       .alert = "支付结果 | 密码错误,请重新输入 | [确认]"},
      {.body = R"({"status":"3"})",
       .httpStatus = 200,
       .alert = "支付结果 | 未设置支付密码 | [确认]"},
      {.body = R"({"status":"4"})",
       .httpStatus = 200,
       .alert = "支付结果 | 您的余额不足，请充值 | [确认]"},
      {.body = R"({"status":5})",
       .httpStatus = 200,
       .alert = "支付结果 | 该订单已经被支付 | [确认]"},
      {.body = R"({"status":"6"})", .httpStatus = 200, .alert = ""},
      {.body = R"({"status":"0","msg":"订单不存在"})", .httpStatus = 200, .alert = ""},
      {.body = R"({"msg":"success"})", .httpStatus = 200, .alert = ""},
      {.body = R"({"status":"1"})", .httpStatus = 500, .alert = ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.body) + " " + std::to_string(c.httpStatus));
    server.answer(kPayByCoins, c.body, c.httpStatus);
    auto page = openPanel();
    ASSERT_NO_FATAL_FAILURE(typeDigits("135790"));
    settle();
    EXPECT_EQ(topAlertText(), c.alert);
    if (!std::string(c.alert).empty()) {
      ASSERT_TRUE(h->pressAlertButton("确认"));
    }
    h->advance(1);
    // Only the paid alert carries tag=103, and only it leads back to root within the one second
    // advanced above.
    const bool paid = std::string(c.alert).find("tag=103") != std::string::npos;
    EXPECT_EQ(h->topViewController(), paid ? root : page);
  }
}

TEST_F(CoinPaymentTest, DigitsTypedWhileThePaymentRunsSendNothingMore) {
  // The first payment stays in flight while the digits drop to five and come back to six twice.
  // Neither return sends anything, so the count stays at 1.
  server.hold(kPayByCoins);
  openPanel();
  ASSERT_NO_FATAL_FAILURE(typeDigits("135790"));
  ASSERT_NO_FATAL_FAILURE(deleteDigit());
  ASSERT_NO_FATAL_FAILURE(typeDigits("1"));
  ASSERT_NO_FATAL_FAILURE(deleteDigit());
  ASSERT_NO_FATAL_FAILURE(typeDigits("0"));
  h->runUntil([&] { return server.waitingCount(kPayByCoins) == 1; }, 5.0, "the payment waits");
  server.release(kPayByCoins);
  settle();
  EXPECT_EQ(server.requestCount(kPayByCoins), 1u);
  ASSERT_TRUE(h->pressAlertButton("确认"));

  // Once answered, an exact six sends again; so does one after a failed request.
  server.answer(kPayByCoins, "", 500);
  ASSERT_NO_FATAL_FAILURE(deleteDigit());
  ASSERT_NO_FATAL_FAILURE(typeDigits("0"));
  settle();
  EXPECT_EQ(server.requestCount(kPayByCoins), 2u);
  ASSERT_NO_FATAL_FAILURE(deleteDigit());
  ASSERT_NO_FATAL_FAILURE(typeDigits("0"));
  settle();
  EXPECT_EQ(server.requestCount(kPayByCoins), 3u);
}

TEST_F(CoinPaymentTest, BackClosesThePanelAndTheNextOpeningStartsEmpty) {
  auto page = openPanel();
  ASSERT_NO_FATAL_FAILURE(typeDigits("135"));
  ASSERT_TRUE(h->tapText("<"));
  h->advance(0.2);
  auto closed = panels();
  // Either removing the panel or leaving it at y equal to the screen height counts as out of
  // sight.
  EXPECT_TRUE(closed.empty() || closed[0]->frame().y == kScreenHeight) << "out of sight";
  EXPECT_FALSE(keyboardField()) << "the number pad is closed";

  ASSERT_NO_FATAL_FAILURE(tapRow(2));
  h->advance(0.2);
  auto reopened = panels();
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_EQ(reopened[0]->frame().y, kScreenHeight - 400);
  // Counting panels among the page's direct subviews shows that reopening replaces the earlier
  // panel instead of adding a second one.
  std::size_t inPage = 0;
  for (const auto& sub : page->view()->subviews()) {
    if (std::dynamic_pointer_cast<CoinPayPanel>(sub)) ++inPage;
  }
  EXPECT_EQ(inPage, 1u) << "the earlier panel, with its digits, is gone";
  EXPECT_EQ(boxes(), kEmpty);
  ASSERT_TRUE(keyboardField());
  EXPECT_EQ(keyboardField()->text(), "");
  EXPECT_EQ(server.requestCount(kPayByCoins), 0u);
}

TEST_F(CoinPaymentTest, ForgottenPasswordOpensTheRecoveryAndComingBackFindsThePanel) {
  auto page = openPanel();
  ASSERT_NO_FATAL_FAILURE(typeDigits("13"));
  ASSERT_TRUE(h->tapText("忘记密码"));
  h->advance(1);
  ASSERT_TRUE(h->top<ForgetPassViewController>());
  EXPECT_EQ(h->topViewController()->title(), "修改密码");
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  EXPECT_EQ(h->topViewController(), page);
  ASSERT_EQ(panels().size(), 1u);
  EXPECT_EQ(panels()[0]->frame().y, kScreenHeight - 400);
  EXPECT_EQ(boxes(), (std::vector<std::string>{kDot, kDot, "", "", "", ""}));
  // The number pad is back: the password is finished where it was left.
  auto field = keyboardField();
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->isHidden());
  EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
  // Typing these four digits completes the 13 left before the detour, giving 135791, which is sent
  // once.
  ASSERT_NO_FATAL_FAILURE(typeDigits("5791"));
  settle();
  EXPECT_EQ(server.requestCount(kPayByCoins), 1u);
  EXPECT_EQ(lastField(kPayByCoins, "rePassword"), "135791");
}

}  // namespace
}  // namespace velmorta
