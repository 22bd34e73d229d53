/*
 * Tests VoiceCodeCountdown, the per-second title countdown on a code button. It is driven through
 * ResetPwdViewController and also directly on a bare button inside a plain view controller.
 * expectedSequence builds the titles of a full run, and titlesEverySecond samples a button at the
 * start and after each second. The tests cover the pace, restarting, the pay-password look,
 * cancel, and how long a counting screen stays alive.
 */
#include "account/ResetPwdViewController.h"
#include "account/VoiceCodeCountdown.h"
#include "platform/foundation/RunLoop.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

// Example: "59", "58", …, "10", "09", …, "00" with a leading zero below ten, then endTitle, 61
// entries in all. That is one start sample plus 60 one-second samples.
std::vector<std::string> expectedSequence(const std::string& endTitle) {
  std::vector<std::string> titles;
  for (int n = 59; n >= 0; --n) titles.push_back((n < 10 ? "0" : "") + std::to_string(n));
  titles.push_back(endTitle);
  return titles;
}

class VoiceCodeCountdownTest : public ScreenFixture {
 protected:
  // The titles of `button` right away and then after each of `seconds` seconds.
  std::vector<std::string> titlesEverySecond(const std::shared_ptr<ui::Button>& button,
                                             int seconds) {
    // Pending work runs first so the initial sample already shows the started count.
    h->runPending();
    std::vector<std::string> titles{button->currentTitle()};
    for (int i = 0; i < seconds; ++i) {
      h->advance(1);
      titles.push_back(button->currentTitle());
    }
    return titles;
  }

  // The voice-code button of the screen on top, before it counts.
  std::shared_ptr<ui::Button> codeButton() {
    auto button = h->findButton("语音验证码");
    EXPECT_TRUE(button);
    return button;
  }
};

// After k seconds the title is 59 minus k, so at second 59 it reads "00" with the button still
// disabled, and at 60 it is ready again.
TEST_F(VoiceCodeCountdownTest, CountsFrom59To00AndIsReadyAgainAt60Seconds) {
  server.answer("/getSecurityCodeAPP.ajax", R"({"msg":"success"})");
  auto screen = std::make_shared<ResetPwdViewController>();
  showPushed(screen);
  auto button = codeButton();
  h->tap(button);
  h->runPending();

  // Not tappable while counting, at the first and at the last number.
  EXPECT_FALSE(button->isUserInteractionEnabled());
  std::vector<std::string> titles{button->currentTitle()};
  for (int second = 1; second <= 60; ++second) {
    h->advance(1);
    titles.push_back(button->currentTitle());
    if (second == 59) {
      EXPECT_FALSE(button->isUserInteractionEnabled());
    }
  }
  EXPECT_EQ(titles, expectedSequence("语音验证码"));
  EXPECT_TRUE(button->isUserInteractionEnabled());
  ASSERT_TRUE(button->currentBackgroundImage());
  EXPECT_EQ(button->currentBackgroundImage()->name(), "获取验证码背景框彩色@2x");

  // Five idle seconds change nothing, and a second tap restarts at "59"; the final advance runs
  // that count out.
  h->advance(5);
  EXPECT_EQ(button->currentTitle(), "语音验证码");
  EXPECT_TRUE(h->tap(button));
  h->runPending();
  EXPECT_EQ(button->currentTitle(), "59");
  h->advance(60);
}

// Each screen counts on its own. The second starts 10 s after the first, so at 30 s they read "29"
// and "39". At 60 s the first is done while the second shows "09".
TEST_F(VoiceCodeCountdownTest, TwoScreensEachCountOnePerSecond) {
  server.answer("/getSecurityCodeAPP.ajax", R"({"msg":"success"})");
  auto first = std::make_shared<ResetPwdViewController>();
  auto nav = showPushed(first);
  auto firstButton = codeButton();
  h->tap(firstButton);
  h->advance(10);

  auto second = std::make_shared<ResetPwdViewController>();
  nav->pushViewController(second, false);
  h->runPending();
  auto secondButton = codeButton();
  h->tap(secondButton);
  h->runPending();
  EXPECT_EQ(firstButton->currentTitle(), "49");
  EXPECT_EQ(secondButton->currentTitle(), "59");

  h->advance(20);
  EXPECT_EQ(firstButton->currentTitle(), "29");
  EXPECT_EQ(secondButton->currentTitle(), "39");

  h->advance(30);  // 60 s after the first start
  EXPECT_EQ(firstButton->currentTitle(), "语音验证码");
  EXPECT_EQ(secondButton->currentTitle(), "09");
  h->advance(10);
  EXPECT_EQ(secondButton->currentTitle(), "语音验证码");
}

