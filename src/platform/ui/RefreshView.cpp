/*
 * Shared state machine of the refresh strips. install builds the state label, adds the strip to
 * its scroll view hidden, and registers it as a scroll observer. On each scroll the strip moves to
 * frameOn and shows only while pulledDistance is positive. While dragging, it switches between
 * Idle and Pulling at the strip's height. Letting go at or past that height calls beginRefreshing,
 * which runs the action once until endRefreshing returns it to Idle.
 */
#include "platform/ui/RefreshView.h"

namespace ui {

std::string toString(RefreshState state) {
  switch (state) {
    case RefreshState::Idle:
      return "idle";
    case RefreshState::Pulling:
      return "pulling";
    case RefreshState::Refreshing:
      return "refreshing";
  }
  // Fallback for a value outside the enum.
  return "idle";
}

RefreshView::RefreshView(std::function<void()> action, double height, StateTexts texts)
    : action_(std::move(action)), height_(height), texts_(texts) {}

void RefreshView::install(ScrollView& scrollView) {
  label_ = std::make_shared<Label>();
  label_->setTextAlignment(TextAlignment::Center);
  label_->setFont(Font::systemFont(14));
  label_->setTextColor(Color::gray());
  label_->setText(texts_[static_cast<std::size_t>(RefreshState::Idle)]);
  addSubview(label_);
  follow(scrollView);
  // Shown only while the pull brings it into view.
  setHidden(true);
  // shared_from_this requires the strip to be shared-owned, as attachNew makes it.
  scrollView.addSubview(std::static_pointer_cast<View>(shared_from_this()));
  // The content must follow a pull even when it does not fill the scroll view.
  scrollView.setAlwaysBounceVertical(true);
  scrollView.addScrollObserver(weakAs<ScrollViewDelegate>());
}

void RefreshView::beginRefreshing() {
  if (state_ == RefreshState::Refreshing) return;
  // Keeps the strip alive if the action removes it from its scroll view.
  auto keep = shared_from_this();
  setState(RefreshState::Refreshing);
  auto action = action_;  // the action may replace the strip
  if (action) action();
}

void RefreshView::endRefreshing() {
  if (state_ == RefreshState::Refreshing) setState(RefreshState::Idle);
}

void RefreshView::setState(RefreshState state) {
  state_ = state;
  // The texts are indexed by the state's underlying value, so they must follow RefreshState order.
  if (label_) label_->setText(texts_[static_cast<std::size_t>(state)]);
}

void RefreshView::follow(const ScrollView& scrollView) {
  const Rect wanted = frameOn(scrollView);
  // Leaves an unchanged frame alone, so a scroll that does not move the strip's place sets
  // nothing.
  if (frame() == wanted) return;
  setFrame(wanted);
  if (label_) label_->setFrame({0, 0, wanted.width, wanted.height});
}

void RefreshView::scrollViewDidScroll(ScrollView& scrollView) {
  // Ignores scroll views the strip no longer belongs to, such as after it was replaced.
  if (superview().get() != &scrollView) return;
  follow(scrollView);
  setHidden(pulledDistance(scrollView) <= 0);
  // While refreshing, or once the finger is up and the content bounces back, the state stays as it
  // is.
  if (state_ == RefreshState::Refreshing || !scrollView.isDragging()) return;
  setState(pulledDistance(scrollView) >= height_ ? RefreshState::Pulling : RefreshState::Idle);
}

void RefreshView::scrollViewDidEndDragging(ScrollView& scrollView, bool /*willDecelerate*/) {
  if (superview().get() != &scrollView || state_ == RefreshState::Refreshing) return;
  // A pull of exactly the strip's height already counts.
  if (pulledDistance(scrollView) >= height_) {
    beginRefreshing();
  } else {
    setState(RefreshState::Idle);
  }
}

std::string RefreshView::describeProperties() const {
  return " state=" + toString(state_) + View::describeProperties();
}

}  // namespace ui
