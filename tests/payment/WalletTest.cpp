/*
 * Drives the wallet screen through ScreenFixture's stub server and harness `h`. Each test first
 * sets canned replies for the balance, pay-password gate, set-up and records paths. It then opens
 * a fresh wallet pushed on a navigation stack, taps through it, and checks what is shown, which
 * screen is on top and what the requests carried. The fixture constructor logs in and preloads a
 * balance of 200 and an empty record list, so every test starts from a known wallet.
 * PayPasswordSetUpTest adds a gate reply with status "0" so the recharge tap lands on the set-up
 * screen. Helpers that assert (tapRecharge, openSetUp, confirm) return void, so callers wrap them
 * in ASSERT_NO_FATAL_FAILURE to stop a case when a helper fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "account/ModityPayPwdViewController.h"
#include "payment/ChongzhiViewController.h"
#include "payment/MyMoneyViewController.h"
#include "payment/PasswordViewController.h"
#include "payment/PreRecordViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

// Request paths the stub server answers; the tests set replies, hold requests, count them and read
// request fields by these keys.
constexpr const char* kBalancePath = "/getBalanceAPP.ajax";
constexpr const char* kGatePath = "/isHavePayPwdAPP.ajax";
constexpr const char* kSetUpPath = "/setRechargePasswordAPP.ajax";
constexpr const char* kRecordsPath = "/getRechargeInfoListAPP.ajax";
constexpr const char* kPhone = "13800000000";

// Screen check used through function pointers in the case tables: true only when the screen is a T
// or derives from it, since dynamic_pointer_cast gives null otherwise.
template <class T>
bool isA(const std::shared_ptr<ui::ViewController>& screen) {
  return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

// The wallet pushed over a root screen, as the user centre opens it.
class WalletTest : public ScreenFixture {
 protected:
  // Logs in before any screen exists so every request can carry kPhone; later answers for the same
  // path take over from these defaults, as the per-case tables rely on.
  WalletTest() {
    LoginState::logIn(kPhone);
    server.answer(kBalancePath, R"({"msg":"success","data":{"money":200}})");
    server.answer(kRecordsPath, R"({"msg":"success","data":[]})");
  }

  // Each call makes a new wallet and pushes it, so in a loop of cases every case starts on a
  // freshly loaded screen; settle lets the replies arrive before anything is read.
  void open() {
    wallet = std::make_shared<MyMoneyViewController>();
    nav = showPushed(wallet);
    settle();
    h->advance(1);  // the overlay goes
  }

  // Taps the strip that says "充值" and lets the gate answer.
  void tapRecharge() {
    // The caption is found by its text and its superview is tapped, because the tappable strip is
    // the caption's container; a failed ASSERT here returns from this helper only.
    auto caption = h->findLabel("充值");
    ASSERT_TRUE(caption);
    ASSERT_TRUE(h->tap(caption->superview()));
    settle();
    h->advance(1);
  }

  // The big white text of the green area.
  std::string balance() const {
    // The balance label is told apart by its 45-point Arial-BoldMT font, and the first such label
    // wins; the sentinel keeps a missing label distinct from the empty text that the failing-reply
    // cases expect.
    for (const auto& label : h->findAllOf<ui::Label>()) {
      if (label->font() == ui::Font::named("Arial-BoldMT", 45)) return label->text();
    }
    return "<no balance label>";
  }

  std::shared_ptr<MyMoneyViewController> wallet;
  std::shared_ptr<ui::NavigationController> nav;
};

// Traced cases: 3 gives "3.00", the string "12.5" gives "12.50", and 199.999 rounds to "200.00".
// Empty data, string data or no data shows "0.00", while a "fail" msg or an HTTP 500 leaves the
// label empty. The title, caption and sent userPhone are checked for every reply.
TEST_F(WalletTest, BalanceShowsTwoDecimalsAndOnlyFromASuccess) {
  struct Case {
    testsupport::Answer reply;
    const char* shown;
  };
  const auto body = [](const char* text) { return testsupport::Answer{.body = text}; };
  const Case cases[] = {
      {body(R"({"msg":"success","data":{"money":3}})"), "3.00"},
      {body(R"({"msg":"success","data":{"money":"12.5"}})"), "12.50"},
      {body(R"({"msg":"success","data":{"money":199.999}})"), "200.00"},
      {body(R"({"msg":"success","data":{}})"), "0.00"},
      {body(R"({"msg":"success","data":"12"})"), "0.00"},
      {body(R"({"msg":"success"})"), "0.00"},
      {body(R"({"msg":"fail","data":{"money":5}})"), ""},
      {{.status = 500, .body = R"({"msg":"success","data":{"money":5}})"}, ""},
  };
  for (const auto& c : cases) {
    // The trace names the reply body and the HTTP status, so a failing case can be told from the
    // others.
    SCOPED_TRACE(c.reply.body + " " + std::to_string(c.reply.status));
    server.answer(kBalancePath, c.reply);
    open();
    EXPECT_EQ(wallet->title(), "我的钱包");
    EXPECT_EQ(balance(), c.shown);
    EXPECT_TRUE(h->isShowing("沐橙币余额(元)"));
    EXPECT_EQ(lastField(kBalancePath, "userPhone"), kPhone);
  }
}

// The first open makes one balance request. Opening the records row and coming back makes a second
// request, which is held so the old "200.00" can be checked while it waits, then released to show
// "150.50".
TEST_F(WalletTest, BalanceIsAskedForAgainEachTimeTheWalletShows) {
  open();
  EXPECT_EQ(balance(), "200.00");
  EXPECT_EQ(server.requestCount(kBalancePath), 1u);

  // Coming back keeps the last balance until the new one arrives.
  server.hold(kBalancePath);
  server.answer(kBalancePath, R"({"msg":"success","data":{"money":"150.5"}})");
  auto rows = h->findAllOf<ui::TableView>();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_TRUE(h->tapRow(rows[0], 0, 1));
  settle();
  h->advance(1);
  ASSERT_TRUE(h->top<PreRecordViewController>());
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  // Waits up to 5 seconds for the held request instead of assuming the back tap sends it at once;
  // the final count of 2 shows each appearance asks once.
  h->runUntil([&] { return server.waitingCount(kBalancePath) == 1; }, 5.0, "the balance asked");
  EXPECT_EQ(balance(), "200.00");
  server.release(kBalancePath);
  settle();
  EXPECT_EQ(balance(), "150.50");
  EXPECT_EQ(server.requestCount(kBalancePath), 2u);
}

// Each of the two rows is checked for title, icon, disclosure arrow and 50-point height. It is
// then tapped to see which screen is pushed, and backed out of, so the next row is tapped on the
// wallet again.
TEST_F(WalletTest, RowsOpenThePayPasswordChangeAndTheRecords) {
  open();
  auto rows = h->findAllOf<ui::TableView>();
  ASSERT_EQ(rows.size(), 1u);
  auto table = rows[0];
  ASSERT_EQ(table->numberOfRowsInSection(0), 2);
  struct Row {
    const char* title;
    const char* image;
    bool (*opened)(const std::shared_ptr<ui::ViewController>&);
  };
  const Row expected[] = {
      {"修改支付密码", "沐电币使用说明图标", &isA<ModityPayPwdViewController>},
      {"充值记录", "充值记录图标", &isA<PreRecordViewController>},
  };
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(expected[row].title);
    auto cell = h->cell(table, 0, row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), expected[row].title);
    ASSERT_TRUE(cell->imageView()->image());
    EXPECT_EQ(cell->imageView()->image()->name(), expected[row].image);
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, row}).height, 50);
    ASSERT_TRUE(h->tapRow(table, 0, row));
    settle();
    h->advance(1);
    EXPECT_TRUE(expected[row].opened(h->topViewController()));
    ASSERT_TRUE(h->tapBack());
    settle();
    h->advance(1);
  }
}

// Only a status of 1, as a string or a number and whatever msg says, opens the recharge page. "0",
// "2" or no status opens the pay-password screen, and an HTTP 500 leaves the wallet on top.
TEST_F(WalletTest, GateOpensTheRechargePageOnlyForStatusOne) {
  struct Case {
    testsupport::Answer reply;
    bool (*opened)(const std::shared_ptr<ui::ViewController>&);
  };
  const auto body = [](const char* text) { return testsupport::Answer{.body = text}; };
  const Case cases[] = {
      {body(R"({"status":"1"})"), &isA<ChongzhiViewController>},
      {body(R"({"status":1,"msg":"fail"})"), &isA<ChongzhiViewController>},
      {body(R"({"status":"0","msg":"success"})"), &isA<PasswordViewController>},
      {body(R"({"status":"2"})"), &isA<PasswordViewController>},
      {body(R"({"msg":"success"})"), &isA<PasswordViewController>},
      {{.status = 500, .body = R"({"status":"1"})"}, &isA<MyMoneyViewController>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.body + " " + std::to_string(c.reply.status));
    server.answer(kGatePath, c.reply);
    open();
    ASSERT_NO_FATAL_FAILURE(tapRecharge());
    EXPECT_EQ(lastField(kGatePath, "userPhone"), kPhone);
    EXPECT_TRUE(c.opened(h->topViewController()));
  }
  // One gate request per tap: six cases, six requests.
  EXPECT_EQ(server.requestCount(kGatePath), std::size(cases));
}

// The set-up screen, reached through the gate of a user without a pay password.
class PayPasswordSetUpTest : public WalletTest {
 protected:
  // A gate reply of status "0" routes the recharge tap to the set-up screen, as the gate cases
  // above show.
  PayPasswordSetUpTest() { server.answer(kGatePath, R"({"msg":"success","status":"0"})"); }

  void openSetUp() {
    open();
    ASSERT_NO_FATAL_FAILURE(tapRecharge());
    ASSERT_TRUE(h->top<PasswordViewController>());
  }

  // Types both entries by their placeholders, hides the keyboard and taps confirm; any alert is
  // left up for the caller to read and dismiss.
  void confirm(const std::string& first, const std::string& again) {
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入支付密码", first));
    ASSERT_NO_FATAL_FAILURE(typeInto("请再次输入支付密码", again));
    h->dismissKeyboard();
    ASSERT_TRUE(h->tapText("确认"));
    settle();
  }
};

// The cases show the length rule applies to the first entry before the two are compared: "13579"
// against "135790" gets the six-digit alert, while "135790" against "" gets the mismatch alert.
// After each alert the same screen stays on top, and no set-up request is ever sent.
TEST_F(PayPasswordSetUpTest, LengthIsCheckedBeforeTheTwoEntriesAndNothingIsSentOnEither) {
  struct Case {
    const char* first;
    const char* again;
    const char* alert;
  };
  const Case cases[] = {
      {"13579", "13579", "提示 | 请设置六位数密码 | [确认]"},
      {"1357913", "1357913", "提示 | 请设置六位数密码 | [确认]"},
      {"", "", "提示 | 请设置六位数密码 | [确认]"},
      {"13579", "135790", "提示 | 请设置六位数密码 | [确认]"},
      {"135790", "135791", "提示 | 密码不匹配，请重新输入 | [确认]"},
      {"135790", "", "提示 | 密码不匹配，请重新输入 | [确认]"},
  };
  ASSERT_NO_FATAL_FAILURE(openSetUp());
  auto screen = h->top<PasswordViewController>();
  EXPECT_EQ(screen->title(), "设置密码");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.again);
    ASSERT_NO_FATAL_FAILURE(confirm(c.first, c.again));
    EXPECT_EQ(topAlertText(), c.alert);
    ASSERT_TRUE(h->pressAlertButton("确认"));
    h->advance(1);
    EXPECT_EQ(h->topViewController(), screen);
  }
  EXPECT_EQ(server.requestCount(kSetUpPath), 0u);
  auto field = h->findField("请输入支付密码");
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->isSecureTextEntry());
  EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
}

// Only msg "success" with status "1" gives the alert tagged 10, whose confirm returns to the
// wallet. Any other server msg is shown as given, the remaining replies get the generic failure
// alert, and an HTTP 500 shows no alert and stays on the set-up screen.
TEST_F(PayPasswordSetUpTest, OnlyTheServersSuccessSaysSetAndGoesBackToTheWallet) {
  struct Case {
    testsupport::Answer reply;
    const char* alert;  // "" for none
  };
  const auto body = [](const char* text) { return testsupport::Answer{.body = text}; };
  const Case cases[] = {
      {body(R"({"msg":"success","status":"1"})"), "提示 | 密码设置成功 | [确认] tag=10"},
      {body(R"({"msg":"支付密码须为六位数字","status":"0"})"),
       "提示 | 支付密码须为六位数字 | [确认]"},
      {body(R"({"status":"1"})"), "提示 | 密码设置失败 | [确认]"},
      {body(R"({"msg":0})"), "提示 | 密码设置失败 | [确认]"},
      {{.status = 500, .body = R"({"msg":"success"})"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.body + " " + std::to_string(c.reply.status));
    server.answer(kSetUpPath, c.reply);
    // The request count runs on across cases, so each case checks for exactly one new request
    // against this baseline.
    const std::size_t sent = server.requestCount(kSetUpPath);
    ASSERT_NO_FATAL_FAILURE(openSetUp());
    auto screen = h->topViewController();
    ASSERT_NO_FATAL_FAILURE(confirm("135790", "135790"));
    EXPECT_EQ(server.requestCount(kSetUpPath), sent + 1);
    EXPECT_EQ(lastField(kSetUpPath, "userPhone"), kPhone);
    EXPECT_EQ(lastField(kSetUpPath, "rePassword"), "135790");
    EXPECT_EQ(topAlertText(), c.alert);
    // The tag is how the success alert is told apart; only in that case is the wallet expected on
    // top.
    const bool done = std::string(c.alert).find("tag=10") != std::string::npos;
    // With no alert there is nothing to press, and the case still expects the set-up screen to
    // stay on top.
    if (!std::string(c.alert).empty()) {
      ASSERT_TRUE(h->pressAlertButton("确认"));
    }
    h->advance(1);
    EXPECT_EQ(h->topViewController(), done ? wallet : screen);
  }
}

}  // namespace
}  // namespace velmorta
