#include "platform/ui/RefreshFooter.h"

namespace ui {
namespace {

std::string footerText(RefreshState state) {
  switch (state) {
    case RefreshState::Idle:
      return "上拉加载更多";
    case RefreshState::Pulling:
      return "松开加载";
    case RefreshState::Refreshing:
      return "加载中…";
  }
  return {};
}

}  // namespace

RefreshFooter::RefreshFooter(std::function<void()> action) : action_(std::move(action)) {}

std::shared_ptr<RefreshFooter> RefreshFooter::attach(const std::shared_ptr<ScrollView>& scrollView,
                                                     std::function<void()> action) {
  if (!scrollView) return nullptr;
  if (auto old = of(*scrollView)) old->removeFromSuperview();
  auto footer = std::make_shared<RefreshFooter>(std::move(action));
  footer->label_ = std::make_shared<Label>();
  footer->label_->setTextAlignment(TextAlignment::Center);
  footer->label_->setFont(Font::systemFont(14));
  footer->label_->setTextColor(Color::gray());
  footer->label_->setText(footerText(RefreshState::Idle));
  footer->addSubview(footer->label_);
  footer->follow(*scrollView);
  // Shown only while the pull brings it into view.
  footer->setHidden(true);
  scrollView->addSubview(footer);
  // The content must follow a pull even when it does not fill the scroll view.
  scrollView->setAlwaysBounceVertical(true);
  scrollView->addScrollObserver(footer->weakAs<ScrollViewDelegate>());
  return footer;
}

std::shared_ptr<RefreshFooter> RefreshFooter::of(const ScrollView& scrollView) {
  for (const auto& view : scrollView.subviews()) {
    if (auto footer = std::dynamic_pointer_cast<RefreshFooter>(view)) return footer;
  }
  return nullptr;
}

void RefreshFooter::beginRefreshing() {
  if (state_ == RefreshState::Refreshing) return;
  auto keep = shared_from_this();
  setState(RefreshState::Refreshing);
  auto action = action_;  // the action may replace the footer
  if (action) action();
}

void RefreshFooter::endRefreshing() {
  if (state_ == RefreshState::Refreshing) setState(RefreshState::Idle);
}

void RefreshFooter::setState(RefreshState state) {
  state_ = state;
  if (label_) label_->setText(footerText(state));
}

double RefreshFooter::pulledDistance(const ScrollView& scrollView) {
  return scrollView.contentOffset().y - scrollView.maximumContentOffset().y;
}

void RefreshFooter::follow(const ScrollView& scrollView) {
  // Right below the content, or below the visible area when the content is shorter.
  const double top = scrollView.maximumContentOffset().y + scrollView.bounds().height -
                     scrollView.contentInset().bottom;
  const Rect wanted{0, top, scrollView.bounds().width, kHeight};
  if (frame() == wanted) return;
  setFrame(wanted);
  label_->setFrame({0, 0, wanted.width, kHeight});
}

void RefreshFooter::scrollViewDidScroll(ScrollView& scrollView) {
  if (superview().get() != &scrollView) return;
  follow(scrollView);
  setHidden(pulledDistance(scrollView) <= 0);
  if (state_ == RefreshState::Refreshing || !scrollView.isDragging()) return;
  setState(pulledDistance(scrollView) >= kHeight ? RefreshState::Pulling : RefreshState::Idle);
}

void RefreshFooter::scrollViewDidEndDragging(ScrollView& scrollView, bool /*willDecelerate*/) {
  if (superview().get() != &scrollView || state_ == RefreshState::Refreshing) return;
  if (pulledDistance(scrollView) >= kHeight) {
    beginRefreshing();
  } else {
    setState(RefreshState::Idle);
  }
}

std::string RefreshFooter::describeProperties() const {
  return " state=" + toString(state_) + View::describeProperties();
}

}  // namespace ui
