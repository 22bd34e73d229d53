#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"

namespace ui {

class GestureRecognizer;
class ViewController;
class Window;

// Which margins and sizes follow the superview (recorded; layout does not apply it).
enum AutoresizingMask : unsigned {
  AutoresizingNone = 0,
  AutoresizingFlexibleLeftMargin = 1 << 0,
  AutoresizingFlexibleWidth = 1 << 1,
  AutoresizingFlexibleRightMargin = 1 << 2,
  AutoresizingFlexibleTopMargin = 1 << 3,
  AutoresizingFlexibleHeight = 1 << 4,
  AutoresizingFlexibleBottomMargin = 1 << 5,
};

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
};

// Bits for View::animateWithDuration.
enum AnimationOptions : unsigned {
  AnimationOptionNone = 0,
  AnimationOptionAllowUserInteraction = 1 << 1,
  AnimationOptionBeginFromCurrentState = 1 << 2,
  AnimationOptionCurveEaseInOut = 0,
  AnimationOptionCurveEaseIn = 1 << 16,
  AnimationOptionCurveEaseOut = 2 << 16,
  AnimationOptionCurveLinear = 3 << 16,
};

// A rectangle on the screen that records everything set on it. Views live in std::shared_ptr:
// a superview owns its subviews, the superview link is weak.
class View : public Responder {
 public:
  View() = default;
  explicit View(const Rect& frame);
  ~View() override;

  // The kind shown by the dump ("View", "Label", ...).
  virtual std::string kind() const { return "View"; }

  // Geometry. The frame is in the superview's coordinates; the bounds' origin is the offset of
  // the content (a scroll view's content offset).
  Rect frame() const { return frame_; }
  virtual void setFrame(const Rect& frame);
  Rect bounds() const { return {boundsOrigin_, frame_.size()}; }
  void setBounds(const Rect& bounds);
  Point center() const { return frame_.center(); }
  void setCenter(Point center);
  const AffineTransform& transform() const { return transform_; }
  void setTransform(const AffineTransform& transform);
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) { contentMode_ = mode; }

  // Look.
  const Color& backgroundColor() const { return backgroundColor_; }  // clear when never set
  virtual void setBackgroundColor(const Color& color);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool clipsToBounds() const { return layer_.masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }
  const Color& tintColor() const { return tintColor_; }
  void setTintColor(const Color& color) { tintColor_ = color; }

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }

  // Hierarchy.
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  void addSubview(const std::shared_ptr<View>& view);  // moves it from a previous superview
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  // This view or the first in its subtree (depth first, in subview order) with the tag.
  std::shared_ptr<View> viewWithTag(int tag);
  bool isDescendantOfView(const View* view) const;  // true for the view itself
  // The window this view is in, if any.
  std::shared_ptr<Window> window() const;
  // The view that draws this one as a part of its own, outside its subviews (a button's image
  // view and title label), if any.
  std::shared_ptr<View> partOwner() const { return partOwner_.lock(); }
  // The window this view is drawn in: its own, or, for a part, its owner's.
  std::shared_ptr<Window> drawingWindow() const;
  // The controller whose root view this is (weak), if any.
  std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }

  // Hidden, or transparent (alpha below 0.01), or in a hidden or transparent superview.
  bool isVisibleInTree() const;
  // The hidden flag as input and the dump see it (a tab bar also hides itself for pushed screens).
  virtual bool isEffectivelyHidden() const { return hidden_; }

  // Coordinates.
  Point convertPointToView(Point point, const View* view) const;  // null: window coordinates
  Point convertPointFromView(Point point, const View* view) const;
  Rect convertRectToView(const Rect& rect, const View* view) const;
  Rect convertRectFromView(const Rect& rect, const View* view) const;

  // Hit-testing, in this view's coordinates: the deepest visible, interactive view under the
  // point, front to back. Hidden, transparent and non-interactive views (and their subtrees) are
  // skipped.
  virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
  virtual bool pointInside(Point point, const Event* event) const;

  // Layout: layoutSubviews runs on the first layout pass after the view is in a window and
  // whenever its size has changed or setNeedsLayout was called; the window runs the passes on the
  // run loop (and the test driver before every input).
  virtual void layoutSubviews() {}
  void setNeedsLayout();
  void layoutIfNeeded();  // this view and its subtree, now
  bool needsLayout() const { return needsLayout_; }
  virtual Size sizeThatFits(Size /*size*/) const { return frame_.size(); }
  void sizeToFit();

  // Drawing into a recording context. drawing() runs drawRect on a fresh context.
  virtual void drawRect(GraphicsContext& /*context*/, const Rect& /*rect*/) {}
  void setNeedsDisplay();
  GraphicsContext drawing();

  // Ends editing of the first responder in this subtree (it resigns). Returns whether it did.
  bool endEditing(bool force);

  // Gesture recognisers; the view owns them.
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
    return gestureRecognizers_;
  }

  // The subtree as indented text, one view per line (see ViewDump).
  std::string dump() const;
  // What the dump prints after the kind and frame: the properties that matter for this kind,
  // each as " key=value" (subclasses add theirs after the base's).
  virtual std::string describeProperties() const;
  // The quoted text of the dump line ("Label \"登录\" ..."); empty: none.
  virtual std::string describeText() const { return {}; }

  // Animations (the phone's class methods): the animation block's changes take effect at once;
  // the completion runs on the run loop after delay + duration with finished = true, or with false
  // as soon as a later animation changes one of the same properties of the same view.
  static void animateWithDuration(double duration, std::function<void()> animations,
                                  std::function<void(bool finished)> completion = {});
  static void animateWithDuration(double duration, double delay, unsigned options,
                                  std::function<void()> animations,
                                  std::function<void(bool finished)> completion = {});
  static void animateWithDuration(double duration, double delay, double dampingRatio,
                                  double initialSpringVelocity, unsigned options,
                                  std::function<void()> animations,
                                  std::function<void(bool finished)> completion = {});

  // Responder.
  std::shared_ptr<Responder> nextResponder() const override;

  // Hooks around moves in the tree.
  virtual void willMoveToSuperview(const std::shared_ptr<View>& /*newSuperview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(const std::shared_ptr<View>& /*subview*/) {}
  virtual void willRemoveSubview(const std::shared_ptr<View>& /*subview*/) {}

 protected:
  // Properties that animations track, so a later animation cuts an earlier one short.
  enum class AnimatedProperty { Geometry, Alpha, BackgroundColor, Transform, Other };
  void noteAnimatedChange(AnimatedProperty property);
  std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(shared_from_this()); }
  // `part` is drawn as a part of this view (see partOwner). Linked weakly: a part may be held
  // longer than its owner.
  void adoptPart(View& part);

 private:
  friend class ViewController;
  friend class Window;
  void attach(const std::shared_ptr<View>& view, std::size_t index);
  void detachChild(const View* child);
  void propagateWindow(bool inWindow);
  void runLayoutPass();

  Rect frame_;
  Point boundsOrigin_;
  AffineTransform transform_;
  unsigned autoresizingMask_ = AutoresizingNone;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  Color backgroundColor_;
  Color tintColor_;
  bool hidden_ = false;
  double alpha_ = 1;
  bool opaque_ = true;
  Layer layer_;
  int tag_ = 0;
  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool needsLayout_ = true;
  unsigned displayGeneration_ = 0;
  std::weak_ptr<View> superview_;
  std::weak_ptr<View> partOwner_;
  bool inWindow_ = false;
  std::weak_ptr<ViewController> controller_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
};

using ViewPtr = std::shared_ptr<View>;

}  // namespace ui
