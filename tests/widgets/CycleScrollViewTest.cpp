/*
 * Exercises CycleScrollView, a paging banner that keeps three slot views on its scroll view and
 * advances them on a timer. A test-only access class exposes the banner's scroll view and page
 * control. Pages serves numbered labels and counts data-source calls, while Taps records delegate
 * taps. The fixture hosts a screen, and showBanner sets delegate, data source and interval before
 * adding the banner. From there the checks follow the shown page through ticks, swipes, reloads,
 * tap reports, timer replacement and screen teardown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "widgets/CycleScrollView.h"

namespace velmorta {

// Reads the banner's scrollView and pageControl members so the tests can inspect slots and dots
// directly.
class CycleScrollViewTestAccess {
 public:
  static std::shared_ptr<ui::ScrollView> surface(const CycleScrollView& banner) {
    return banner.scrollView;
  }
  static std::shared_ptr<ui::PageControl> dots(const CycleScrollView& banner) {
    return banner.pageControl;
  }
};

namespace {

using Access = CycleScrollViewTestAccess;

const ui::Rect kBannerFrame{0, 64, 375, 160};
constexpr double kWidth = 375;

// Pages are labels showing their index; counts what the banner asks.
class Pages : public CycleScrollViewDatasource {
 public:
  explicit Pages(int count) : count(count) {}
  int numberOfPages() override {
    ++countAsked;
    return count;
  }
  std::shared_ptr<ui::View> pageAtIndex(int index, ui::Size size) override {
    ++pagesAsked;
    // Fails the test if the banner ever asks for an index out of range, including when it wraps
    // around the ends.
    EXPECT_TRUE(index >= 0 && index < count) << "asked for page " << index << " of " << count;
    auto label = std::make_shared<ui::Label>(ui::Rect{{0, 0}, size});
    label->setText(std::to_string(index));
    return label;
  }
  int count;
  int countAsked = 0;
  int pagesAsked = 0;
};

struct Tap {
  CycleScrollView* banner;
  ui::View* page;
  int index;
};

class Taps : public CycleScrollViewDelegate {
 public:
  void scrollViewDidClickPageAtIndex(CycleScrollView& banner, ui::View& page, int index) override {
    // Keeps raw pointers, which the tests compare or read only while the banner and its page are
    // still alive.
    taps.push_back({&banner, &page, index});
  }
  std::vector<Tap> taps;
};

class CycleScrollViewTest : public ::testing::Test {
 protected:
  CycleScrollViewTest() {
    screen = std::make_shared<ui::ViewController>();
    h.host(screen);
  }

  // A banner as its owner sets it up: delegate, data source, interval.
  std::shared_ptr<CycleScrollView> showBanner(int pages, double interval = 4.0) {
    source = std::make_shared<Pages>(pages);
    banner = CycleScrollView::create(kBannerFrame);
    banner->setDelegate(taps);
    banner->setDataource(source);
    banner->setAnimationDuration(interval);
    screen->view()->addSubview(banner);
    // Lets the banner load its slots and start its timer before any check runs.
    h.runPending();
    return banner;
  }

  // The pages of the three slots, left to right.
  std::vector<std::string> slots() const {
    std::vector<std::string> out;
    // Treats every subview of the scroll view as a Pages label and takes their order as left to
    // right.
    for (const auto& view : Access::surface(*banner)->subviews()) {
      out.push_back(std::static_pointer_cast<ui::Label>(view)->text());
    }
    return out;
  }

  // The page the user sees: whatever a tap in the middle of the banner reaches.
  std::string shownPage() const {
    // Hit-testing the banner's centre reaches whichever slot is scrolled into view, without
    // reading any offset.
    auto hit = h.window()->hitTest({kBannerFrame.midX(), kBannerFrame.midY()}, nullptr);
    auto label = std::dynamic_pointer_cast<ui::Label>(hit);
    return label ? label->text() : "";
  }

  // Drags the scroll view to an absolute x offset: 0 reaches the left slot and 2 * kWidth the
  // right one.
  void swipe(double toOffset) { h.drag(Access::surface(*banner), {toOffset, 0}); }

  AppHarness h;
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<Pages> source;
  std::shared_ptr<Taps> taps = std::make_shared<Taps>();
  std::shared_ptr<CycleScrollView> banner;
};

using Slots = std::vector<std::string>;

TEST_F(CycleScrollViewTest, PagesAdvanceEveryIntervalAndWrapBothWays) {
  // With 3 pages the slots start as 2, 0, 1, so page 0 sits in the middle between its wrap-around
  // neighbours. Each tick shifts them by one, a swipe back undoes the third tick, and a swipe
  // forward redoes it. One page fills all three slots with 0 and loads only once; zero pages leave
  // no slots.
  struct Case {
    int pages;
    // Slots at the start, after each of three ticks, after a swipe back, after a swipe forward.
    std::vector<Slots> steps;
    // Expected true only for a single page; with no pages the dots are not checked.
    bool dotsHidden;
    int loads;  // times the three slots were filled
  } cases[] = {
      {.pages = 3,
       .steps = {{"2", "0", "1"},
                 {"0", "1", "2"},
                 {"1", "2", "0"},
                 {"2", "0", "1"},
                 {"1", "2", "0"},
                 {"2", "0", "1"}},
       .dotsHidden = false,
       .loads = 6},
      {.pages = 2,
       .steps = {{"1", "0", "1"},
                 {"0", "1", "0"},
                 {"1", "0", "1"},
                 {"0", "1", "0"},
                 {"1", "0", "1"},
                 {"0", "1", "0"}},
       .dotsHidden = false,
       .loads = 6},
      {.pages = 1,
       .steps = std::vector<Slots>(6, Slots{"0", "0", "0"}),
       .dotsHidden = true,
       .loads = 1},
      {.pages = 0, .steps = std::vector<Slots>(6), .dotsHidden = false, .loads = 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    showBanner(c.pages);
    auto surface = Access::surface(*banner);
    auto dots = Access::dots(*banner);
    EXPECT_TRUE(surface->isPagingEnabled());
    EXPECT_FALSE(surface->showsHorizontalScrollIndicator());
    // The dots fill the banner's bottom 25 points: 160 - 25 = 135.
    EXPECT_EQ(dots->frame(), (ui::Rect{0, 135, kWidth, 25}));

    auto check = [&](const char* when, std::size_t step) {
      SCOPED_TRACE(when);
      const Slots& expected = c.steps[step];
      EXPECT_EQ(slots(), expected);
      if (expected.empty()) {
        EXPECT_EQ(shownPage(), "");
        return;
      }
      // For a single page the expectation is taken from the first slot; all three read 0 there.
      EXPECT_EQ(shownPage(), expected[c.pages == 1 ? 0 : 1]);
      EXPECT_EQ(dots->isEffectivelyHidden(), c.dotsHidden);
      EXPECT_EQ(dots->numberOfPages(), c.pages);
      // The page control's current page must match the label in view after every tick and swipe.
      EXPECT_EQ(std::to_string(dots->currentPage()), shownPage());
    };
    check("at the start", 0);
    // 3.5 s is short of the 4 s interval, so nothing may have moved yet.
    h.advance(3.5);
    check("before the interval", 0);
    h.advance(0.5);
    check("first tick", 1);
    h.advance(4.0);
    check("second tick", 2);
    h.advance(4.0);
    check("third tick", 3);
    swipe(0);
    check("swipe back", 4);
    swipe(2 * kWidth);
    check("swipe forward", 5);

    // The page count is read once, at setup, and never again on ticks or swipes; each load asks
    // for exactly three pages.
    EXPECT_EQ(source->countAsked, 1);
    EXPECT_EQ(source->pagesAsked, 3 * c.loads);
    // Removing the banner keeps the next case's hit tests from reaching the old one.
    banner->removeFromSuperview();
  }
}

TEST_F(CycleScrollViewTest, SlotsAreSeparateViewsShiftedByTheirWidth) {
  showBanner(2);
  const auto& views = Access::surface(*banner)->subviews();
  ASSERT_EQ(views.size(), 3u);
  // With two pages both outer slots show the other page, yet they must be distinct views.
  EXPECT_NE(views[0], views[2]) << "the other page twice, as two views";
  for (int i = 0; i < 3; ++i) {
    // Slot i lies at x = i * 375 and is as large as the banner's 375 by 160 frame.
    EXPECT_EQ(views[i]->frame(), (ui::Rect{i * kWidth, 0, kWidth, 160}));
    EXPECT_TRUE(views[i]->isUserInteractionEnabled());
  }
}

TEST_F(CycleScrollViewTest, TapReportsTheMiddlePage) {
  // Two ticks from page 0 of three reach page 2; a single page stays at 0 however many ticks pass.
  struct Case {
    int pages;
    int ticks;
    int index;
  } cases[] = {
      {.pages = 3, .ticks = 0, .index = 0},
      {.pages = 3, .ticks = 2, .index = 2},
      {.pages = 1, .ticks = 2, .index = 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pages << " pages, " << c.ticks << " ticks");
    showBanner(c.pages);
    h.advance(4.0 * c.ticks);
    // Drops taps left from earlier cases, since the same Taps delegate serves the whole loop.
    taps->taps.clear();
    ASSERT_TRUE(h.tapAt({kBannerFrame.midX(), kBannerFrame.midY()}));
    ASSERT_EQ(taps->taps.size(), 1u);
    const Tap& tap = taps->taps[0];
    EXPECT_EQ(tap.banner, banner.get());
    EXPECT_EQ(tap.index, c.index);
    EXPECT_EQ(static_cast<ui::Label*>(tap.page)->text(), std::to_string(c.index));
    banner->removeFromSuperview();
  }
}

TEST_F(CycleScrollViewTest, ANewIntervalReplacesTheAdvanceAndZeroStopsIt) {
  showBanner(3);
  // The live timer is exposed so the test can check that a new interval invalidates it.
  auto first = banner->animationTimer();
  ASSERT_TRUE(first && first->isValid());
  EXPECT_EQ(first->interval(), 4.0);

  banner->setAnimationDuration(2.0);
  EXPECT_FALSE(first->isValid());
  h.advance(2.0);
  // If the old 4 s timer kept running beside the new 2 s one, the banner would have advanced more
  // than once here.
  EXPECT_EQ(shownPage(), "1") << "one advance, not one per timer";
  h.advance(2.0);
  EXPECT_EQ(shownPage(), "2");

  // The owner may advance at once, or stop the advance itself.
  banner->animationTimer()->fire();
  EXPECT_EQ(shownPage(), "0");
  // Invalidating the timer directly stops the advance without the banner starting a new one.
  banner->animationTimer()->invalidate();
  h.advance(10.0);
  EXPECT_EQ(shownPage(), "0");

  banner->setAnimationDuration(4.0);
  auto restarted = banner->animationTimer();
  // An interval of 0 drops the timer entirely, so animationTimer() then returns null.
  banner->setAnimationDuration(0);
  EXPECT_FALSE(restarted->isValid());
  EXPECT_FALSE(banner->animationTimer());
  h.advance(20.0);
  EXPECT_EQ(shownPage(), "0");
}

TEST_F(CycleScrollViewTest, ReloadingWithFewerPagesShowsOnlyPagesThatExist) {
  showBanner(3);
  h.advance(8.0);
  ASSERT_EQ(shownPage(), "2");

  // Page 2 no longer exists after this reload; the expected result is page 1 in view with 0 on
  // both sides.
  source->count = 2;
  banner->reloadData();
  EXPECT_EQ(slots(), (Slots{"0", "1", "0"}));
  EXPECT_EQ(shownPage(), "1");
  EXPECT_EQ(Access::dots(*banner)->currentPage(), 1);

  source->count = 0;
  banner->reloadData();
  EXPECT_TRUE(slots().empty());
  // With zero pages, neither ticks nor swipes may ask the data source for any page.
  const int asked = source->pagesAsked;
  h.advance(8.0);
  swipe(2 * kWidth);
  swipe(0);
  EXPECT_EQ(source->pagesAsked, asked);
  EXPECT_TRUE(slots().empty());

  source->count = 3;
  banner->reloadData();
  // Going back to 3 pages restarts at page 0, with slots 2, 0, 1.
  EXPECT_EQ(slots(), (Slots{"2", "0", "1"}));
}

TEST_F(CycleScrollViewTest, BannerOfAClosedScreenStopsItsAdvance) {
  // The banner goes on a pushed screen and both local references are dropped, leaving the view
  // tree as its only holder.
  auto nav = h.hostInNavigation(std::make_shared<ui::ViewController>());
  auto page = std::make_shared<ui::ViewController>();
  nav->pushViewController(page, false);
  h.runPending();
  source = std::make_shared<Pages>(3);
  auto made = CycleScrollView::create(kBannerFrame);
  made->setDataource(source);
  made->setAnimationDuration(4.0);
  page->view()->addSubview(made);
  auto timer = made->animationTimer();
  std::weak_ptr<CycleScrollView> weak = made;
  made.reset();
  page.reset();

  // Once the screen is popped and a tick has passed, the banner must be released and its timer
  // invalid.
  nav->popViewControllerAnimated(false);
  h.runPending();
  h.advance(4.0);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(timer->isValid());
}

}  // namespace
}  // namespace velmorta
