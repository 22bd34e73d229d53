/*
 * Load-more strip: it feeds the footer's three label texts to RefreshView and places itself at the
 * scroll view's bottom edge. It measures the pull from the largest content offset.
 */
#include "platform/ui/RefreshFooter.h"

namespace ui {

RefreshFooter::RefreshFooter(std::function<void()> action)
    : RefreshView(std::move(action), kHeight, {"上拉加载更多", "松开加载", "加载中…"}) {}

std::shared_ptr<RefreshFooter> RefreshFooter::attach(const std::shared_ptr<ScrollView>& scrollView,
                                                     std::function<void()> action) {
  return attachNew<RefreshFooter>(scrollView, std::move(action));
}

std::shared_ptr<RefreshFooter> RefreshFooter::of(const ScrollView& scrollView) {
  return find<RefreshFooter>(scrollView);
}

Rect RefreshFooter::frameOn(const ScrollView& scrollView) const {
  // The top of the visible area when fully scrolled to the end, plus its height, minus the bottom
  // inset.
  const double top = scrollView.maximumContentOffset().y + scrollView.bounds().height -
                     scrollView.contentInset().bottom;
  return {0, top, scrollView.bounds().width, kHeight};
}

double RefreshFooter::pulledDistance(const ScrollView& scrollView) const {
  // Positive only once the content is scrolled past its maximum offset.
  return scrollView.contentOffset().y - scrollView.maximumContentOffset().y;
}

}  // namespace ui
