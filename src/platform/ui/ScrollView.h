#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class ScrollView;

// Where a rectangle brought into view comes to rest: None moves the least distance, the others put
// it at that edge (or the middle) of the area the insets leave.
enum class ScrollViewScrollPosition { None, Top, Middle, Bottom };

// What a scroll view tells its delegate. Every call has a default.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // After every real change of the content offset (in code or by a finger).
  virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
  // After an animated setContentOffset has run its course.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
};

// A view whose content is larger than itself; the content offset is its bounds' origin.
class ScrollView : public View {
 public:
  ScrollView();
  explicit ScrollView(const Rect& frame);
  std::string kind() const override { return "ScrollView"; }

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin(); }
  void setContentOffset(Point offset);
  // Animated: the offset takes its end value at once (didScroll), and
  // scrollViewDidEndScrollingAnimation follows after kScrollAnimationDuration on the clock.
  void setContentOffset(Point offset, bool animated);
  const EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& insets);
  const EdgeInsets& scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(const EdgeInsets& insets) { indicatorInsets_ = insets; }
  // Scrolls the least distance that shows `rect` (content coordinates).
  void scrollRectToVisible(const Rect& rect, bool animated);
  // Scrolls vertically so `rect` (content coordinates) rests at `position` within the area the
  // insets leave, kept in the scroll range. With None, a rect taller than that area comes to its
  // top; one already shown does not move.
  void scrollRectToVisible(const Rect& rect, ScrollViewScrollPosition position, bool animated);

  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }

  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // Attachments that follow the scroll besides the delegate (pull-to-refresh header, load-more
  // footer): held weakly and told of didScroll, willBeginDragging and didEndDragging just before
  // the delegate.
  void addScrollObserver(std::weak_ptr<ScrollViewDelegate> observer) {
    observers_.push_back(std::move(observer));
  }

  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  bool isTracking() const { return dragging_; }

  // The range the offset rests in: from (-inset.left, -inset.top) to the content's far edge plus
  // the inset less the bounds (never below the minimum).
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;

  // Input (the test driver and the simulator): a finger drag. The content follows the finger
  // (the offset moves by minus the translation); without bouncing the offset stays in range, with
  // it the content can be pulled past the edges. On release: paging settles on the nearest page
  // in the direction of the velocity; an offset past the edges springs back; a velocity keeps it
  // moving. Settling applies its end value at once, then scrollViewDidEndDecelerating follows
  // after kDecelerationDuration on the clock. Return false when scrolling is off or no drag is on.
  bool beginDragging();
  bool dragBy(Point translation);
  bool endDragging(Point velocity = {});
  // The three in one, the translation applied in `steps` equal moves.
  bool drag(Point translation, Point velocity = {}, int steps = 1);

  static constexpr double kScrollAnimationDuration = 0.3;
  static constexpr double kDecelerationDuration = 0.5;
  static constexpr double kTopInsetUnderNavigationBar = 64;

  // View
  std::string describeProperties() const override;

 protected:
  // Subclasses (tables, collections) lay out their content when the offset moves.
  virtual void contentOffsetDidChange() {}
  // For content measured by a subclass: content that shrank below the offset pulls the offset
  // back, unless a finger holds it.
  void setContentSizeKeepingOffsetInRange(Size size);

 private:
  void applyOffset(Point offset);
  // What the user sees of a settling or an animated scroll: the content gliding from `from` to
  // `to` (the model is there already).
  void glide(Point from, Point to, double duration, unsigned curve);
  Point clamped(Point offset) const;
  Point restingOffset(Point offset, Point velocity) const;
  // The live observers, then the delegate.
  std::vector<std::shared_ptr<ScrollViewDelegate>> listeners();

  Size contentSize_;
  EdgeInsets contentInset_;
  EdgeInsets indicatorInsets_;
  bool pagingEnabled_ = false;
  bool scrollEnabled_ = true;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool showsHorizontal_ = true;
  bool showsVertical_ = true;
  bool scrollsToTop_ = true;
  bool dragging_ = false;
  bool decelerating_ = false;
  Point dragStartOffset_;
  unsigned settleGeneration_ = 0;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::vector<std::weak_ptr<ScrollViewDelegate>> observers_;
};

}  // namespace ui
