/*
 * Tests the comment page through the screen fixture. Each case logs in, installs a standing
 * success answer for the comment endpoint, then pushes a page whose station id is 12. It picks
 * stars and types text through the helpers, taps the submit text, and checks the form fields the
 * server got, the toasts and the top alert. The access class reads the page's star buttons, tag
 * buttons and text view by field name, so assertions can compare picture names and text. open()
 * must run before write(), send() or toasts(), because all three read the `page` it sets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "stations/CommentsViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {

// Reaches the page's own fields (bgView, pl_1 to pl_9, textViews) by name, so renaming or retyping
// those fields breaks these tests at compile time.
class CommentsViewControllerTestAccess {
 public:
  // The normal-state picture of each star, left to right.
  static std::vector<std::string> stars(const CommentsViewController& page) {
    std::vector<std::string> out;
    // Tags 1 to 5 inside bgView are the star buttons. A tag that is not a button, or has no normal
    // image, still adds "", so the result always has five entries and comparisons stay positional.
    for (int tag = 1; tag <= 5; ++tag) {
      auto star = std::dynamic_pointer_cast<ui::Button>(page.bgView->viewWithTag(tag));
      auto image = star ? star->imageForState(ui::ControlStateNormal) : nullptr;
      out.push_back(image ? image->name() : "");
    }
    return out;
  }
  static std::shared_ptr<ui::Button> star(const CommentsViewController& page, int tag) {
    return std::dynamic_pointer_cast<ui::Button>(page.bgView->viewWithTag(tag));
  }
  // Fixed order pl_1 to pl_9. The first test asserts all nine are non-null before tapping them.
  static std::vector<std::shared_ptr<ui::Button>> tags(const CommentsViewController& page) {
    return {page.pl_1, page.pl_2, page.pl_3, page.pl_4, page.pl_5,
            page.pl_6, page.pl_7, page.pl_8, page.pl_9};
  }
  static std::shared_ptr<ui::TextView> text(const CommentsViewController& page) {
    return page.textViews;
  }
};

namespace {

using Access = CommentsViewControllerTestAccess;
using Texts = std::vector<std::string>;

constexpr const char* kPath = "/addCommentNEWAPP.ajax";
constexpr const char* kPhone = "13800000000";
constexpr const char* kSuccess = R"({"msg":"success","success":1})";
constexpr const char* kHollow = "空心星星@2x";
constexpr const char* kLit = "点亮星星@2x";
constexpr const char* kNoContent = "亲,请写一些评价内容吧";
// The alert as the harness renders it: title, message, button list and the alert's tag. The
// success alert carries tag 2 and the login prompt tag 1.
constexpr const char* kTaken = "提示 | 评论成功 | [确认] tag=2";

class CommentsViewControllerTest : public ScreenFixture {
 protected:
  // The answer is installed before the page exists, so any request it makes finds it. staId is set
  // before showing, which is why every form carries stationId "12".
  void open(bool loggedIn = true) {
    if (loggedIn) LoginState::logIn(kPhone);
    server.answer(kPath, kSuccess);
    page = std::make_shared<CommentsViewController>();
    page->staId = 12;
    showPushed(page);
  }
  // Chooses `stars` (none for 0) and types `text` (nothing for "").
  void write(int stars, const std::string& text) {
    if (stars > 0) {
      ASSERT_TRUE(h->tap(Access::star(*page, stars)));
    }
    if (!text.empty()) {
      ASSERT_TRUE(h->type(Access::text(*page), text));
      // Dismissing the keyboard brings the page back to y 0 (see the first test) before send()
      // looks for the submit text.
      h->dismissKeyboard();
    }
  }
  // Returns only whether the submit text could be tapped, not whether anything was sent. Request
  // counts and alerts are checked separately by each test.
  bool send() {
    const bool tapped = h->tapText("提交评论");
    settle();
    h->runPending();
    return tapped;
  }
  Texts toasts() const { return h->toastTexts(page->view()); }

  std::shared_ptr<CommentsViewController> page;
};

TEST_F(CommentsViewControllerTest, StarsFollowTheLastTapAndOnlyTheFirstFourTagsAreMarked) {
  open();
  EXPECT_TRUE(h->isShowing("评论"));
  EXPECT_TRUE(h->isShowing("沐橙文三路充电站"));
  EXPECT_EQ(Access::stars(*page), (Texts{kHollow, kHollow, kHollow, kHollow, kHollow}));
  // Tapping star 3 and then star 1 leaves one lit star: the stars follow the last tap, not the
  // highest one chosen.
  ASSERT_TRUE(h->tap(Access::star(*page, 3)));
  EXPECT_EQ(Access::stars(*page), (Texts{kLit, kLit, kLit, kHollow, kHollow}));
  ASSERT_TRUE(h->tap(Access::star(*page, 1)));
  EXPECT_EQ(Access::stars(*page), (Texts{kLit, kHollow, kHollow, kHollow, kHollow}));

  const auto tags = Access::tags(*page);
  ASSERT_EQ(tags.size(), 9u);
  // Two rounds check that a second tap on a marked tag keeps it marked. Tags 5 to 9 never gain a
  // background and keep their title color.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < tags.size(); ++i) {
      SCOPED_TRACE(i + 1);
      ASSERT_TRUE(tags[i]);
      const ui::Color before = tags[i]->currentTitleColor();
      ASSERT_TRUE(h->tap(tags[i]));
      auto background = tags[i]->backgroundImageForState(ui::ControlStateNormal);
      const bool marked = i < 4;
      EXPECT_EQ(background ? background->name() : "", marked ? "标签绿色@2x" : "");
      EXPECT_EQ(tags[i]->currentTitleColor(), marked ? ui::Color::white() : before);
    }
  }

  // The page lifts over the keyboard while the text is edited, and comes back.
  ui::Animation::reset();
  // reset() clears the animation history, so exactly two moves are counted: up to -150 and back to
  // 0, each lasting 0.5 s.
  ASSERT_TRUE(h->type(Access::text(*page), "好"));
  EXPECT_EQ(page->view()->frame().y, -150);
  h->dismissKeyboard();
  EXPECT_EQ(page->view()->frame().y, 0);
  ASSERT_EQ(ui::Animation::history().size(), 2u);
  for (const auto& move : ui::Animation::history()) EXPECT_EQ(move.duration, 0.5);

  ASSERT_TRUE(send());
  ASSERT_EQ(server.requestCount(kPath), 1u);
  // starCount is "1" from the last star tap, and no tag field appears although four tags were
  // marked.
  EXPECT_EQ(
      server.lastRequest(kPath)->fields,
      (foundation::FormFields{
          {"userId", kPhone}, {"stationId", "12"}, {"commentContent", "好"}, {"starCount", "1"}}))
      << "no tag is sent";
}

// Three cases: text without stars, stars without text, and neither. Each shows the same toast,
// sends nothing and raises no alert. restartApp gives each case a fresh page.
TEST_F(CommentsViewControllerTest, NoStarOrNoTextSendsNothing) {
  struct Case {
    int stars;
    const char* text;
  } cases[] = {{.stars = 0, .text = "很好"}, {.stars = 4, .text = ""}, {.stars = 0, .text = ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + " " + c.text);
    restartApp();
    open();
    ASSERT_NO_FATAL_FAILURE(write(c.stars, c.text));
    ASSERT_TRUE(send());
    EXPECT_EQ(toasts(), Texts{kNoContent});
    EXPECT_EQ(server.requestCount(kPath), 0u);
    EXPECT_EQ(topAlertText(), "");
  }
}

TEST_F(CommentsViewControllerTest, TextArrivesAsTypedAndATakenCommentLeadsBack) {
  // Separators, percent signs, emoji, spaces only, and an entity-like string must all arrive
  // exactly as typed. So the form escaping is lossless, and text of only spaces counts as content.
  for (const char* text : {"A&B=C+D", "100% 好?#x=1&y", "充电快😀👍", "   ", "a+b%2B&amp;"}) {
    SCOPED_TRACE(text);
    restartApp();
    server.clear();
    open();
    ASSERT_NO_FATAL_FAILURE(write(5, text));
    ASSERT_TRUE(send());
    ASSERT_EQ(server.requestCount(kPath), 1u);
    EXPECT_EQ(lastField(kPath, "commentContent"), text);
    EXPECT_EQ(lastField(kPath, "starCount"), "5");
    EXPECT_EQ(topAlertText(), kTaken);
    // Confirming the success alert pops the page, leaving the root on top.
    ASSERT_TRUE(h->pressAlertButton("确认"));
    h->runPending();
    EXPECT_EQ(h->topViewController(), root);
  }
}

// Each case queues one failing answer ahead of the standing success answer from open(), so the
// retry below meets success. Code words, blanks and empty bodies fall back to the generic failure
// message. A 500 status or a dropped connection shows no alert at all.
TEST_F(CommentsViewControllerTest, RefusedOrLostCommentKeepsThePageForAnotherTry) {
  struct Case {
    const char* what;
    testsupport::Answer answer;
    const char* alert;  // "" for none
  } cases[] = {
      {"refused with a reason",
       {.body = R"({"msg":"评论内容过长","success":0})"},
       "提示 | 评论内容过长 | [确认]"},
      {"refused in words",
       {.body = R"({"msg":"Comment too long"})"},
       "提示 | Comment too long | [确认]"},
      {"refused without a reason",
       {.body = R"({"msg":0,"success":0})"},
       "提示 | 评论失败 | [确认]"},
      // A code word is the server's, not a reason a person can read.
      {"false", {.body = R"({"msg":"false","success":0})"}, "提示 | 评论失败 | [确认]"},
      {"fail", {.body = R"({"msg":"fail"})"}, "提示 | 评论失败 | [确认]"},
      {"error code", {.body = R"({"msg":"ERROR_CODE-42"})"}, "提示 | 评论失败 | [确认]"},
      {"unavailable", {.body = R"({"msg":"unavailable"})"}, "提示 | 评论失败 | [确认]"},
      {"blank", {.body = R"({"msg":"  "})"}, "提示 | 评论失败 | [确认]"},
      {"empty answer", {.body = ""}, "提示 | 评论失败 | [确认]"},
      {"server error", {.status = 500, .body = "x"}, ""},
      {"connection lost", {.dropConnection = true}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restartApp();
    server.clear();
    open();
    server.enqueue(kPath, c.answer);
    ASSERT_NO_FATAL_FAILURE(write(3, "还行"));
    ASSERT_TRUE(send());
    EXPECT_EQ(topAlertText(), c.alert);
    // `*c.alert` is false only for the empty string, the cases without an alert.
    if (*c.alert) {
      ASSERT_TRUE(h->pressAlertButton("确认"));
    }
    h->runPending();
    EXPECT_EQ(h->topViewController(), page);
    // A failed send keeps the typed text and the three lit stars, so the retry sends the same
    // comment.
    EXPECT_EQ(Access::text(*page)->text(), "还行");
    EXPECT_EQ(Access::stars(*page), (Texts{kLit, kLit, kLit, kHollow, kHollow}));

    // The same comment goes again, and this time it is taken.
    ASSERT_TRUE(send());
    EXPECT_EQ(server.requestCount(kPath), 2u);
    EXPECT_EQ(lastField(kPath, "commentContent"), "还行");
    EXPECT_EQ(lastField(kPath, "starCount"), "3");
    EXPECT_EQ(topAlertText(), kTaken);
  }
}

TEST_F(CommentsViewControllerTest, SecondTapWhileSendingSendsNothing) {
  open();
  ASSERT_NO_FATAL_FAILURE(write(2, "排队久"));
  // hold() keeps the request waiting, so both touch events arrive while the first send is
  // outstanding. After release, one request and one alert prove the second tap was ignored.
  server.hold(kPath);
  // Two taps that land before the overlay covers the page.
  auto submit = h->findButton("提交评论");
  ASSERT_TRUE(submit);
  submit->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  submit->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  ASSERT_TRUE(h->runUntil([&] { return server.waitingCount(kPath) == 1; }));
  server.release(kPath);
  settle();
  h->runPending();
  EXPECT_EQ(server.requestCount(kPath), 1u);
  EXPECT_EQ(topAlertText(), kTaken);
  EXPECT_EQ(h->alerts().size(), 1u);
}

// Logged out, the login prompt appears and nothing is sent. Cancel keeps the page. The login
// choice pushes a login screen that hides the bottom bar. After logging in and going back, send()
// uses the stored user and the text written earlier.
TEST_F(CommentsViewControllerTest, LoggedOutMeanwhileTheLoginPromptComesAndNothingIsSent) {
  open(false);
  ASSERT_NO_FATAL_FAILURE(write(4, "不错"));
  ASSERT_TRUE(send());
  EXPECT_EQ(topAlertText(), "提示 | 您尚未登录，请先登录 | [取消, 去登录] tag=1");
  EXPECT_EQ(server.requestCount(kPath), 0u);
  ASSERT_TRUE(h->pressAlertButton("取消"));
  h->runPending();
  EXPECT_EQ(h->topViewController(), page);
  ASSERT_TRUE(send());
  ASSERT_TRUE(h->pressAlertButton("去登录"));
  h->runPending();
  auto login = h->top<LoginViewController>();
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->hidesBottomBarWhenPushed());
  EXPECT_EQ(server.requestCount(kPath), 0u);

  // Back from the login with a user, the comment goes as it was written.
  LoginState::logIn(kPhone);
  ASSERT_TRUE(h->tapBack());
  h->runPending();
  ASSERT_TRUE(send());
  EXPECT_EQ(lastField(kPath, "userId"), kPhone);
  EXPECT_EQ(lastField(kPath, "commentContent"), "不错");
}

}  // namespace
}  // namespace velmorta
