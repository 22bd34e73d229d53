/*
 * Keeps the shown child's view inside the container's full-screen view, behind the bar. When the
 * container is on screen, a swap of that child is wrapped in begin and end appearance calls.
 * Children taken out are unparented at once, while a task posted to the main run loop holds their
 * last references so they outlive the current event.
 */
#include "platform/ui/ContainerViewController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace ui {

std::vector<std::shared_ptr<ViewController>> ContainerViewController::appearanceChildren() const {
  if (auto child = shownChild()) return {child};
  return {};
}

void ContainerViewController::loadView() {
  auto container = std::make_shared<View>(mainScreenBounds());
  setView(container);
  container->addSubview(containerBar());
  placeShownChild();
}

void ContainerViewController::updateShownChild(const std::shared_ptr<ViewController>& previous,
                                               bool animated) {
  auto next = shownChild();
  // Appearance calls go out only for a real change while the container is appearing or appeared;
  // otherwise the views are just swapped.
  const bool tell = previous != next &&
                    (appearance() == Appearance::Appeared || appearance() == Appearance::Appearing);
  if (tell) {
    // The new child's view loads before any appearance call is sent.
    if (next) next->view();
    if (previous) previous->beginAppearanceTransition(false, animated);
    if (next) next->beginAppearanceTransition(true, animated);
  }
  placeShownChild();
  if (tell) {
    if (previous) previous->endAppearanceTransition();
    if (next) next->endAppearanceTransition();
  }
}

void ContainerViewController::placeShownChild() {
  if (!isViewLoaded()) return;
  auto container = view();
  auto child = shownChild();
  std::shared_ptr<View> next = child ? child->view() : nullptr;
  // The old view is removed only while it is still in this container, so a view already moved
  // elsewhere is left there.
  if (shownView_ && shownView_ != next && shownView_->superview() == container) {
    shownView_->removeFromSuperview();
  }
  shownView_ = next;
  if (next) {
    next->setFrame(container->bounds());
    // Inserted at index 0 so it sits behind the bar, which is also brought to the front after
    // every placement.
    if (next->superview() != container) container->insertSubview(next, 0);
  }
  container->bringSubviewToFront(containerBar());
}

std::vector<std::shared_ptr<ViewController>> ContainerViewController::leavingScreens(
    const std::vector<std::shared_ptr<ViewController>>& before,
    const std::vector<std::shared_ptr<ViewController>>& after) {
  std::vector<std::shared_ptr<ViewController>> leaving;
  for (const auto& vc : before) {
    if (std::find(after.begin(), after.end(), vc) == after.end()) leaving.push_back(vc);
  }
  return leaving;
}

void ContainerViewController::releaseLeavingScreens(
    std::vector<std::shared_ptr<ViewController>> leaving) {
  for (const auto& vc : leaving) {
    if (vc->parentViewController().get() == this) vc->setParent(nullptr);
  }
  if (leaving.empty()) return;
  // The empty task only holds the screens until the run loop runs it, keeping them alive through
  // the current event.
  foundation::RunLoop::main().post([leaving = std::move(leaving)] {});
}

}  // namespace ui
