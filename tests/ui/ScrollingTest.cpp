/*
 * Tests scrolling as the harness drives it by gesture: paged drags, a didScroll handler that moves
 * the offset, a load-more footer on a table, pull-to-refresh on a scroll view, and a page control.
 * Watcher counts didScroll calls, runs an optional handler on each, and logs didEndDecelerating
 * with its offset. Stage hosts one plain screen and adds views to it. Each test, and each paging
 * case, makes its own Stage, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;

// Watches a scroll view or, as the delegate it also is, a table.
class Watcher : public TableViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView& s) override {
    ++scrolls;
    // The handler runs inside the scroll callback, so it can change the offset while the scroll is
    // being reported.
    if (onScroll) onScroll(s);
  }
  void scrollViewDidEndDecelerating(ScrollView& s) override {
    log.push_back("didEndDecelerating " + toString(s.contentOffset()));
  }
  std::function<void(ScrollView&)> onScroll;
  int scrolls = 0;
  Log log;
};

// Everything hosted in one plain screen.
struct Stage {
  AppHarness h;
  std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
  Stage() { h.host(screen); }
  template <class V>
  std::shared_ptr<V> add(std::shared_ptr<V> view) {
    screen->view()->addSubview(view);
    return view;
  }
};

TEST(Scrolling, APagingDragSnapsToThePageAndTellsWhenItHasSettled) {
  struct Case {
    const char* what;
    Point from;
    Point to;
    Point page;
  };
  // A page is 375 wide and half a page is 187.5: 150 falls back to 0, 200 moves on to 375, and 750
  // to 500 goes back 250 and lands on 375.
  const Case cases[] = {
      {"less than half a page falls back", {0, 0}, {150, 0}, {0, 0}},
      {"more than half a page moves on", {0, 0}, {200, 0}, {375, 0}},
      {"backwards past half a page", {750, 0}, {500, 0}, {375, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage;
    auto pages = stage.add(std::make_shared<ScrollView>(Rect{0, 104, 375, 528}));
    pages->setContentSize({3 * 375, 528});
    pages->setPagingEnabled(true);
    pages->setContentOffset(c.from);
    auto watcher = std::make_shared<Watcher>();
    std::vector<Point> seen;
    watcher->onScroll = [&seen](ScrollView& s) { seen.push_back(s.contentOffset()); };
    pages->setDelegate(watcher);

    // The harness drag returns with the view already settled on the page, so nothing is
    // decelerating afterwards.
    ASSERT_TRUE(stage.h.drag(pages, c.to));
    EXPECT_EQ(pages->contentOffset(), c.page);
    EXPECT_EQ(watcher->log, (Log{"didEndDecelerating " + toString(c.page)}));
    EXPECT_FALSE(pages->isDecelerating());
    // The finger passed through the offsets in between, then the view settled.
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen[9], c.to);
    EXPECT_EQ(seen[10], c.page);
  }
}

TEST(Scrolling, ADidScrollHandlerThatMovesTheOffsetDoesNotLoop) {
  // A list that keeps itself from scrolling above its first row, from its own didScroll.
  class Rows : public TableViewDataSource {
   public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 100; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& t,
                                                                  const IndexPath&) override {
      auto cell = t.dequeueReusableCellWithIdentifier("cell");
      return cell ? cell : std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cell");
    }
  };
  Stage stage;
  auto rows = std::make_shared<Rows>();
  auto table = stage.add(std::make_shared<TableView>(Rect{0, 0, 375, 667}));
  table->setDataSource(rows);
  auto watcher = std::make_shared<Watcher>();
  watcher->onScroll = [](ScrollView& s) {
    // Moves a negative offset back to 0 from inside didScroll.
    if (s.contentOffset().y < 0) s.setContentOffset({0, 0});
  };
  table->setDelegate(watcher);
  stage.h.runPending();

  table->setContentOffset({0, -30});
  // Two calls: one for -30 and one for the handler's move to 0; at 0 the handler does nothing, so
  // no further call follows.
  EXPECT_EQ(watcher->scrolls, 2);
  EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
  // Row 0 still has a cell after the offset was moved back.
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 0}));
}

TEST(Scrolling, LoadMoreFiresOncePerPullAndNotAgainWhileLoading) {
  Stage stage;
  class Rows : public TableViewDataSource {
   public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return count; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&,
                                                                  const IndexPath&) override {
      return std::make_shared<TableViewCell>();
    }
    int count = 0;
  };
  auto rows = std::make_shared<Rows>();
  auto table = stage.add(std::make_shared<TableView>(Rect{0, 40, 375, 627}));
  table->setDataSource(rows);
  int fired = 0;
  auto footer = RefreshFooter::attach(table, [&fired] { ++fired; });
  // RefreshFooter::of finds the footer attached to the table.
  ASSERT_EQ(RefreshFooter::of(*table), footer);
  // With no rows, the footer starts hidden.
  EXPECT_TRUE(footer->isHidden());

  // An empty list still loads more when pulled up.
  ASSERT_TRUE(stage.h.pullUp(table));
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(footer->isRefreshing());
  // While the footer is refreshing, a second pull does not fire.
  ASSERT_TRUE(stage.h.pullUp(table));
  EXPECT_EQ(fired, 1);

  rows->count = 30;
  table->reloadData();
  stage.h.runPending();
  // With 30 rows laid out, endRefreshing returns the footer to Idle, so the next pull can fire
  // again.
  footer->endRefreshing();
  EXPECT_EQ(footer->state(), RefreshState::Idle);
  // A drag that stops short of the footer's height does not fire.
  ASSERT_TRUE(
      stage.h.drag(table, {0, table->maximumContentOffset().y + RefreshFooter::kHeight / 2}));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(table->contentOffset().y, table->maximumContentOffset().y);
  ASSERT_TRUE(stage.h.pullUp(table));
  EXPECT_EQ(fired, 2);
  // A full pull also fires and ends at the largest offset.
  EXPECT_EQ(table->contentOffset().y, table->maximumContentOffset().y);
}

TEST(Scrolling, PullToRefreshRunsItsActionAndCanEndAtOnce) {
  Stage stage;
  auto scroll = stage.add(std::make_shared<ScrollView>(Rect{0, 0, 375, 667}));
  scroll->setContentSize({375, 667});
  std::shared_ptr<RefreshHeader> header;
  Log log;
  header = RefreshHeader::attach(scroll, [&] {
    // The action sees the header already refreshing and ends it at once; header is captured by
    // reference because it is assigned only when attach returns.
    log.push_back(std::string("refresh ") + (header->isRefreshing() ? "refreshing" : "idle"));
    header->endRefreshing();
  });

  ASSERT_TRUE(stage.h.pullDown(scroll));
  // Because the first run ended refreshing, the second pull fires again.
  ASSERT_TRUE(stage.h.pullDown(scroll));
  EXPECT_EQ(log, (Log{"refresh refreshing", "refresh refreshing"}));
  EXPECT_EQ(header->state(), RefreshState::Idle);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  // After it ends, the offset is back at 0 and the header is hidden again.
  EXPECT_TRUE(header->isHidden());

  // Pulled less than its height, the header only shows.
  ASSERT_TRUE(scroll->beginDragging());
  // Moved by hand one point short of kHeight: the header shows but stays Idle, and lifting does
  // not run the action.
  scroll->dragBy({0, RefreshHeader::kHeight - 1});
  EXPECT_FALSE(header->isHidden());
  EXPECT_EQ(header->state(), RefreshState::Idle);
  scroll->endDragging();
  EXPECT_EQ(log.size(), 2u);
}

TEST(Scrolling, APageControlStepsOnePageATapAndCanHideForOnePage) {
  Stage stage;
  auto dots = stage.add(std::make_shared<PageControl>(Rect{0, 600, 375, 25}));
  int changes = 0;
  dots->addTarget({}, "pageChanged", Action([&changes](const Sender&) { ++changes; }),
                  ControlEventValueChanged);
  dots->setNumberOfPages(3);
  // Five is out of range for three pages and is clamped to 2.
  dots->setCurrentPage(5);
  EXPECT_EQ(dots->currentPage(), 2);
  // A tap at the right side of the last page does not move past page 2 and sends no change.
  ASSERT_TRUE(stage.h.tapAt({300, 610}));
  EXPECT_EQ(dots->currentPage(), 2);
  // A tap at the left side steps back one page and sends the one valueChanged counted.
  ASSERT_TRUE(stage.h.tapAt({50, 610}));
  EXPECT_EQ(dots->currentPage(), 1);
  EXPECT_EQ(changes, 1);

  dots->setHidesForSinglePage(true);
  EXPECT_TRUE(dots->isVisibleInTree());
  dots->setNumberOfPages(1);
  // With hidesForSinglePage set, a single page hides the control and resets currentPage to 0.
  EXPECT_FALSE(dots->isVisibleInTree());
  EXPECT_EQ(dots->currentPage(), 0);
}

}  // namespace
