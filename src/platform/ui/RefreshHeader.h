#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/RefreshView.h"
#include "platform/ui/ScrollView.h"

namespace ui {

// Pull-to-refresh: a strip above the content of a scroll view, shown while a pull brings it into
// view. Pulling the content down by more than the strip's height and letting go starts
// refreshing: the action runs once, and the header stays refreshing (and does not fire again)
// until endRefreshing.
class RefreshHeader : public RefreshView {
 public:
  static constexpr double kHeight = 54;

  // Puts a new header on `scrollView` (replacing one it had) and returns it; the scroll view owns
  // it. The action runs on the main thread, from the release of the finger or beginRefreshing.
  static std::shared_ptr<RefreshHeader> attach(const std::shared_ptr<ScrollView>& scrollView,
                                               std::function<void()> action);
  // The header attached to a scroll view, if any.
  static std::shared_ptr<RefreshHeader> of(const ScrollView& scrollView);

  explicit RefreshHeader(std::function<void()> action);
  std::string kind() const override { return "RefreshHeader"; }

 protected:
  // RefreshView
  Rect frameOn(const ScrollView& scrollView) const override;
  // How far the content is pulled down past its resting top.
  double pulledDistance(const ScrollView& scrollView) const override;
};

}  // namespace ui
