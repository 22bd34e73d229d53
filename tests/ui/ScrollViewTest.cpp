/*
 * Tests ScrollView's delegate callbacks, paged drags, bouncing past a content inset, and
 * scrollRectToVisible. ScrollWatcher logs each callback as a string, with the offset where one is
 * given, and each test compares that log with the expected sequence. Pager builds a three-page
 * horizontal scroll view that pages and does not bounce. Deceleration and animation end only when
 * the harness clock is advanced.
 */
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;

class ScrollWatcher : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView& s) override {
    // Offsets are logged in toString form, such as "(375,0)".
    log.push_back("scroll " + toString(s.contentOffset()));
  }
  void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("willBeginDragging"); }
  void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
    // Records whether the view goes on to decelerate, or has stopped, at the offset where the
    // finger lifted.
    log.push_back(std::string("didEndDragging ") + (decelerate ? "decelerating" : "at rest") + " " +
                  toString(s.contentOffset()));
  }
  void scrollViewDidEndDecelerating(ScrollView&) override { log.push_back("didEndDecelerating"); }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override {
    log.push_back("didEndAnimation");
  }
  Log log;
};

struct Pager {
  AppHarness h;
  std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
  std::shared_ptr<ScrollWatcher> watcher = std::make_shared<ScrollWatcher>();
  Pager() {
    // Three screens wide, so the horizontal offset ranges from 0 to 750.
    scroll->setContentSize({3 * 375, 667});
    scroll->setPagingEnabled(true);
    scroll->setBounces(false);
    scroll->setDelegate(watcher);
  }
};

TEST(ScrollView, OffsetChangesTellTheDelegateOnlyWhenSomethingChanged) {
  Pager p;
  p.scroll->setContentOffset({375, 0});
  // The same offset a second time changes nothing, so it logs no scroll.
  p.scroll->setContentOffset({375, 0});
  // The animated move logs its target at once, and didEndAnimation comes only after
  // kScrollAnimationDuration has passed.
  p.scroll->setContentOffset({750, 0}, true);
  EXPECT_EQ(p.watcher->log, (Log{"scroll (375,0)", "scroll (750,0)"}));
  p.h.advance(ScrollView::kScrollAnimationDuration);
  EXPECT_EQ(p.watcher->log.back(), "didEndAnimation");
}

TEST(ScrollView, PagingDragsSettleOnAPageAndNeverBounce) {
  Pager p;
  struct Case {
    const char* what;
    Point start;
    Point translation;
    Point velocity;
    Log expected;
  };
  // A translation of -100 moves the offset by +100. With no velocity, 100 is under half of 375, so
  // the view falls back to 0; a velocity of -500 carries it on to 375. Starting at 375, ±2000
  // would pass 750 or 0; with bounces off, the offset stops at the edge and the drag ends at rest,
  // with no deceleration.
  const Case cases[] = {
      {"a short slow swipe falls back",
       {0, 0},
       {-100, 0},
       {0, 0},
       {"willBeginDragging", "scroll (100,0)", "didEndDragging decelerating (100,0)",
        "scroll (0,0)", "didEndDecelerating"}},
      {"a fling goes to the next page",
       {0, 0},
       {-100, 0},
       {-500, 0},
       {"willBeginDragging", "scroll (100,0)", "didEndDragging decelerating (100,0)",
        "scroll (375,0)", "didEndDecelerating"}},
      {"past the last page stops at the edge",
       {375, 0},
       {-2000, 0},
       {0, 0},
       {"willBeginDragging", "scroll (750,0)", "didEndDragging at rest (750,0)"}},
      {"past the first page stops at the edge",
       {375, 0},
       {2000, 0},
       {0, 0},
       {"willBeginDragging", "scroll (0,0)", "didEndDragging at rest (0,0)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The start offset is set before the log is cleared, so its scroll is left out of the expected
    // log.
    p.scroll->setContentOffset(c.start);
    p.watcher->log.clear();
    ASSERT_TRUE(p.scroll->drag(c.translation, c.velocity));
    p.h.advance(ScrollView::kDecelerationDuration);
    EXPECT_EQ(p.watcher->log, c.expected);
  }
  p.scroll->setScrollEnabled(false);
  // With scrolling disabled, drag returns false.
  EXPECT_FALSE(p.scroll->drag({-100, 0}));
}

TEST(ScrollView, BouncingContentCanBePulledPastTheTopAndSpringsBack) {
  AppHarness h;
  auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 600});
  auto watcher = std::make_shared<ScrollWatcher>();
  scroll->setContentSize({375, 300});
  scroll->setAlwaysBounceVertical(true);
  // A 64-point top inset makes -64 the resting offset at the top.
  scroll->setContentInset({64, 0, 0, 0});
  scroll->setContentOffset({0, -64});
  scroll->setDelegate(watcher);
  // The pull of 100 is given in two steps of 50, which log -114 and then -164 past the resting
  // offset; on release the view springs back to -64 and stays decelerating until the clock
  // advances.
  ASSERT_TRUE(scroll->drag({0, 100}, {}, 2));
  EXPECT_EQ(watcher->log, (Log{"willBeginDragging", "scroll (0,-114)", "scroll (0,-164)",
                               "didEndDragging decelerating (0,-164)", "scroll (0,-64)"}));
  EXPECT_TRUE(scroll->isDecelerating());
  h.advance(ScrollView::kDecelerationDuration);
  EXPECT_FALSE(scroll->isDecelerating());
  EXPECT_EQ(watcher->log.back(), "didEndDecelerating");
}

// Room is 500 - 64 = 436 and the largest offset is 2000 - 500 = 1500. For example, Middle centres
// the rect's mid 1022 in the room: 1022 - 64 - 218 = 740. Top gives 1000 - 64 = 936. Bottom gives
// 1044 - 500 = 544.
TEST(ScrollView, ARectComesToRestAtTheAskedPositionWithinTheInsetsAndTheRange) {
  AppHarness h;
  // 436 points of room under a 64-point bar; the offset rests between -64 and 1500.
  auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 500});
  scroll->setContentSize({750, 2000});
  scroll->setContentInset({64, 0, 0, 0});
  using Position = ScrollViewScrollPosition;
  struct Case {
    const char* what;
    double startY;
    Rect rect;
    Position position;
    double expectedY;
  };
  // A rect above the shown area ends just under the bar (100 - 64 = 36); one taller than the room
  // shows its top (300 - 64 = 236); 1926 is clamped to 1500, and -456 to -64.
  const Case cases[] = {
      {"a shown rect stays", -64, {0, 100, 375, 44}, Position::None, -64},
      {"one below comes up to the bottom edge", -64, {0, 1000, 375, 44}, Position::None, 544},
      {"one above comes down under the bar", 500, {0, 100, 375, 44}, Position::None, 36},
      {"one taller than the room shows its top", -64, {0, 300, 375, 600}, Position::None, 236},
      {"top", -64, {0, 1000, 375, 44}, Position::Top, 936},
      {"middle", -64, {0, 1000, 375, 44}, Position::Middle, 740},
      {"bottom", -64, {0, 1000, 375, 44}, Position::Bottom, 544},
      {"the end of the content stops the offset", -64, {0, 1990, 375, 10}, Position::Top, 1500},
      {"the start of the content stops it too", 800, {0, 0, 375, 44}, Position::Bottom, -64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The x of 100 has to survive unchanged, since only y is moved.
    scroll->setContentOffset({100, c.startY});
    // Not animated, so the offset is checked at once, with no advance.
    scroll->scrollRectToVisible(c.rect, c.position, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{100, c.expectedY}));
  }
}

}  // namespace
