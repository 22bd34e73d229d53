#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {

enum class RefreshState { Idle, Pulling, Refreshing };

std::string toString(RefreshState state);

// Pull-to-refresh: a strip above the content of a scroll view, shown while a pull brings it into
// view. Pulling the content down by more than the strip's height and letting go starts
// refreshing: the action runs once, and the header stays refreshing (and does not fire again)
// until endRefreshing.
class RefreshHeader : public View, public ScrollViewDelegate {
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

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
  // Refreshing starts (the action runs) unless it is already under way.
  void beginRefreshing();
  void endRefreshing();
  const std::shared_ptr<Label>& stateLabel() const { return label_; }

  // ScrollViewDelegate (the header follows its scroll view)
  void scrollViewDidScroll(ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) override;

  // View
  std::string describeProperties() const override;

 private:
  // How far the content is pulled down past its resting top.
  static double pulledDistance(const ScrollView& scrollView);
  void setState(RefreshState state);

  std::function<void()> action_;
  std::shared_ptr<Label> label_;
  RefreshState state_ = RefreshState::Idle;
};

}  // namespace ui