// Restarting from "49" begins again at "59" and must not speed up: the next 60 seconds give
// exactly one step each, then the countdown stops.
TEST_F(VoiceCodeCountdownTest, StartingAgainStartsOverAtTheSamePace) {
  auto host = std::make_shared<ui::ViewController>();
  h->host(host);
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 100, 90, 50});
  host->view()->addSubview(button);
  VoiceCodeCountdown countdown;
  countdown.start(host, button);
  h->advance(10);
  EXPECT_EQ(button->currentTitle(), "49");

  countdown.start(host, button);
  EXPECT_EQ(titlesEverySecond(button, 60), expectedSequence("语音验证码"));
  EXPECT_FALSE(countdown.isRunning());
}

// The gray set after start must not survive the end: the look restores its green and keeps the
// image the button already had.
TEST_F(VoiceCodeCountdownTest, PayPasswordLookEndsOnGreenAndKeepsTheImage) {
  auto host = std::make_shared<ui::ViewController>();
  h->host(host);
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 100, 90, 50});
  button->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"));
  host->view()->addSubview(button);
  VoiceCodeCountdown countdown(VoiceCodeCountdown::payPasswordLook());
  countdown.start(host, button);
  button->setBackgroundColor(ui::Color::gray());

  EXPECT_EQ(titlesEverySecond(button, 60), expectedSequence("获取验证码"));
  EXPECT_EQ(button->backgroundColor(), ui::Color::rgb(27, 207, 117));
  ASSERT_TRUE(button->currentBackgroundImage());
  EXPECT_EQ(button->currentBackgroundImage()->name(), "通用背景框－常规@2x");
  EXPECT_TRUE(button->isUserInteractionEnabled());
}

// After cancel the title freezes at "54" with the button still disabled. The countdown must not
// keep the host alive, so dropping the last shared_ptr expires it at once.
TEST_F(VoiceCodeCountdownTest, CancelledCountdownKeepsItsNumberAndReleasesTheScreen) {
  auto host = std::make_shared<ui::ViewController>();
  std::weak_ptr<ui::ViewController> weakHost = host;
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 100, 90, 50});
  auto countdown = std::make_shared<VoiceCodeCountdown>();
  countdown->start(host, button);
  h->advance(5);
  countdown->cancel();
  host.reset();
  EXPECT_TRUE(weakHost.expired());

  h->advance(70);
  EXPECT_EQ(button->currentTitle(), "54");
  EXPECT_FALSE(button->isUserInteractionEnabled());
  EXPECT_FALSE(countdown->isRunning());
}

// Leaving does not stop the count: tapped at 0 and backed out at 30, the button reads "28" one
// second later. The screen outlives its last outside reference until the count ends and pending
// work runs.
TEST_F(VoiceCodeCountdownTest, ALeftScreenFinishesItsCountdownAndThenGoes) {
  server.answer("/getSecurityCodeAPP.ajax", R"({"msg":"success"})");
  auto screen = std::make_shared<ResetPwdViewController>();
  showPushed(screen);
  std::weak_ptr<ResetPwdViewController> weakScreen = screen;
  auto button = codeButton();
  h->tap(button);
  h->advance(30);
  h->tapBack();
  h->advance(1);
  screen.reset();
  ASSERT_FALSE(weakScreen.expired());
  EXPECT_EQ(button->currentTitle(), "28");

  h->advance(29);
  EXPECT_EQ(button->currentTitle(), "语音验证码");
  h->runPending();
  EXPECT_TRUE(weakScreen.expired());
}

// Three seconds into the count, backing out and dropping the test's reference still leave the
// screen alive.
TEST_F(VoiceCodeCountdownTest, OnlyPendingMainQueueWorkHoldsACountingScreen) {
  auto screen = std::make_shared<ResetPwdViewController>();
  showPushed(screen);
  std::weak_ptr<ResetPwdViewController> weakScreen = screen;
  h->tap(codeButton());
  settle();
  h->advance(3);
  h->tapBack();
  h->runPending();
  screen.reset();
  ASSERT_FALSE(weakScreen.expired());

  // What a teardown does: the screen must not stay behind in a cycle through its timer.
  foundation::RunLoop::main().reset();
  EXPECT_TRUE(weakScreen.expired());
}

}  // namespace
}  // namespace velmorta
