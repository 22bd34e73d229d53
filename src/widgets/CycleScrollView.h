#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace velmorta {

class CycleScrollView;

// What a banner shows: its number of pages and a fresh view for a page.
class CycleScrollViewDatasource {
 public:
  virtual ~CycleScrollViewDatasource() = default;
  virtual int numberOfPages() = 0;
  // A new view of `size` at (0, 0) showing page `index` (0 ... numberOfPages - 1).
  virtual std::shared_ptr<ui::View> pageAtIndex(int index, ui::Size size) = 0;
};

// Told of a tap on a banner's page.
class CycleScrollViewDelegate {
 public:
  virtual ~CycleScrollViewDelegate() = default;
  virtual void scrollViewDidClickPageAtIndex(CycleScrollView& scrollView, ui::View& page,
                                             int index) = 0;
};

// A banner that pages endlessly both ways over its data source's pages, advances by itself at an
// interval, shows page dots along its bottom edge and reports taps. Whatever the number of pages,
// only the previous, current and next page views exist; each page change asks for three fresh
// ones. The owner sets the delegate, then the data source (which fills the banner), then the
// interval.
class CycleScrollView : public ui::View, public ui::ScrollViewDelegate {
 public:
  // Makes the banner with its paging surface and dots, no pages and no automatic advance.
  static std::shared_ptr<CycleScrollView> create(const ui::Rect& frame);
  explicit CycleScrollView(const ui::Rect& frame);  // use create()
  ~CycleScrollView() override;

  // Both held weakly. Setting the data source reloads the pages.
  void setDataource(std::weak_ptr<CycleScrollViewDatasource> datasource);
  void setDelegate(std::weak_ptr<CycleScrollViewDelegate> delegate);

  // Seconds between automatic advances; a positive value (re)starts the advance on the main run
  // loop, 0 or less stops it.
  void setAnimationDuration(double seconds);
  double animationDuration() const { return animationDuration_; }
  // The running advance, null when there is none; the owner may fire it (one advance now) or
  // invalidate it.
  const std::shared_ptr<foundation::Timer>& animationTimer() const { return animationTimer_; }

  // Asks the data source again and rebuilds the pages.
  void reloadData();

  // ui::ScrollViewDelegate (of its own paging surface)
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  friend class CycleScrollViewTestAccess;

  void initScrollView();
  void loadData();
  // Fills curViews with the pages before, at and after `page`.
  void getDisplayImagesWithCurpage(int page);
  int validPageValue(int value) const;
  void animationTimerDidFired();
  void handleTap(const std::shared_ptr<ui::GestureRecognizer>& recognizer);
  void clearPages();

  std::shared_ptr<ui::ScrollView> scrollView;
  // The dots along the bottom edge.
  std::shared_ptr<ui::PageControl> pageControl;
  double animationDuration_ = 0;
  std::shared_ptr<foundation::Timer> animationTimer_;
  std::weak_ptr<CycleScrollViewDatasource> datasource;
  std::weak_ptr<CycleScrollViewDelegate> delegate;
  // The page in the middle slot, 0-based.
  int currentPage = 0;
  int totalPages = 0;
  // Previous, current and next page views, as shown left to right.
  std::vector<std::shared_ptr<ui::View>> curViews;
};

}  // namespace velmorta
