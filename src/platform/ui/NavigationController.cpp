/*
 * Every stack change (set, push and the three pops) builds a new vector and hands it to
 * transition(), which parents the screens, swaps stack_, lets updateShownChild() make the
 * appearance calls, optionally starts a slide, releases the leaving screens and rebuilds the bar.
 * refreshBar() hooks the top item's onChange back to itself through a weak pointer, so edits to
 * the item redraw the bar without the item keeping the controller alive. transition() and
 * refreshBar() call shared_from_this(), so the controller must be owned by a shared_ptr, as
 * create() gives, before its stack changes or its view loads.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/TabBarController.h"

namespace ui {

NavigationController::NavigationController() {
  // The bar exists from construction, so navigationBar() is never null, even before the view
  // loads.
  bar_ = std::make_shared<NavigationBar>();
}

std::shared_ptr<NavigationController> NavigationController::create(
    std::shared_ptr<ViewController> root) {
  auto nav = std::make_shared<NavigationController>();
  // A null root gives an empty stack.
  if (root) nav->setViewControllers({std::move(root)});
  return nav;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  // Null entries are dropped; repeated entries are not filtered here.
  controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr),
                    controllers.end());
  transition(std::move(controllers), animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller,
                                              bool animated) {
  // A null controller, or one already anywhere in the stack, is ignored, so no screen appears
  // twice through a push.
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
  auto next = stack_;
  next.push_back(std::move(controller));
  transition(std::move(next), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  // The root is never popped: with one screen or none, nothing changes and the result is null.
  if (stack_.size() <= 1) return nullptr;
  auto popped = stack_.back();
  auto next = stack_;
  next.pop_back();
  transition(std::move(next), animated);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
  if (stack_.size() <= 1) return {};
  // The popped screens are copied out first, because transition() replaces stack_.
  std::vector<std::shared_ptr<ViewController>> popped(stack_.begin() + 1, stack_.end());
  transition({stack_.front()}, animated);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  auto it = std::find(stack_.begin(), stack_.end(), controller);
  // A controller not in the stack, or one already on top, pops nothing and returns an empty list.
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
  // Keeps everything up to and including `controller`.
  transition(std::vector<std::shared_ptr<ViewController>>(stack_.begin(), it + 1), animated);
  return popped;
}

void NavigationController::transition(std::vector<std::shared_ptr<ViewController>> next,
                                      bool animated) {
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  auto oldTop = topViewController();
  auto leaving = leavingScreens(stack_, next);
  // It is a push when the new top was not in the old stack. For example, [A,B] to [A,B,C] is a
  // push, [A,B,C] to [A] is a pop, and [A] to [X] through setViewControllers is a push.
  const bool push =
      !next.empty() && std::find(stack_.begin(), stack_.end(), next.back()) == stack_.end();
  // Passed to slide() so that Presentation keeps a snapshot of the old top only when it leaves the
  // stack.
  const bool oldTopLeaves = std::find(leaving.begin(), leaving.end(), oldTop) != leaving.end();
  // Screens join the stack before their views load.
  for (const auto& vc : next) vc->setParent(self);
  // stack_ changes before updateShownChild(), so shownChild() already reports the new top.
  stack_ = std::move(next);
  updateShownChild(oldTop, animated);
  if (animated) slide(oldTop, push, oldTopLeaves);
  // Leaving screens lose the link only now: their disappear calls still see the stack.
  releaseLeavingScreens(std::move(leaving));
  refreshBar();
  // There is no fade when the top stays the same, for example when only screens below it are
  // replaced.
  if (animated && oldTop != topViewController()) fadeInBarItems();
  // hidesBottomBar() depends on the stack, so the tab bar is checked again after every change.
  if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

void NavigationController::slide(const std::shared_ptr<ViewController>& oldTop, bool push,
                                 bool oldTopLeaves) {
  auto top = topViewController();
  // In any of these cases the change shows at once, with no slide.
  if (!isViewLoaded() || !view()->window() || !oldTop || !top || oldTop == top ||
      !oldTop->isViewLoaded()) {
    return;
  }
  Presentation::slide(view(), oldTop->view(), top->view(), push, oldTopLeaves, kTransitionDuration);
}

void NavigationController::fadeInBarItems() {
  if (!isViewLoaded() || !view()->window()) return;
  // Each bar subview fades in from alpha 0 to its current look. The from values copy the current
  // ones except alpha, so only alpha gets a track.
  const double now = foundation::RunLoop::main().now();
  for (const auto& item : bar_->subviews()) {
    AnimatableValues from = AnimatableValues::of(*item);
    from.alpha = 0;
    Presentation::animate(item, from, AnimatableValues::of(*item), now, kTransitionDuration,
                          AnimationCurve{});
  }
}

void NavigationController::loadView() {
  // After the base class loads the view, the bar shows the current top.
  ContainerViewController::loadView();
  refreshBar();
}

void NavigationController::refreshBar() {
  auto top = topViewController();
  if (!top) {
    // An empty stack clears the bar.
    bar_->showItem(nullptr, std::nullopt, {});
    return;
  }
  std::optional<std::string> backTitle;
  // The back title comes from the screen just below the top. For [A,B,C] it is B's title; with
  // only the root it stays empty, so there is no back button.
  if (stack_.size() > 1) backTitle = stack_[stack_.size() - 2]->navigationItem().title();
  std::weak_ptr<NavigationController> weak =
      std::static_pointer_cast<NavigationController>(shared_from_this());
  // Set again on every refresh; the weak capture keeps the item from owning the controller.
  top->navigationItem().setOnChange([weak] {
    if (auto nav = weak.lock()) nav->refreshBar();
  });
  // The back button pops one screen, animated.
  bar_->showItem(&top->navigationItem(), backTitle, [weak](const Sender&) {
    if (auto nav = weak.lock()) nav->popViewControllerAnimated(true);
  });
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  // The bar's hidden flag follows at once.
  barHidden_ = hidden;
  bar_->setHidden(hidden);
}

bool NavigationController::hidesBottomBar() const {
  // The loop starts at index 1, so the root's own flag never hides the tab bar. For [A,B] where B
  // wants it hidden, the result is true.
  for (std::size_t i = 1; i < stack_.size(); ++i) {
    if (stack_[i]->hidesBottomBarWhenPushed()) return true;
  }
  return false;
}

std::shared_ptr<View> NavigationController::containerBar() const {
  return bar_;
}

}  // namespace ui
