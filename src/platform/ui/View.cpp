/*
 * Core view tree: each view owns its subviews by shared pointer and knows its superview weakly.
 * Changes to geometry, colour, alpha or the hierarchy are reported to Presentation and, while an
 * animation is recording, to Animation. Adding and removing go through attach and
 * removeFromSuperview, which call the will/did hooks in a fixed order, pass the in-window flag
 * down the subtree and request layout. Layout is lazy: setNeedsLayout marks the view and asks its
 * window to schedule a pass, and runLayoutPass runs layoutSubviews top-down with the controller's
 * hooks around it. Many methods hold a strong self or walk a copy of the subview list because
 * callbacks may remove views mid-walk.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewDump.h"
#include "platform/ui/Window.h"

namespace ui {

View::View(const Rect& frame) : frame_(frame) {}

View::~View() = default;

void View::setFrame(const Rect& frame) {
  if (frame == frame_) return;
  // Animation and Presentation are told while frame_ still holds the old value; an equal frame
  // returns early and records nothing.
  noteAnimatedChange(AnimatedProperty::Geometry);
  Presentation::noteChange(*this);
  frame_ = frame;
  setNeedsLayout();
}

void View::setBounds(const Rect& bounds) {
  // Bounds have their own origin but share their size with the frame: a new size resizes the frame
  // about its centre. Example: frame {0, 0, 100, 50} given bounds size 60x20 becomes {20, 15, 60,
  // 20}.
  if (bounds.origin() == boundsOrigin_ && bounds.size() == frame_.size()) return;
  noteAnimatedChange(AnimatedProperty::Geometry);
  Presentation::noteChange(*this);
  boundsOrigin_ = bounds.origin();
  if (bounds.size() != frame_.size()) {
    Point c = frame_.center();
    frame_ = {c.x - bounds.width / 2, c.y - bounds.height / 2, bounds.width, bounds.height};
    setNeedsLayout();
  }
}

void View::setCenter(Point center) {
  setFrame(
      {center.x - frame_.width / 2, center.y - frame_.height / 2, frame_.width, frame_.height});
}

void View::setTransform(const AffineTransform& transform) {
  if (transform == transform_) return;
  noteAnimatedChange(AnimatedProperty::Transform);
  Presentation::noteChange(*this);
  transform_ = transform;
}

void View::setBackgroundColor(const Color& color) {
  // A pattern and a plain colour that compare equal still count as different, so switching between
  // them records a change.
  if (color == backgroundColor_ && color.isPattern() == backgroundColor_.isPattern()) return;
  noteAnimatedChange(AnimatedProperty::BackgroundColor);
  Presentation::noteChange(*this);
  backgroundColor_ = color;
}

void View::setHidden(bool hidden) {
  // Hiding is not animated, and setting the same value does not mark the view as changed.
  if (hidden != hidden_) Presentation::noteChange(*this);
  hidden_ = hidden;
}

void View::setAlpha(double alpha) {
  if (alpha == alpha_) return;
  noteAnimatedChange(AnimatedProperty::Alpha);
  Presentation::noteChange(*this);
  alpha_ = alpha;
}

void View::noteAnimatedChange(AnimatedProperty property) {
  // Only while Animation is recording, and only for views owned by a shared pointer; any other
  // change happens without animation.
  if (!Animation::isRecording()) return;
  if (auto self = std::static_pointer_cast<View>(weak_from_this().lock())) {
    Animation::noteChange(self, static_cast<int>(property));
  }
}

// Hierarchy ---------------------------------------------------------------------------------

void View::addSubview(const std::shared_ptr<View>& view) {
  insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  // Refuses null, the view itself and any ancestor of this view, which would make a cycle.
  if (!view || view.get() == this || isDescendantOfView(view.get())) return;
  if (view->superview().get() == this) {
    // Already here: only the order changes.
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    std::size_t from = static_cast<std::size_t>(it - subviews_.begin());
    subviews_.erase(it);
    // Erasing shifted later views left, so a target past the old position drops by one. Example:
    // moving the first of three views to index 3 gives index 2 after the erase, and it ends last.
    if (index > from) --index;
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    Presentation::noteChange(*this);
    return;
  }
  // The extra reference keeps the view alive while its old parent drops it, since the caller's
  // pointer may be that parent's own entry.
  std::shared_ptr<View> keep = view;
  if (view->superview()) view->removeFromSuperview();
  attach(view, std::min(index, subviews_.size()));
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  // An unknown sibling puts the view at the back; insertSubviewAbove puts it at the front instead.
  insertSubview(view, it == subviews_.end() ? 0 : static_cast<std::size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  insertSubview(view, it == subviews_.end() ? subviews_.size()
                                            : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
  // Hooks run in order: willMoveToSuperview before the view is in the list, then the link,
  // didMoveToSuperview, the parent's didAddSubview, and the window flag last, so didMoveToWindow
  // sees the finished link.
  auto self = sharedView();
  view->willMoveToSuperview(self);
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = self;
  Presentation::noteChange(*this);
  view->didMoveToSuperview();
  didAddSubview(view);
  if (inWindow_) view->propagateWindow(true);
  setNeedsLayout();
}

void View::detachChild(const View* child) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [&](const auto& v) { return v.get() == child; });
  if (it != subviews_.end()) subviews_.erase(it);
}

void View::removeFromSuperview() {
  auto parent = superview();
  if (!parent) return;
  auto self = sharedView();  // alive until the move is over
  // A first responder that leaves the screen gives up the keyboard.
  if (auto focus = std::dynamic_pointer_cast<View>(Responder::currentFirstResponder())) {
    if (focus->isDescendantOfView(this)) focus->resignFirstResponder();
  }
  // Mirrors attach: willMoveToSuperview(nullptr) and willRemoveSubview run while still linked; the
  // window flag clears and didMoveToSuperview runs after the link is cut.
  willMoveToSuperview(nullptr);
  parent->willRemoveSubview(self);
  parent->detachChild(this);
  superview_.reset();
  Presentation::noteChange(*parent);
  if (inWindow_) propagateWindow(false);
  didMoveToSuperview();
  parent->setNeedsLayout();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  // Only direct subviews; the reorder path of insertSubview puts index size() last after its erase
  // adjustment.
  if (view && view->superview().get() == this) insertSubview(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  if (view && view->superview().get() == this) insertSubview(view, 0);
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Depth-first with the view itself checked first, so the first match in subview order wins.
  if (tag_ == tag) return sharedView();
  for (const auto& child : subviews_) {
    if (auto found = child->viewWithTag(tag)) return found;
  }
  return nullptr;
}

bool View::isDescendantOfView(const View* view) const {
  if (!view) return false;
  // A view counts as its own descendant.
  for (const View* v = this; v;) {
    if (v == view) return true;
    auto parent = v->superview_.lock();
    v = parent.get();
  }
  return false;
}

std::shared_ptr<Window> View::window() const {
  // A view not owned by a shared pointer has no window; otherwise the root of the chain is
  // returned if it is a Window, and null for any other root.
  std::shared_ptr<const View> v = std::static_pointer_cast<const View>(weak_from_this().lock());
  if (!v) return nullptr;
  while (auto parent = v->superview()) v = parent;
  auto root = std::const_pointer_cast<View>(v);
  return std::dynamic_pointer_cast<Window>(root);
}

void View::setNeedsDisplay() {
  // Bumping the counter marks the content as changed even when no property did.
  ++displayGeneration_;
  Presentation::noteChange(*this);
}

std::shared_ptr<Window> View::drawingWindow() const {
  // A part adopted through adoptPart that is not in a tree borrows its owner's window, following
  // owners upward.
  if (auto own = window()) return own;
  auto owner = partOwner();
  return owner ? owner->drawingWindow() : nullptr;
}

void View::adoptPart(View& part) {
  part.partOwner_ = std::static_pointer_cast<View>(weak_from_this().lock());
}

void View::propagateWindow(bool inWindow) {
  // Stops at views already in the wanted state, which also ends the walk for subtrees already
  // there; children are walked on a copy because didMoveToWindow may change the list.
  if (inWindow_ == inWindow) return;
  inWindow_ = inWindow;
  auto children = subviews_;
  for (const auto& child : children) child->propagateWindow(inWindow);
  didMoveToWindow();
  // A layout request made off-window only set the flag; arriving in a window turns it into a
  // scheduled pass.
  if (inWindow && needsLayout_) setNeedsLayout();
}

bool View::isVisibleInTree() const {
  for (const View* v = this; v;) {
    // Any hidden or nearly transparent (alpha under 0.01) view up the chain makes this one
    // invisible.
    if (v->isEffectivelyHidden() || v->alpha_ < 0.01) return false;
    auto parent = v->superview_.lock();
    v = parent.get();
  }
  return true;
}

// Coordinates -------------------------------------------------------------------------------

namespace {

// From `view`'s own coordinates to its root's.
Point toRoot(const View* view, Point p) {
  while (view) {
    // Each step moves from a view's bounds space to its superview's: subtract the bounds origin,
    // add the frame origin. Example: (5, 5) in a view at frame origin (10, 20) with bounds origin
    // (0, 0) becomes (15, 25).
    p = {p.x - view->bounds().x + view->frame().x, p.y - view->bounds().y + view->frame().y};
    auto parent = view->superview();
    view = parent.get();
  }
  return p;
}

Point fromRoot(const View* view, Point p) {
  std::vector<const View*> chain;
  // Holding each superview keeps the raw pointers in chain valid while they are used.
  std::vector<std::shared_ptr<View>> keep;
  for (const View* v = view; v;) {
    chain.push_back(v);
    auto parent = v->superview();
    keep.push_back(parent);
    v = parent.get();
  }
  // Undone root-first, the reverse of toRoot.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const View* v = *it;
    p = {p.x - v->frame().x + v->bounds().x, p.y - v->frame().y + v->bounds().y};
  }
  return p;
}

}  // namespace

Point View::convertPointToView(Point point, const View* view) const {
  Point root = toRoot(this, point);
  // A null target means the root's coordinates.
  return view ? fromRoot(view, root) : root;
}

Point View::convertPointFromView(Point point, const View* view) const {
  Point root = view ? toRoot(view, point) : point;
  return fromRoot(this, root);
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
  // Only the origin is converted; the size carries over unchanged.
  return {convertPointToView(rect.origin(), view), rect.size()};
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
  return {convertPointFromView(rect.origin(), view), rect.size()};
}

// Hit-testing -------------------------------------------------------------------------------

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
  // Hidden, nearly transparent or non-interactive views receive nothing, and neither do their
  // subviews.
  if (isEffectivelyHidden() || alpha_ < 0.01 || !userInteractionEnabled_) return nullptr;
  if (!pointInside(point, event)) return nullptr;
  // A copy of the children is walked front-most (last) first, with the point converted into each
  // child's bounds space; the view itself is the hit when no child takes it.
  auto children = subviews_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const auto& child = *it;
    Point inChild{point.x - child->frame_.x + child->boundsOrigin_.x,
                  point.y - child->frame_.y + child->boundsOrigin_.y};
    if (auto hit = child->hitTest(inChild, event)) return hit;
  }
  return sharedView();
}

bool View::pointInside(Point point, const Event*) const {
  return bounds().contains(point);
}

// Layout and drawing ------------------------------------------------------------------------

void View::setNeedsLayout() {
  needsLayout_ = true;
  // Off-window views only keep the flag; propagateWindow schedules them on arrival.
  if (!inWindow_) return;
  if (auto w = window()) w->scheduleLayout();
}

void View::layoutIfNeeded() {
  runLayoutPass();
}

void View::runLayoutPass() {
  // The strong self keeps this view alive while layout callbacks run.
  auto self = std::static_pointer_cast<View>(weak_from_this().lock());
  if (needsLayout_) {
    needsLayout_ = false;
    // A view with a controller runs its inset adjustment and will/did hooks around layoutSubviews.
    auto controller = controller_.lock();
    if (controller) {
      controller->adjustScrollViewInsetsIfNeeded();
      controller->viewWillLayoutSubviews();
    }
    layoutSubviews();
    if (controller) controller->viewDidLayoutSubviews();
  }
  auto children = subviews_;
  // Children lay out after their parent and see the frames it just set; a child that needs no
  // layout still passes the walk on.
  for (const auto& child : children) child->runLayoutPass();
}

void View::sizeToFit() {
  // Keeps the origin and offers the current size to sizeThatFits.
  Size fit = sizeThatFits(frame_.size());
  setFrame({frame_.x, frame_.y, fit.width, fit.height});
}

GraphicsContext View::drawing() {
  GraphicsContext context;
  drawRect(context, bounds());
  return context;
}

bool View::endEditing(bool) {
  // Returns false when nothing inside this view is focused, otherwise whatever the responder's
  // resign returns.
  auto focus = std::dynamic_pointer_cast<View>(Responder::currentFirstResponder());
  if (!focus || !focus->isDescendantOfView(this)) return false;
  return focus->resignFirstResponder();
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  // Adding twice to the same view does nothing; a recognizer on another view moves here.
  if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer) !=
      gestureRecognizers_.end()) {
    return;
  }
  if (auto previous = recognizer->view()) previous->removeGestureRecognizer(recognizer);
  recognizer->view_ = std::static_pointer_cast<View>(shared_from_this());
  gestureRecognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
  if (it == gestureRecognizers_.end()) return;
  (*it)->view_.reset();
  gestureRecognizers_.erase(it);
}

std::string View::dump() const {
  return ViewDump::dump(*this);
}

std::string View::describeProperties() const {
  // Only non-default values are listed, each with a leading space, so subclass output placed in
  // front joins without separators.
  std::string out;
  if (!backgroundColor_.isClear()) out += " bg=" + backgroundColor_.description();
  if (alpha_ < 1) out += " alpha=" + formatNumber(alpha_);
  if (tag_ != 0) out += " tag=" + std::to_string(tag_);
  if (layer_.cornerRadius() > 0) out += " radius=" + formatNumber(layer_.cornerRadius());
  if (layer_.borderWidth() > 0) {
    out +=
        " border=" + formatNumber(layer_.borderWidth()) + " " + layer_.borderColor().description();
  }
  if (layer_.masksToBounds()) out += " clips";
  if (!transform_.isIdentity()) {
    // Shown in degrees: an angle of pi/2 prints as 90.
    double degrees = transform_.rotationAngle() * 180 / std::numbers::pi;
    out += " rotation=" + formatNumber(degrees);
  }
  if (!gestureRecognizers_.empty())
    out += " gestures=" + std::to_string(gestureRecognizers_.size());
  if (auto controller = controller_.lock()) out += " screen=" + controller->className();
  return out;
}

std::shared_ptr<Responder> View::nextResponder() const {
  // A view with a controller passes events to it; others go to the superview.
  if (auto controller = controller_.lock()) return controller;
  return superview();
}

// Animations --------------------------------------------------------------------------------

void View::animateWithDuration(double duration, std::function<void()> animations,
                               std::function<void(bool)> completion) {
  // No delay and no options.
  animateWithDuration(duration, 0.0, 0u, std::move(animations), std::move(completion));
}

void View::animateWithDuration(double duration, double delay, unsigned options,
                               std::function<void()> animations,
                               std::function<void(bool)> completion) {
  const Animation::Record record{.duration = duration, .delay = delay, .options = options};
  Animation::run(record, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, double dampingRatio,
                               double initialSpringVelocity, unsigned options,
                               std::function<void()> animations,
                               std::function<void(bool)> completion) {
  // The spring form sets spring and its two parameters; the plain forms leave them at the record's
  // defaults.
  const Animation::Record record{.duration = duration,
                                 .delay = delay,
                                 .options = options,
                                 .spring = true,
                                 .dampingRatio = dampingRatio,
                                 .initialVelocity = initialSpringVelocity};
  Animation::run(record, animations, std::move(completion));
}

}  // namespace ui
