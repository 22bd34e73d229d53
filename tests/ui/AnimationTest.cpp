#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;

TEST(Animations, EndValuesAtOnceCompletionAfterTheDuration) {
  AppHarness h;
  auto panel = std::make_shared<View>(Rect{0, 667, 375, 250});
  Log log;
  View::animateWithDuration(
      0.5,
      [&] {
        panel->setFrame({0, 417, 375, 250});
      },
      [&](bool finished) { log.push_back(finished ? "finished" : "cut"); });
  EXPECT_EQ(panel->frame(), (Rect{0, 417, 375, 250}));
  h.advance(0.49);
  EXPECT_TRUE(log.empty());
  h.advance(0.01);
  EXPECT_EQ(log, (Log{"finished"}));
  EXPECT_EQ(Animation::runningCount(), 0u);
}

TEST(Animations, ALaterAnimationOfTheSamePropertyCutsTheEarlierShort) {
  AppHarness h;
  auto line = std::make_shared<View>(Rect{87, 183, 200, 2});
  auto mask = std::make_shared<View>(Rect{0, 0, 375, 600});
  Log log;
  auto note = [&](const std::string& name) {
    return [&log, name](bool finished) { log.push_back(name + (finished ? " finished" : " cut")); };
  };
  View::animateWithDuration(
      0.3,
      [&] {
        line->setFrame({87, 184, 200, 2});
      },
      note("first"));
  View::animateWithDuration(
      0.3, [&] { mask->setAlpha(0); }, note("other view"));
  View::animateWithDuration(
      0.3, [&] { line->setAlpha(0.5); }, note("other property"));
  h.advance(0.1);
  View::animateWithDuration(
      0.3,
      [&] {
        line->setFrame({87, 185, 200, 2});
      },
      note("second"));
  h.runPending();
  EXPECT_EQ(log, (Log{"first cut"}));
  h.advance(0.2);
  EXPECT_EQ(log, (Log{"first cut", "other view finished", "other property finished"}));
  h.advance(0.1);
  EXPECT_EQ(log.back(), "second finished");
  EXPECT_EQ(line->frame().y, 185);
}

TEST(Animations, SpringAndDelayAreRecordedAndEmptyAnimationsStillComplete) {
  AppHarness h;
  auto list = std::make_shared<View>(Rect{0, 40, 375, 0});
  Log log;
  View::animateWithDuration(
      0.3, 0, 0.8, 5.0, AnimationOptionCurveEaseOut,
      [&] {
        list->setFrame({0, 40, 375, 200});
      },
      [&](bool finished) { log.push_back(finished ? "spring" : "cut"); });
  View::animateWithDuration(
      0.5, [] {}, [&](bool finished) { log.push_back(finished ? "empty" : "cut"); });
  View::animateWithDuration(0.2, 0.5, AnimationOptionNone, nullptr,
                            [&](bool finished) { log.push_back(finished ? "delayed" : "cut"); });
  ASSERT_EQ(Animation::history().size(), 3u);
  const auto& spring = Animation::history()[0];
  EXPECT_TRUE(spring.spring);
  EXPECT_EQ(spring.dampingRatio, 0.8);
  EXPECT_EQ(spring.initialVelocity, 5.0);
  EXPECT_EQ(spring.options, unsigned(AnimationOptionCurveEaseOut));
  EXPECT_EQ(spring.changes, 1u);
  h.advance(0.7);
  EXPECT_EQ(log, (Log{"spring", "empty", "delayed"}));
}

TEST(Animations, ACompletionKeepsWhatItCapturesAliveUntilItRuns) {
  AppHarness h;
  std::weak_ptr<View> weak;
  bool ran = false;
  {
    auto panel = std::make_shared<View>();
    weak = panel;
    View::animateWithDuration(
        0.5, [&] { panel->setAlpha(0); }, [panel, &ran](bool) { ran = panel->alpha() == 0; });
  }
  EXPECT_FALSE(weak.expired());
  h.advance(0.5);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
