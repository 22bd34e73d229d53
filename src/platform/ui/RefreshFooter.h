#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RefreshView.h"
#include "platform/ui/ScrollView.h"

namespace ui {

// Load-more: a strip below the content of a scroll view, shown while a pull brings it into view.
// Pulling the content up past its end by more than the strip's height and letting go starts
// loading: the action runs once, and the footer stays refreshing (a further pull does not fire it
// again) until endRefreshing.
class RefreshFooter : public RefreshView {
 public:
  static constexpr double kHeight = 44;

  // Puts a new footer on `scrollView` (replacing one it had) and returns it; the scroll view owns
  // it.
  static std::shared_ptr<RefreshFooter> attach(const std::shared_ptr<ScrollView>& scrollView,
                                               std::function<void()> action);
  // The footer attached to a scroll view, if any.
  static std::shared_ptr<RefreshFooter> of(const ScrollView& scrollView);

  explicit RefreshFooter(std::function<void()> action);
  std::string kind() const override { return "RefreshFooter"; }

 protected:
  // RefreshView
  // Right below the content, or below the visible area when the content is shorter.
  Rect frameOn(const ScrollView& scrollView) const override;
  // How far the content is pulled up past its resting end.
  double pulledDistance(const ScrollView& scrollView) const override;
};

}  // namespace ui
