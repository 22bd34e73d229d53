/*
 * Keeps a scroll view's offset model, where the content offset is the bounds origin, and drives
 * its finger input. Every offset change goes through applyOffset, which moves the bounds, asks for
 * layout, lets subclasses react, and tells the observers and then the delegate. Animated scrolls
 * and drag releases set the model to the end offset at once, hand the visible motion to glide, and
 * post a delayed completion. settleGeneration_ goes up with each animated scroll, drag start and
 * settling release, so a completion posted earlier finds a newer number and does nothing. A drag
 * needs beginDragging, then any number of dragBy calls, then endDragging.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Presentation.h"

namespace ui {

ScrollView::ScrollView() {
  // Clipping limits drawing to the bounds, so moving the bounds origin shows a different part of
  // the content.
  setClipsToBounds(true);
}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
}

void ScrollView::setContentSize(Size size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  setNeedsLayout();
}

void ScrollView::setContentOffset(Point offset) {
  applyOffset(offset);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  // An unanimated or no-op call leaves the generation alone, so a completion posted by an earlier
  // animated call still fires.
  if (!animated || offset == contentOffset()) {
    applyOffset(offset);
    return;
  }
  unsigned generation = ++settleGeneration_;
  const Point from = contentOffset();
  applyOffset(offset);
  glide(from, offset, kScrollAnimationDuration, AnimationOptionCurveEaseInOut);
  // Held weakly so a pending completion does not keep the view alive.
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  foundation::RunLoop::main().postAfter(kScrollAnimationDuration, [weak, generation] {
    auto self = weak.lock();
    if (!self || self->settleGeneration_ != generation) return;
    // Only the delegate hears the end of the animation, not the observers.
    if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
  });
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
  if (insets == contentInset_) return;
  contentInset_ = insets;
  setNeedsLayout();
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  Point offset = contentOffset();
  Size size = bounds().size();
  if (rect.x < offset.x) offset.x = rect.x;
  // Ignores the insets. Example: offset.y 0, height 100, rect y 150 h 30 gives maxY 180 > 100, so
  // offset.y becomes 80.
  if (rect.maxX() > offset.x + size.width) offset.x = rect.maxX() - size.width;
  if (rect.y < offset.y) offset.y = rect.y;
  if (rect.maxY() > offset.y + size.height) offset.y = rect.maxY() - size.height;
  setContentOffset(clamped(offset), animated);
}

void ScrollView::scrollRectToVisible(const Rect& rect, ScrollViewScrollPosition position,
                                     bool animated) {
  const EdgeInsets inset = contentInset();
  const Point offset = contentOffset();
  // Example: bounds height 500 and insets top 64, bottom 0 give room 436; at offset.y -64,
  // shownTop is 0.
  const double room = bounds().height - inset.top - inset.bottom;
  const double shownTop = offset.y + inset.top;
  double y = offset.y;
  switch (position) {
    case ScrollViewScrollPosition::None:
      // With None, a rect above the shown area or taller than it is aligned to the top, one below
      // it to the bottom, and one already inside keeps y. Example with the numbers above: rect y
      // 600 h 44 gives maxY 644 > 436, so y = 644 - 436 - 64 = 144.
      if (rect.y < shownTop || rect.height > room) {
        y = rect.y - inset.top;
      } else if (rect.maxY() > shownTop + room) {
        y = rect.maxY() - room - inset.top;
      }
      break;
    case ScrollViewScrollPosition::Top:
      y = rect.y - inset.top;
      break;
    case ScrollViewScrollPosition::Middle:
      y = rect.midY() - room / 2 - inset.top;
      break;
    case ScrollViewScrollPosition::Bottom:
      y = rect.maxY() - room - inset.top;
      break;
  }
  // Only y is clamped and changed; x keeps its current value.
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({offset.x, y}, animated);
}

void ScrollView::setContentSizeKeepingOffsetInRange(Size size) {
  setContentSize(size);
  // While a finger holds the content the offset is left alone; endDragging clamps it on release.
  if (isDragging()) return;
  const Point offset = contentOffset();
  const double maxY = maximumContentOffset().y;
  // Only the vertical far edge is checked. The unanimated setter still reports didScroll.
  if (offset.y > maxY) setContentOffset({offset.x, maxY});
}

Point ScrollView::minimumContentOffset() const {
  return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
  Point min = minimumContentOffset();
  Size size = bounds().size();
  // Example: content height 1000, bottom inset 0, bounds height 500 gives max y 500; content
  // height 300 would give -200, so the minimum is used and short content cannot scroll.
  return {std::max(min.x, contentSize_.width + contentInset_.right - size.width),
          std::max(min.y, contentSize_.height + contentInset_.bottom - size.height)};
}

Point ScrollView::clamped(Point offset) const {
  Point min = minimumContentOffset();
  Point max = maximumContentOffset();
  return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

std::vector<std::shared_ptr<ScrollViewDelegate>> ScrollView::listeners() {
  std::vector<std::shared_ptr<ScrollViewDelegate>> out;
  // Expired observers are pruned each time the list is built.
  std::erase_if(observers_, [](const auto& o) { return o.expired(); });
  // Locked pointers keep each listener alive for the whole loop, even if its owner lets go during
  // a callback.
  for (const auto& observer : observers_) out.push_back(observer.lock());
  if (auto d = delegate()) out.push_back(std::move(d));
  return out;
}

void ScrollView::applyOffset(Point offset) {
  // Equal offsets return early, so a no-op sends no didScroll.
  if (offset == contentOffset()) return;
  // Keeps this view alive while the callbacks below run, in case one of them drops its last owner.
  auto self = std::static_pointer_cast<ScrollView>(shared_from_this());
  setBounds({offset, bounds().size()});
  setNeedsLayout();
  contentOffsetDidChange();
  for (const auto& d : listeners()) d->scrollViewDidScroll(*this);
}

void ScrollView::glide(Point from, Point to, double duration, unsigned curve) {
  // Only where what the picture passes on its way is all there: pages side by side, or the edge
  // of the content sprung back to. A list whose rows are made for the end offset alone jumps.
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  const bool pastEdge = from.x < min.x || from.y < min.y || from.x > max.x || from.y > max.y;
  // An unpaged scroll that starts in range shows no motion: the picture jumps to the end offset.
  if (!pagingEnabled_ && !pastEdge) return;
  if (!window()) return;
  // Before and after differ only in the bounds origin.
  AnimatableValues before = AnimatableValues::of(*this);
  AnimatableValues after = before;
  before.boundsOrigin = from;
  after.boundsOrigin = to;
  Presentation::animate(std::static_pointer_cast<View>(shared_from_this()), before, after,
                        foundation::RunLoop::main().now(), duration,
                        AnimationCurve::fromOptions(curve));
}

bool ScrollView::beginDragging() {
  if (!scrollEnabled_ || dragging_) return false;
  auto self = shared_from_this();
  // Cancels any pending completion, and the finger stops an ongoing deceleration.
  ++settleGeneration_;
  dragging_ = true;
  decelerating_ = false;
  dragStartOffset_ = contentOffset();
  for (const auto& d : listeners()) d->scrollViewWillBeginDragging(*this);
  return true;
}

bool ScrollView::dragBy(Point translation) {
  if (!dragging_) return false;
  auto self = shared_from_this();
  Size size = bounds().size();
  // An axis follows the finger only if the content plus its insets exceeds the bounds, or bouncing
  // is forced. Example: content width 320, insets 0, bounds width 320, so x stays.
  bool canX = alwaysBounceHorizontal_ ||
              contentSize_.width + contentInset_.left + contentInset_.right > size.width;
  bool canY = alwaysBounceVertical_ ||
              contentSize_.height + contentInset_.top + contentInset_.bottom > size.height;
  Point offset = contentOffset();
  if (canX) offset.x -= translation.x;
  if (canY) offset.y -= translation.y;
  // Without bouncing, every step stays in range; with it, the offset may pass the edges and is
  // pulled back on release.
  if (!bounces_) offset = clamped(offset);
  applyOffset(offset);
  return true;
}

Point ScrollView::restingOffset(Point offset, Point velocity) const {
  // `velocity` is the finger's; the content offset moves the other way.
  Point v{-velocity.x, -velocity.y};
  Point target = offset;
  if (pagingEnabled_) {
    Size page = bounds().size();
    // Example: page width 320 and offset 400 give index 1.25. A positive speed gives page 2 (640),
    // a negative one page 1 (320), and zero rounds to 320. A zero page size keeps the offset.
    auto settle = [](double at, double speed, double pageSize) {
      if (pageSize <= 0) return at;
      double index = at / pageSize;
      if (speed > 0) return (std::floor(index) + 1) * pageSize;
      if (speed < 0) return std::ceil(index - 1) * pageSize;
      return std::round(index) * pageSize;
    };
    target = {settle(offset.x, v.x, page.width), settle(offset.y, v.y, page.height)};
  } else {
    // Without paging, the offset travels half the velocity. Example: finger velocity y -1000 moves
    // the offset 500 down.
    target = {offset.x + v.x * 0.5, offset.y + v.y * 0.5};
  }
  // This clamp is what springs an overscrolled offset back.
  return clamped(target);
}

bool ScrollView::endDragging(Point velocity) {
  if (!dragging_) return false;
  auto self = std::static_pointer_cast<ScrollView>(shared_from_this());
  // Cleared before the callbacks, so listeners already see isDragging false.
  dragging_ = false;
  Point target = restingOffset(contentOffset(), velocity);
  // Any difference counts as decelerating, including a paging snap and a spring back from past the
  // edge.
  bool willDecelerate = target != contentOffset();
  for (const auto& d : listeners()) d->scrollViewDidEndDragging(*this, willDecelerate);
  if (!willDecelerate) return true;
  unsigned generation = ++settleGeneration_;
  decelerating_ = true;
  const Point released = contentOffset();
  // The model takes the target at once; glide only shows the way there.
  applyOffset(target);
  glide(released, target, kDecelerationDuration, AnimationOptionCurveEaseOut);
  std::weak_ptr<ScrollView> weak = self;
  foundation::RunLoop::main().postAfter(kDecelerationDuration, [weak, generation] {
    auto view = weak.lock();
    if (!view || view->settleGeneration_ != generation) return;
    // Only the delegate is told, after decelerating_ is cleared.
    view->decelerating_ = false;
    if (auto d = view->delegate()) d->scrollViewDidEndDecelerating(*view);
  });
  return true;
}

bool ScrollView::drag(Point translation, Point velocity, int steps) {
  if (!beginDragging()) return false;
  // At least one step, so the division never uses zero. Example: translation y -300 in 3 steps
  // gives three moves of -100.
  steps = std::max(1, steps);
  for (int i = 0; i < steps; ++i) {
    dragBy({translation.x / steps, translation.y / steps});
  }
  return endDragging(velocity);
}

std::string ScrollView::describeProperties() const {
  std::string out = " content=" + toString(contentSize_) + " offset=" + toString(contentOffset());
  // The inset is listed only when it is not all zero; the View's properties follow.
  if (!(contentInset_ == EdgeInsets{})) out += " inset=" + toString(contentInset_);
  if (pagingEnabled_) out += " paging";
  if (!bounces_) out += " no-bounce";
  if (!scrollEnabled_) out += " no-scroll";
  return out + View::describeProperties();
}

}  // namespace ui
