/*
 * Endless banner built on a paging surface three slots wide that always rests on the middle slot.
 * reloadData asks the data source for the page count and keeps currentPage in range. loadData then
 * rebuilds three fresh views (previous, current, next) and moves the surface back to the middle.
 * When scrolling reaches either outer slot, scrollViewDidScroll steps currentPage with wrap-around
 * and rebuilds. The timer advances by scrolling one slot width with animation, so automatic and
 * hand scrolling take the same path. Taps on a page report currentPage to the delegate.
 */
#include "widgets/CycleScrollView.h"

#include <algorithm>

#include "platform/ui/TapGestureRecognizer.h"

namespace velmorta {

namespace {
// The previous, current and next slots, side by side in the surface's content.
constexpr int kSlots = 3;
constexpr double kDotsHeight = 25;
}  // namespace

std::shared_ptr<CycleScrollView> CycleScrollView::create(const ui::Rect& frame) {
  auto banner = std::make_shared<CycleScrollView>(frame);
  // The setup runs after construction because it hands the banner out weakly as the surface's
  // delegate, which needs the shared pointer made above.
  banner->initScrollView();
  return banner;
}

CycleScrollView::CycleScrollView(const ui::Rect& frame) : ui::View(frame) {}

CycleScrollView::~CycleScrollView() {
  // A duration of 0 invalidates and drops any running timer.
  setAnimationDuration(0);
}

void CycleScrollView::initScrollView() {
  const ui::Rect area = bounds();
  scrollView = std::make_shared<ui::ScrollView>(area);
  // Three widths of content, shown from the middle slot: a 320-wide banner gets 960 of content at
  // offset 320.
  scrollView->setContentSize({kSlots * area.width, area.height});
  scrollView->setContentOffset({area.width, 0});
  scrollView->setShowsHorizontalScrollIndicator(false);
  scrollView->setPagingEnabled(true);
  scrollView->setDelegate(weakAs<ui::ScrollViewDelegate>());
  addSubview(scrollView);

  pageControl = std::make_shared<ui::PageControl>(
      ui::Rect{0, area.height - kDotsHeight, area.width, kDotsHeight});
  // The dots sit above the surface; ignoring touches lets taps through to the pages.
  pageControl->setUserInteractionEnabled(false);
  addSubview(pageControl);
  currentPage = 0;
}

void CycleScrollView::setDataource(std::weak_ptr<CycleScrollViewDatasource> source) {
  datasource = std::move(source);
  reloadData();
}

void CycleScrollView::setDelegate(std::weak_ptr<CycleScrollViewDelegate> target) {
  delegate = std::move(target);
}

void CycleScrollView::setAnimationDuration(double seconds) {
  animationDuration_ = seconds;
  // Never two timers: a new interval replaces the running one.
  if (animationTimer_) {
    animationTimer_->invalidate();
    animationTimer_.reset();
  }
  // The duration is kept even when it stops the advance.
  if (seconds <= 0) return;
  // The timer holds the banner weakly and ends itself once the banner is gone, so a banner whose
  // screen has closed does not tick on for good.
  std::weak_ptr<CycleScrollView> weak = weakAs<CycleScrollView>();
  animationTimer_ = foundation::Timer::scheduled(seconds, true, [weak](foundation::Timer& timer) {
    if (auto self = weak.lock()) {
      self->animationTimerDidFired();
    } else {
      timer.invalidate();
    }
  });
}

void CycleScrollView::reloadData() {
  auto source = datasource.lock();
  // A missing data source or a negative count counts as no pages.
  totalPages = source ? std::max(0, source->numberOfPages()) : 0;
  if (totalPages == 0) {
    // Pages of an earlier load no longer exist: showing or reporting them would be wrong.
    clearPages();
    return;
  }
  // Fewer pages than before: stay on the last one that still exists.
  if (currentPage >= totalPages) currentPage = totalPages - 1;
  // One page needs no dots.
  pageControl->setHidden(totalPages == 1);
  pageControl->setNumberOfPages(totalPages);
  loadData();
}

void CycleScrollView::clearPages() {
  for (const auto& page : curViews) page->removeFromSuperview();
  curViews.clear();
  currentPage = 0;
  pageControl->setNumberOfPages(0);
}

void CycleScrollView::loadData() {
  pageControl->setCurrentPage(currentPage);
  // Takes the list first, so removing views from the surface does not disturb the loop.
  const auto shown = scrollView->subviews();
  for (const auto& view : shown) view->removeFromSuperview();
  getDisplayImagesWithCurpage(currentPage);

  for (std::size_t i = 0; i < curViews.size(); ++i) {
    const auto& page = curViews[i];
    page->setUserInteractionEnabled(true);
    // Each new view gets its own tap recogniser, since the views are rebuilt on every page change.
    page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        weakAs<CycleScrollView>(), "handleTap:", weakCall(&CycleScrollView::handleTap)));
    ui::Rect frame = page->frame();
    // Views arrive at x 0, and slot i moves them i widths right (0, w, 2w). A page the data source
    // returns null for leaves its slot to the next view.
    frame.x += static_cast<double>(i) * frame.width;
    page->setFrame(frame);
    scrollView->addSubview(page);
  }

  const ui::Rect area = bounds();
  // With one page, previous and next also wrap to page 0. The content is only one width, though,
  // so just the first view shows and nothing scrolls.
  if (totalPages == 1) {
    scrollView->setContentSize({area.width, area.height});
    scrollView->setContentOffset({0, 0});
  } else {
    scrollView->setContentSize({kSlots * area.width, area.height});
    scrollView->setContentOffset({scrollView->frame().width, 0});
  }
}

