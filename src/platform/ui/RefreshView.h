#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {

enum class RefreshState { Idle, Pulling, Refreshing };

std::string toString(RefreshState state);

// A strip at an edge of a scroll view's content (the pull-to-refresh header, the load-more
// footer), shown while a pull brings it into view. Pulling the content past that edge by more
// than the strip's height and letting go starts refreshing: the action runs once, and the strip
// stays refreshing (a further pull does not fire it again) until endRefreshing.
class RefreshView : public View, public ScrollViewDelegate {
 public:
  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
  // Refreshing starts (the action runs) unless it is already under way.
  void beginRefreshing();
  void endRefreshing();
  const std::shared_ptr<Label>& stateLabel() const { return label_; }

  // ScrollViewDelegate (the strip follows its scroll view)
  void scrollViewDidScroll(ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) override;

  // View
  std::string describeProperties() const override;

 protected:
  // What the label says in each state, in the order of RefreshState.
  using StateTexts = std::array<const char*, 3>;

  // The action runs on the main thread, from the release of the finger or beginRefreshing.
  RefreshView(std::function<void()> action, double height, StateTexts texts);

  // Puts a new strip of class S on `scrollView` (replacing one of that class it had) and returns
  // it; the scroll view owns it.
  template <class S>
  static std::shared_ptr<S> attachNew(const std::shared_ptr<ScrollView>& scrollView,
                                      std::function<void()> action) {
    if (!scrollView) return nullptr;
    if (auto old = find<S>(*scrollView)) old->removeFromSuperview();
    auto strip = std::make_shared<S>(std::move(action));
    strip->install(*scrollView);
    return strip;
  }
  template <class S>
  static std::shared_ptr<S> find(const ScrollView& scrollView) {
    for (const auto& view : scrollView.subviews()) {
      if (auto strip = std::dynamic_pointer_cast<S>(view)) return strip;
    }
    return nullptr;
  }

  // Where the strip belongs on its scroll view (it moves there on every scroll).
  virtual Rect frameOn(const ScrollView& scrollView) const = 0;
  // How far the content is pulled past the edge the strip sits at.
  virtual double pulledDistance(const ScrollView& scrollView) const = 0;

 private:
  void install(ScrollView& scrollView);
  void follow(const ScrollView& scrollView);
  void setState(RefreshState state);

  std::function<void()> action_;
  double height_ = 0;
  StateTexts texts_;
  std::shared_ptr<Label> label_;
  RefreshState state_ = RefreshState::Idle;
};

}  // namespace ui
