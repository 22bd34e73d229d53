/*
 * Pull-to-refresh strip: it feeds the header's three label texts to RefreshView, sits kHeight
 * above the content origin, and measures the pull from the smallest content offset.
 */
#include "platform/ui/RefreshHeader.h"

namespace ui {

RefreshHeader::RefreshHeader(std::function<void()> action)
    : RefreshView(std::move(action), kHeight, {"下拉刷新", "松开刷新", "刷新中…"}) {}

std::shared_ptr<RefreshHeader> RefreshHeader::attach(const std::shared_ptr<ScrollView>& scrollView,
                                                     std::function<void()> action) {
  return attachNew<RefreshHeader>(scrollView, std::move(action));
}

std::shared_ptr<RefreshHeader> RefreshHeader::of(const ScrollView& scrollView) {
  return find<RefreshHeader>(scrollView);
}

Rect RefreshHeader::frameOn(const ScrollView& scrollView) const {
  // Fixed at y = -54 whatever the top inset.
  return {0, -kHeight, scrollView.bounds().width, kHeight};
}

double RefreshHeader::pulledDistance(const ScrollView& scrollView) const {
  // With a minimum offset of 0 and an offset of -60, the pull is 60; 60 ≥ 54 arms a refresh.
  return scrollView.minimumContentOffset().y - scrollView.contentOffset().y;
}

}  // namespace ui
