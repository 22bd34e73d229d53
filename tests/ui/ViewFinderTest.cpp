#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/UI.h"
#include "platform/ui/ViewFinder.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;

// One screen of the window (375 x 667) with texts a finger can and cannot reach:
//   a scroll view (y 100 to 300) scrolled by 300, with "去支付" above, inside and below what it
//   shows; "下一步" below the screen and "详情" half on it; "收藏" under a white panel; "未登录"
//   under an invisible button; "电站" over the background of its row, which takes no touches.
class ReachScreen : public ViewController {
 public:
  void viewDidLoad() override {
    auto list = std::make_shared<ScrollView>(Rect{0, 100, 375, 200});
    list->setContentSize({375, 1000});
    for (double y : {20, 400, 800}) list->addSubview(button("去支付", {20, y, 100, 40}));
    list->setContentOffset({0, 300});
    view()->addSubview(list);

    view()->addSubview(button("下一步", {20, 700, 100, 40}));
    view()->addSubview(button("详情", {200, 647, 100, 40}));

    view()->addSubview(button("收藏", {20, 320, 100, 40}));
    auto panel = std::make_shared<View>(Rect{0, 310, 160, 60});
    panel->setBackgroundColor(Color::white());
    view()->addSubview(panel);

    auto notLoggedIn = std::make_shared<Label>(Rect{200, 330, 100, 30});
    notLoggedIn->setText("未登录");
    view()->addSubview(notLoggedIn);
    view()->addSubview(button("", {190, 310, 120, 70}));

    auto row = std::make_shared<View>(Rect{0, 400, 375, 60});
    auto background = std::make_shared<View>(Rect{0, 0, 375, 60});
    background->setBackgroundColor(Color::white());
    auto station = std::make_shared<Label>(Rect{20, 20, 100, 20});
    station->setText("电站");
    row->addSubview(background);
    row->addSubview(station);
    view()->addSubview(row);
  }

  // The taps each button got, by its title and place ("去支付@400").
  std::map<std::string, int> taps;

 private:
  std::shared_ptr<Button> button(const std::string& title, const Rect& frame) {
    auto b = std::make_shared<Button>(ButtonType::Custom, frame);
    b->setTitle(title);
    const std::string name =
        (title.empty() ? "invisible" : title) + "@" + std::to_string(static_cast<int>(frame.y));
    b->addTarget(weak_from_this(), "count", [this, name](const Sender&) { ++taps[name]; });
    return b;
  }
};

class ViewFinderTest : public ::testing::Test {
 protected:
  void SetUp() override { h.host(screen); }

  Reachable find(const std::string& text) {
    return findReachable(h.window(), [&](const View& v) { return shownText(v) == text; });
  }

  AppHarness h;
  std::shared_ptr<ReachScreen> screen = std::make_shared<ReachScreen>();
};

TEST_F(ViewFinderTest, TakesTheFrontMostViewAFingerReachesAtTheCentreOfItsPartOnTheScreen) {
  struct Case {
    const char* text;
    Point point;          // where a finger touches it, when one reaches it
    const char* refusal;  // "" when a finger reaches it; else how the refusal ends
  };
  const Case cases[] = {
      // The one the scroll view shows, not those scrolled out of it above and below.
      {.text = "去支付", .point = {70, 220}, .refusal = ""},
      {.text = "详情", .point = {250, 657}, .refusal = ""},
      {.text = "下一步", .refusal = " is off the screen"},
      {.text = "收藏", .refusal = " is covered by View (0,310,160,60) bg=rgb(255,255,255)"},
      // The invisible button over it takes the tap, and hides nothing.
      {.text = "未登录", .point = {250, 345}, .refusal = ""},
      // It takes no touches: they go to the row's background behind it.
      {.text = "电站", .point = {70, 430}, .refusal = ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Reachable found = find(c.text);
    const std::string refusal = c.refusal;
    if (refusal.empty()) {
      ASSERT_NE(found.view, nullptr) << found.refusal;
      EXPECT_EQ(shownText(*found.view), c.text);
      EXPECT_EQ(found.point, c.point);
    } else {
      EXPECT_EQ(found.view, nullptr);
      EXPECT_TRUE(found.refusal.ends_with(refusal)) << found.refusal;
    }
  }
  const Reachable none = find("没有");
  EXPECT_EQ(none.view, nullptr);
  EXPECT_EQ(none.refusal, "") << "nothing shows it";
}

// The harness picks what it taps by the same rule, and then taps it as a finger would.
TEST_F(ViewFinderTest, HarnessTapsTheTextAFingerReaches) {
  ASSERT_TRUE(h.tapText("去支付"));
  EXPECT_EQ(screen->taps, (std::map<std::string, int>{{"去支付@400", 1}}));
  EXPECT_NONFATAL_FAILURE(h.tapText("下一步"), "tapText \"下一步\": Button \"下一步\"");
  EXPECT_NONFATAL_FAILURE(h.tapText("收藏"), "is covered by View (0,310,160,60)");
}

}  // namespace
