#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"

namespace ui {

TabBarController::TabBarController() {
  bar_ = std::make_shared<TabBar>();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(tabs_.size())) return nullptr;
  return tabs_[static_cast<std::size_t>(selected_)];
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                          bool) {
  auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
  controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr),
                    controllers.end());
  auto oldSelected = selectedViewController();
  std::vector<std::shared_ptr<ViewController>> leaving;
  for (const auto& vc : tabs_) {
    if (std::find(controllers.begin(), controllers.end(), vc) == controllers.end()) {
      leaving.push_back(vc);
    }
  }
  tabs_ = std::move(controllers);
  std::vector<TabBarItemPtr> items;
  for (const auto& vc : tabs_) {
    vc->setParent(self);
    items.push_back(vc->tabBarItem());
  }
  bar_->setItems(std::move(items));
  std::weak_ptr<TabBarController> weak = self;
  bar_->onSelectItem = [weak](std::size_t index) {
    if (auto tabs = weak.lock()) tabs->userSelectTab(index);
  };
  if (tabs_.empty()) {
    selected_ = -1;
  } else if (selected_ < 0 || selected_ >= static_cast<int>(tabs_.size())) {
    selected_ = 0;
  }
  auto newSelected = selectedViewController();
  bar_->setSelectedItem(newSelected ? newSelected->tabBarItem() : nullptr);

  const bool shown = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  if (shown && oldSelected != newSelected) {
    if (oldSelected) oldSelected->beginAppearanceTransition(false, false);
    if (newSelected) newSelected->beginAppearanceTransition(true, false);
    showSelected();
    if (oldSelected) oldSelected->endAppearanceTransition();
    if (newSelected) newSelected->endAppearanceTransition();
  } else {
    showSelected();
  }
  for (const auto& vc : leaving) {
    if (vc->parentViewController().get() == this) vc->setParent(nullptr);
  }
  if (!leaving.empty()) foundation::RunLoop::main().post([leaving = std::move(leaving)] {});
  updateTabBarVisibility();
}

void TabBarController::setSelectedIndex(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
  auto self = shared_from_this();
  auto oldSelected = selectedViewController();
  selected_ = index;
  auto newSelected = selectedViewController();
  bar_->setSelectedItem(newSelected->tabBarItem());
  const bool shown = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  if (shown) {
    newSelected->view();
    if (oldSelected) oldSelected->beginAppearanceTransition(false, false);
    newSelected->beginAppearanceTransition(true, false);
  }
  showSelected();
  if (shown) {
    if (oldSelected) oldSelected->endAppearanceTransition();
    newSelected->endAppearanceTransition();
  }
  updateTabBarVisibility();
}

void TabBarController::setSelectedViewController(
    const std::shared_ptr<ViewController>& controller) {
  auto it = std::find(tabs_.begin(), tabs_.end(), controller);
  if (it != tabs_.end()) setSelectedIndex(static_cast<int>(it - tabs_.begin()));
}

bool TabBarController::isTabBarVisible() const {
  if (bar_->isHidden()) return false;
  auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
  return !(nav && nav->hidesBottomBar());
}

void TabBarController::updateTabBarVisibility() {
  auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
  bar_->setHiddenForPushedScreen(nav && nav->hidesBottomBar());
}

void TabBarController::userSelectTab(std::size_t index) {
  if (index >= tabs_.size()) return;
  auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
  auto target = tabs_[index];
  auto d = delegate();
  if (d && !d->tabBarControllerShouldSelectViewController(*this, target)) return;
  setSelectedIndex(static_cast<int>(index));
  if (d) d->tabBarControllerDidSelectViewController(*this, target);
}

void TabBarController::loadView() {
  auto container = std::make_shared<View>(mainScreenBounds());
  setView(container);
  container->addSubview(bar_);
  showSelected();
}

void TabBarController::showSelected() {
  if (!isViewLoaded()) return;
  auto container = view();
  auto selected = selectedViewController();
  std::shared_ptr<View> next = selected ? selected->view() : nullptr;
  if (shownView_ && shownView_ != next && shownView_->superview() == container) {
    shownView_->removeFromSuperview();
  }
  shownView_ = next;
  if (next) {
    next->setFrame(container->bounds());
    if (next->superview() != container) container->insertSubview(next, 0);
  }
  container->bringSubviewToFront(bar_);
}

std::vector<std::shared_ptr<ViewController>> TabBarController::appearanceChildren() const {
  if (auto selected = selectedViewController()) return {selected};
  return {};
}

}  // namespace ui