void CycleScrollView::getDisplayImagesWithCurpage(int page) {
  // Neighbours wrap by one step: with 5 pages at page 0, previous is 4 and next is 1.
  const int previous = validPageValue(currentPage - 1);
  const int next = validPageValue(currentPage + 1);
  curViews.clear();
  auto source = datasource.lock();
  if (!source) return;
  const ui::Size size = scrollView->frame().size();
  for (int index : {previous, page, next}) {
    if (auto view = source->pageAtIndex(index, size)) curViews.push_back(std::move(view));
  }
}

int CycleScrollView::validPageValue(int value) const {
  if (value == -1) return totalPages - 1;
  if (value == totalPages) return 0;
  return value;
}

void CycleScrollView::animationTimerDidFired() {
  if (totalPages <= 1) return;
  const ui::Point offset = scrollView->contentOffset();
  // An animated one-width scroll. When the offset reaches the right slot, scrollViewDidScroll
  // moves to the next page and recentres.
  scrollView->setContentOffset({offset.x + scrollView->frame().width, offset.y}, true);
}

void CycleScrollView::handleTap(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
  auto page = recognizer->view();
  auto target = delegate.lock();
  if (!page || !target) return;
  // Keeps the banner alive while the delegate runs, even if the delegate drops its own reference.
  auto self = sharedView();
  // Reports the middle page, the one normally on screen, whichever slot's view took the tap.
  target->scrollViewDidClickPageAtIndex(*this, *page, currentPage);
}

void CycleScrollView::scrollViewDidScroll(ui::ScrollView& surface) {
  // One page has nowhere to turn; an empty banner would ask its data source for pages that do
  // not exist.
  if (totalPages <= 1) return;
  const int x = static_cast<int>(surface.contentOffset().x);
  // Reached the right slot: a 320-wide banner at offset 640 or more steps forward, and loadData
  // puts the offset back at 320.
  if (x >= 2 * bounds().width) {
    currentPage = validPageValue(currentPage + 1);
    loadData();
  } else if (x < 1) {
    currentPage = validPageValue(currentPage - 1);
    loadData();
  }
}

void CycleScrollView::scrollViewDidEndDecelerating(ui::ScrollView& surface) {
  // After a hand swipe settles, the surface eases back to the middle slot.
  surface.setContentOffset({surface.frame().width, 0}, true);
}

}  // namespace velmorta
