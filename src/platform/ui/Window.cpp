/*
 * Holds the root controller's view, one record stack for alerts and one for action sheets, and the
 * single touch that is down. The key window sits in a file-level weak slot, so a destroyed window
 * stops being key without being told. Input forces a layout pass before hit-testing. touchDown
 * gathers recognisers and stores the touch; touchUp replays it as ended or cancelled and fires the
 * first recogniser that takes the tap. Layout requests are folded into one posted run-loop task
 * per window.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace ui {
namespace {

// A function-local static is created on first use; being weak, it never keeps a window alive, and
// lock() gives null once the window is gone.
std::weak_ptr<Window>& keyWindowSlot() {
  static std::weak_ptr<Window> key;
  return key;
}

// Alerts and sheets: each kind stacks on its own, the last one in front.
template <class Modal>
void addModal(std::vector<std::shared_ptr<Modal>>& modals, std::shared_ptr<Modal> modal) {
  // Adding a modal that is already up does nothing, so modalShown runs once per modal.
  if (std::find(modals.begin(), modals.end(), modal) != modals.end()) return;
  modals.push_back(modal);
  Presentation::modalShown(modal.get());
}

template <class Modal>
void removeModal(std::vector<std::shared_ptr<Modal>>& modals, const Modal* modal) {
  auto it =
      std::find_if(modals.begin(), modals.end(), [&](const auto& m) { return m.get() == modal; });
  if (it == modals.end()) return;
  // The one in front fades away; one behind it was never seen.
  if (it + 1 == modals.end()) Presentation::modalLeft(**it);
  // A modal not in the list is ignored; erasing one behind the front leaves the front one in
  // place.
  modals.erase(it);
}

}  // namespace

Window::Window() : Window(mainScreenBounds()) {}

Window::Window(const Rect& frame) : View(frame) {
  inWindow_ = true;
}

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  // Setting the same controller again, null included, changes nothing and sends no appearance
  // calls.
  if (controller == root_) return;
  auto self = shared_from_this();
  auto old = root_;
  // Calling view() loads the new root's view before its appearance transition begins.
  if (visible_ && controller) controller->view();
  if (visible_ && old) old->beginAppearanceTransition(false, false);
  if (visible_ && controller) controller->beginAppearanceTransition(true, false);
  // The old view is removed only while it is still this window's direct subview; a view already
  // moved elsewhere stays there.
  if (old && old->isViewLoaded() && old->view()->superview().get() == this) {
    old->view()->removeFromSuperview();
  }
  root_ = controller;
  // While the window is hidden, a new root whose view is not loaded stays unloaded until
  // makeKeyAndVisible inserts it. Index 0 keeps the root under any overlays.
  if (root_ && (visible_ || root_->isViewLoaded())) {
    auto rootView = root_->view();
    rootView->setFrame(bounds());
    insertSubview(rootView, 0);
  }
  if (visible_ && old) old->endAppearanceTransition();
  if (visible_ && controller) controller->endAppearanceTransition();
  // The old root may be the one whose action asked for the change.
  if (old) foundation::RunLoop::main().post([old] {});
}

void Window::makeKeyAndVisible() {
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  keyWindowSlot() = self;
  // The window becomes key even when it is already visible, but the appearance steps run only on
  // the first call.
  if (visible_) return;
  visible_ = true;
  if (root_) {
    root_->view();
    root_->beginAppearanceTransition(true, false);
    auto rootView = root_->view();
    rootView->setFrame(bounds());
    // The view can already be here when the root was set with a loaded view while the window was
    // hidden.
    if (rootView->superview().get() != this) insertSubview(rootView, 0);
    root_->endAppearanceTransition();
  }
  scheduleLayout();
}

bool Window::isKeyWindow() const {
  return keyWindowSlot().lock().get() == this;
}

std::shared_ptr<Window> Window::keyWindow() {
  return keyWindowSlot().lock();
}

std::shared_ptr<Window> Window::mainWindow() {
  if (auto key = keyWindow()) return key;
  if (auto delegate = Application::shared().delegate()) return delegate->window();
  return nullptr;
}

void Window::resetWindows() {
  keyWindowSlot().reset();
}

void Window::addAlert(std::shared_ptr<AlertView> alert) {
  addModal(alerts_, std::move(alert));
}

void Window::removeAlert(const AlertView* alert) {
  removeModal(alerts_, alert);
}

void Window::addActionSheet(std::shared_ptr<ActionSheet> sheet) {
  addModal(sheets_, std::move(sheet));
}

void Window::removeActionSheet(const ActionSheet* sheet) {
  removeModal(sheets_, sheet);
}

void Window::scheduleLayout() {
  // Until the posted task runs, further requests post nothing.
  if (layoutScheduled_) return;
  layoutScheduled_ = true;
  // The task holds the window weakly, so a window destroyed before the task runs is skipped.
  std::weak_ptr<Window> weak = std::static_pointer_cast<Window>(shared_from_this());
  foundation::RunLoop::main().post([weak] {
    if (auto window = weak.lock()) {
      // The flag is cleared before the pass, so a layout that asks for more posts a fresh task.
      window->layoutScheduled_ = false;
      window->layoutTree();
    }
  });
}

void Window::layoutTree() {
  runLayoutPass();
}

std::shared_ptr<View> Window::viewAtPoint(Point point) {
  // Refused while an alert or sheet is up; otherwise layout runs first so the hit test sees
  // current frames.
  if (hasModal()) return nullptr;
  layoutTree();
  return hitTest(point, nullptr);
}

bool Window::tap(Point point) {
  // touchUp runs only when touchDown was accepted, so a refused tap leaves no touch down.
  if (!touchDown(point)) return false;
  return touchUp();
}

bool Window::touchDown(Point point) {
  // One touch at a time: a touchDown while another touch is down is refused.
  if (touchView_) return false;
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  auto hit = viewAtPoint(point);
  if (!hit) return false;

  Touch began{point, TouchPhase::Began, 1, hit, self};
  // Recognisers are gathered when the touch begins, from the hit view up.
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
  // Tapping a button inside a view that has a tap recogniser collects only the button's
  // recognisers; tapping a label there collects the label's first, then the superview's.
  const bool hitIsControl = dynamic_cast<Control*>(hit.get()) != nullptr;
  for (auto v = hit; v; v = v->superview()) {
    // A control's own tap wins over the recognisers of the views around it.
    if (hitIsControl && v != hit) break;
    for (const auto& r : v->gestureRecognizers()) {
      if (r->receives(began)) recognizers.push_back(r);
    }
  }
  // The touch is stored before touchesBegan, so a handler already sees isTouchDown() as true.
  touchView_ = hit;
  touchBegan_ = began;
  touchRecognizers_ = std::move(recognizers);
  hit->touchesBegan({began}, Event{{began}});
  return true;
}

bool Window::touchUp() {
  if (!touchView_) return false;
  auto self = shared_from_this();
  // The touch state is taken and cleared before any handler runs, so a handler may start a new
  // touch.
  auto hit = std::move(touchView_);
  touchView_.reset();
  auto recognizers = std::move(touchRecognizers_);
  touchRecognizers_.clear();
  Touch began = touchBegan_;
  Touch ended = began;
  ended.phase = TouchPhase::Ended;
  std::shared_ptr<GestureRecognizer> taker;
  for (const auto& r : recognizers) {
    // Recognisers are tried in the order they were collected, the hit view's first. One whose view
    // is gone is skipped, and the first that recognises the tap takes it.
    if (r->view() && r->recognizesTap(began, ended)) {
      taker = r;
      break;
    }
  }
  // Only a taker that cancels touches turns the view's ended into cancelled; with no taker, or one
  // that does not cancel, the view sees ended.
  if (taker && taker->cancelsTouchesInView()) {
    Touch cancelled = ended;
    cancelled.phase = TouchPhase::Cancelled;
    hit->touchesCancelled({cancelled}, Event{{cancelled}});
  } else {
    hit->touchesEnded({ended}, Event{{ended}});
  }
  // The recogniser's action fires after the view has handled the touch, whichever phase the view
  // got.
  if (taker) taker->fire(ended);
  return true;
}

bool Window::typeText(const std::string& text) {
  // Only a TextField or TextView first responder takes text; any other responder, or none, gives
  // false.
  auto focus = Responder::currentFirstResponder();
  if (auto field = std::dynamic_pointer_cast<TextField>(focus)) return field->insertText(text);
  if (auto textView = std::dynamic_pointer_cast<TextView>(focus)) return textView->insertText(text);
  return false;
}

bool Window::deleteBackward() {
  auto focus = Responder::currentFirstResponder();
  if (auto field = std::dynamic_pointer_cast<TextField>(focus)) return field->deleteBackward();
  if (auto textView = std::dynamic_pointer_cast<TextView>(focus)) return textView->deleteBackward();
  return false;
}

bool Window::pressReturn() {
  auto focus = Responder::currentFirstResponder();
  if (auto field = std::dynamic_pointer_cast<TextField>(focus)) return field->pressReturn();
  // In a text view the return key inserts a newline.
  if (auto textView = std::dynamic_pointer_cast<TextView>(focus)) return textView->insertText("\n");
  return false;
}

std::string Window::describeProperties() const {
  std::string out;
  // Counts appear only when non-zero: a key window with one alert gives " key alerts=1", followed
  // by the View properties.
  if (isKeyWindow()) out += " key";
  if (!alerts_.empty()) out += " alerts=" + std::to_string(alerts_.size());
  if (!sheets_.empty()) out += " sheets=" + std::to_string(sheets_.size());
  return out + View::describeProperties();
}

}  // namespace ui
