#include "platform/ui/RefreshHeader.h"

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
  return "idle";
}

namespace {

std::string headerText(RefreshState state) {
  switch (state) {
    case RefreshState::Idle:
      return "下拉刷新";
    case RefreshState::Pulling:
      return "松开刷新";
    case RefreshState::Refreshing:
      return "刷新中…";
  }
  return {};
}

}  // namespace

RefreshHeader::RefreshHeader(std::function<void()> action) : action_(std::move(action)) {}

std::shared_ptr<RefreshHeader> RefreshHeader::attach(const std::shared_ptr<ScrollView>& scrollView,
                                                     std::function<void()> action) {
  if (!scrollView) return nullptr;
  if (auto old = of(*scrollView)) old->removeFromSuperview();
  auto header = std::make_shared<RefreshHeader>(std::move(action));
  const double width = scrollView->bounds().width;
  header->setFrame({0, -kHeight, width, kHeight});
  header->label_ = std::make_shared<Label>(Rect{0, 0, width, kHeight});
  header->label_->setTextAlignment(TextAlignment::Center);
  header->label_->setFont(Font::systemFont(14));
  header->label_->setTextColor(Color::gray());
  header->label_->setText(headerText(RefreshState::Idle));
  header->addSubview(header->label_);
  // Shown only while the pull brings it into view.
  header->setHidden(true);
  scrollView->addSubview(header);
  // The content must follow a pull even when it does not fill the scroll view.
  scrollView->setAlwaysBounceVertical(true);
  scrollView->addScrollObserver(header->weakAs<ScrollViewDelegate>());
  return header;
}

std::shared_ptr<RefreshHeader> RefreshHeader::of(const ScrollView& scrollView) {
  for (const auto& view : scrollView.subviews()) {
    if (auto header = std::dynamic_pointer_cast<RefreshHeader>(view)) return header;
  }
  return nullptr;
}

void RefreshHeader::beginRefreshing() {
  if (state_ == RefreshState::Refreshing) return;
  auto keep = shared_from_this();
  setState(RefreshState::Refreshing);
  auto action = action_;  // the action may replace the header
  if (action) action();
}

void RefreshHeader::endRefreshing() {
  if (state_ == RefreshState::Refreshing) setState(RefreshState::Idle);
}

void RefreshHeader::setState(RefreshState state) {
  state_ = state;
  if (label_) label_->setText(headerText(state));
}

double RefreshHeader::pulledDistance(const ScrollView& scrollView) {
  return scrollView.minimumContentOffset().y - scrollView.contentOffset().y;
}

void RefreshHeader::scrollViewDidScroll(ScrollView& scrollView) {
  if (superview().get() != &scrollView) return;
  const double width = scrollView.bounds().width;
  if (frame().width != width) {
    setFrame({0, -kHeight, width, kHeight});
    label_->setFrame({0, 0, width, kHeight});
  }
  setHidden(pulledDistance(scrollView) <= 0);
  if (state_ == RefreshState::Refreshing || !scrollView.isDragging()) return;
  setState(pulledDistance(scrollView) >= kHeight ? RefreshState::Pulling : RefreshState::Idle);
}

void RefreshHeader::scrollViewDidEndDragging(ScrollView& scrollView, bool /*willDecelerate*/) {
  if (superview().get() != &scrollView || state_ == RefreshState::Refreshing) return;
  if (pulledDistance(scrollView) >= kHeight) {
    beginRefreshing();
  } else {
    setState(RefreshState::Idle);
  }
}

std::string RefreshHeader::describeProperties() const {
  return " state=" + toString(state_) + View::describeProperties();
}

}  // namespace ui
