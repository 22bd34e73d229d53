/*
 * Drives the user centre through UserCentreFixture's helpers. Each test stores a phone number or
 * logs in and out through LoginState, shows the centre inside a tab bar, and taps rows and the
 * header. It then checks which screen is on top, whether the tab bar shows, what texts the header
 * shows and how many level requests the scripted server received. Level answers are set on the
 * server before the centre is shown or a notification is posted. Checks come only after
 * runPending() or settle() has let the pending work finish.
 */
#include <functional>

#include "account/HelpViewController.h"
#include "account/LockViewController.h"
#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "account/MyMsgViewController.h"
#include "centre/UserCentreFixture.h"
#include "payment/MyMoneyViewController.h"
#include "payment/MyOrderViewController.h"
#include "stations/AppointmentViewController.h"
#include "stations/MyCollectViewController.h"

namespace velmorta {
namespace {

using UserCentreTest = UserCentreFixture;

// True when the screen's dynamic type is T or derives from it. A null screen gives false, since
// dynamic_cast of a null pointer yields null. Each instantiation also fits the std::function in
// the rows table further down.
template <class T>
bool isA(const std::shared_ptr<ui::ViewController>& screen) {
  return dynamic_cast<T*>(screen.get()) != nullptr;
}

// The rows that must ask for a login when no number is stored. Help and feedback is left out
// because it opens without asking.
const char* const kLoginRows[] = {"我的钱包", "我的收藏", "我的订单", "我的预约", "地锁管理"};
// The expected logged-out prompt, in the form topAlertText() is compared in: title, message,
// buttons in order, then the tag.
const std::string kPrompt = "提示 | 您尚未登录,请先登录 | [否, 是] tag=1";

TEST_F(UserCentreTest, LoggedOutHeaderOpensLoginAndEveryRowButHelpAsksFirst) {
  // Both logged-out states must behave alike: the key removed, and the key holding an empty
  // string.
  struct Case {
    const char* name;
    bool storeEmptyNumber;
  } cases[] = {{.name = "no number"}, {.name = "empty number", .storeEmptyNumber = true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the number left by the previous case, so the first case really has none.
    foundation::UserDefaults::standard().removeObjectForKey("userPhone");
    if (c.storeEmptyNumber) storePhone("");
    // Called once per case, so centre and tabs are replaced by fresh ones each time.
    showUserCentre();
    EXPECT_EQ(centre->title(), "我的");
    EXPECT_TRUE(h->isShowing("未登录"));
    // No level request may go out while logged out.
    EXPECT_EQ(server.requestCount(kLevelPath), 0u);

    for (const char* row : kLoginRows) {
      SCOPED_TRACE(row);
      ASSERT_TRUE(tapCentreRow(row));
      h->runPending();
      EXPECT_EQ(topAlertText(), kPrompt);
      // Answering 否 pushes nothing, so the centre stays on top.
      h->pressAlertButton("否");
      h->runPending();
      EXPECT_EQ(h->topViewController(), centre);
    }

    // Answering 是 this time pushes the login screen. That screen hides the tab bar, and going back
    // shows the tab bar again.
    tapCentreRow("我的钱包");
    h->pressAlertButton("是");
    h->runPending();
    EXPECT_TRUE(isA<LoginViewController>(h->topViewController()));
    EXPECT_FALSE(tabBarVisible());
    h->tapBack();
    h->runPending();
    EXPECT_EQ(h->topViewController(), centre);
    EXPECT_TRUE(tabBarVisible());

    // The header goes to the login screen without asking.
    ASSERT_TRUE(tapHeader());
    h->runPending();
    EXPECT_TRUE(h->alerts().empty());
    EXPECT_TRUE(isA<LoginViewController>(h->topViewController()));
    EXPECT_FALSE(tabBarVisible());
    h->tapBack();
    h->runPending();

    // Help opens directly: no prompt, and still no level request.
    tapCentreRow("帮助与反馈");
    h->runPending();
    EXPECT_TRUE(h->alerts().empty());
    EXPECT_TRUE(isA<HelpViewController>(h->topViewController()));
    EXPECT_FALSE(tabBarVisible());
    EXPECT_EQ(server.requestCount(kLevelPath), 0u);
  }
}

TEST_F(UserCentreTest, LoggedInHeaderShowsNumberLevelAndBalanceWithTwoDecimals) {
  // The money arrives as a JSON string or a JSON number, whole or not. Every form shows with two
  // decimals, so 3 becomes 3.00.
  struct Case {
    const char* money;
    const char* shown;
  } cases[] = {
      {.money = R"("12.5")", .shown = "沐橙币：12.50元"},
      {.money = "12.5", .shown = "沐橙币：12.50元"},
      {.money = "3", .shown = "沐橙币：3.00元"},
  };
  // Stored before showing, so the centre finds a number when it loads and asks for the level.
  storePhone("13800000000");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    server.answer(kLevelPath, levelAnswer(R"("黄金会员")", c.money));
    // Compared with the count taken before, so each showing is seen to send exactly one request.
    const auto before = server.requestCount(kLevelPath);
    showUserCentre();
    settle();
    EXPECT_EQ(server.requestCount(kLevelPath), before + 1);
    EXPECT_EQ(server.lastRequest(kLevelPath)->field("userPhone"), "13800000000");
    EXPECT_TRUE(h->isShowing("13800000000"));
    EXPECT_TRUE(h->isShowing("黄金会员"));
    EXPECT_TRUE(h->isShowing(c.shown));
    EXPECT_FALSE(h->isShowing("未登录"));
  }
}

TEST_F(UserCentreTest, LoggedInRowsAndHeaderOpenTheirScreensWithTheTabBarHidden) {
  storePhone("13800000000");
  server.answer(kLevelPath, levelAnswer(R"("黄金会员")", "1"));
  showUserCentre();
  settle();

  // Each title is paired with the check for the screen type its row must push.
  struct Row {
    const char* title;
    std::function<bool(const std::shared_ptr<ui::ViewController>&)> opens;
  } rows[] = {
      {"我的钱包", isA<MyMoneyViewController>}, {"我的收藏", isA<MyCollectViewController>},
      {"我的订单", isA<MyOrderViewController>}, {"我的预约", isA<AppointmentViewController>},
      {"地锁管理", isA<LockViewController>},    {"帮助与反馈", isA<HelpViewController>},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ASSERT_TRUE(tapCentreRow(row.title));
    h->runPending();
    EXPECT_TRUE(h->alerts().empty());
    EXPECT_TRUE(row.opens(h->topViewController()));
    EXPECT_FALSE(tabBarVisible());
    // Lets the pushed screen's own requests finish before going back.
    settle();
    h->advance(1);  // the order screen's two lists leave an overlay for half a second
    h->tapBack();
    h->runPending();
    EXPECT_EQ(h->topViewController(), centre);
    EXPECT_TRUE(tabBarVisible());
  }

  // Logged in, the header opens the message page, which carries the stored number as nameStr.
  ASSERT_TRUE(tapHeader());
  h->runPending();
  auto page = h->top<MyMsgViewController>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->nameStr, "13800000000");
  EXPECT_FALSE(tabBarVisible());
  settle();
}

TEST_F(UserCentreTest, LoginThenBackOutThenAnotherLoginShowsNoStaleTexts) {
  const std::string first = "13800000000";
  const std::string second = "13900000000";
  // Answers by the number asked about. A stale answer for the first user would therefore bring
  // back 黄金会员 and 12.50.
  server.answerWith(kLevelPath, [first](const testsupport::Request& request) {
    testsupport::Answer answer;
    answer.body = request.field("userPhone") == first ? levelAnswer(R"("黄金会员")", "12.5")
                                                      : levelAnswer(R"("普通会员")", "3");
    return answer;
  });
  // True if any of the first user's three texts is left on screen.
  auto showsFirstUser = [&] {
    return h->isShowing("黄金会员") || h->isShowing("沐橙币：12.50元") || h->isShowing(first);
  };
  // Runs until exactly one level request is parked by hold(), with 5.0 as the limit.
  auto waitForHeldRequest = [&] {
    h->runUntil([&] { return server.waitingCount(kLevelPath) == 1; }, 5.0, "level request held");
  };
  showUserCentre();

  // "Login" with nothing stored: nobody to ask about, and the header stays logged out.
  foundation::NotificationCenter::defaultCenter().post("Login");
  h->runPending();
  EXPECT_EQ(server.requestCount(kLevelPath), 0u);
  EXPECT_TRUE(h->isShowing("未登录"));

  LoginState::logIn(first);
  settle();
  EXPECT_TRUE(h->isShowing(first));
  EXPECT_TRUE(h->isShowing("黄金会员"));
  EXPECT_TRUE(h->isShowing("沐橙币：12.50元"));
  EXPECT_FALSE(h->isShowing("未登录"));

  // Logging out returns the header to 未登录 and removes all three of the first user's texts at once.
  LoginState::logOut();
  h->runPending();
  EXPECT_TRUE(h->isShowing("未登录"));
  EXPECT_FALSE(showsFirstUser());

  // While the next user's own answer is on its way, nothing of the first user shows.
  server.hold(kLevelPath);
  LoginState::logIn(second);
  waitForHeldRequest();
  EXPECT_TRUE(h->isShowing(second));
  EXPECT_FALSE(showsFirstUser());
  // Only after release does the second user's own answer arrive and fill the header.
  server.release(kLevelPath);
  settle();
  EXPECT_TRUE(h->isShowing("普通会员"));
  EXPECT_TRUE(h->isShowing("沐橙币：3.00元"));

  // An answer for a user who has logged out in the meantime is dropped.
  LoginState::logOut();
  server.hold(kLevelPath);
  LoginState::logIn(first);
  // The first user's request is still parked when the logout comes. Once released, its answer must
  // not reach the header.
  waitForHeldRequest();
  LoginState::logOut();
  server.release(kLevelPath);
  settle();
  server.hold(kLevelPath);
  LoginState::logIn(second);
  waitForHeldRequest();
  EXPECT_TRUE(h->isShowing(second));
  EXPECT_FALSE(showsFirstUser());
  server.release(kLevelPath);
  settle();
  EXPECT_TRUE(h->isShowing("沐橙币：3.00元"));
}

TEST_F(UserCentreTest, RechargeAndPaymentRefreshTheBalanceAndUnusableAnswersKeepIt) {
  storePhone("13800000000");
  server.answer(kLevelPath, levelAnswer(R"("黄金会员")", "12.5"));
  showUserCentre();
  settle();
  ASSERT_TRUE(h->isShowing("沐橙币：12.50元"));

  // Each notification must send one new level request. Its answer changes both level and balance;
  // "33.333" shows as 33.33.
  struct Refresh {
    const char* notification;
    const char* money;
    const char* shown;
  } refreshes[] = {{"chongzhi", "20", "沐橙币：20.00元"},
                   {"zhifu", R"("33.333")", "沐橙币：33.33元"}};
  for (const auto& r : refreshes) {
    SCOPED_TRACE(r.notification);
    server.answer(kLevelPath, levelAnswer(R"("钻石会员")", r.money));
    const auto before = server.requestCount(kLevelPath);
    foundation::NotificationCenter::defaultCenter().post(r.notification);
    settle();
    EXPECT_EQ(server.requestCount(kLevelPath), before + 1);
    EXPECT_TRUE(h->isShowing("钻石会员"));
    EXPECT_TRUE(h->isShowing(r.shown));
  }

  // Answers that cannot be used. Each must leave 钻石会员 and 33.33 from the last good answer in
  // place, never 0.00. The last one has a success body but status 500.
  struct Unusable {
    const char* name;
    const char* body;
    int status;
  } answers[] = {
      {"refusal", R"({"msg":"fail","success":0})", 200},
      {"empty lists", R"({"msg":"success","levList":[],"mList":[]})", 200},
      {"null name, text money", R"({"levList":[{"levName":null}],"mList":[{"money":"abc"}]})", 200},
      {"elements not records", R"({"levList":["x"],"mList":[12]})", 200},
      {"records instead of lists", R"({"levList":{"levName":"x"},"mList":{"money":1}})", 200},
      {"empty body", "", 200},
      {"server error", R"({"msg":"success"})", 500},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.name);
    server.answer(kLevelPath, a.body, a.status);
    foundation::NotificationCenter::defaultCenter().post("chongzhi");
    settle();
    EXPECT_TRUE(h->isShowing("钻石会员"));
    EXPECT_TRUE(h->isShowing("沐橙币：33.33元"));
    EXPECT_FALSE(h->isShowing("沐橙币：0.00元"));
  }
}

}  // namespace
}  // namespace velmorta
