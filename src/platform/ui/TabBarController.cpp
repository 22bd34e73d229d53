/*
 * Keeps the tab screens, the selected index and the tab bar in step. setViewControllers drops null
 * entries, reparents the screens, rebuilds the bar's items and clamps the selection.
 * setSelectedIndex moves the selection, and both methods hand the previously shown screen to
 * updateShownChild. Taps on the bar reach userSelectTab through a weak handler; the delegate may
 * veto the switch and is told afterwards. The bar's push-hiding flag follows whether the selected
 * navigation stack hides the bottom bar.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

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
  // A shared pointer to this controller is needed to set each screen's parent and to build the
  // weak tap handler. shared_from_this requires the controller to be owned by a shared_ptr.
  auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
  controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr),
                    controllers.end());
  // Read before tabs_ changes, so updateShownChild can tell which screen was showing.
  auto oldSelected = selectedViewController();
  auto leaving = leavingScreens(tabs_, controllers);
  tabs_ = std::move(controllers);
  std::vector<TabBarItemPtr> items;
  for (const auto& vc : tabs_) {
    vc->setParent(self);
    items.push_back(vc->tabBarItem());
  }
  bar_->setItems(std::move(items));
  // The handler holds the controller weakly, so the bar, which this controller owns, does not keep
  // it alive.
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
  updateShownChild(oldSelected, false);
  releaseLeavingScreens(std::move(leaving));
  updateTabBarVisibility();
}

void TabBarController::setSelectedIndex(int index) {
  // An index out of range or equal to the current one does nothing, so no appearance calls are
  // sent.
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
  // Keeps this controller alive while updateShownChild runs the screens' callbacks.
  auto self = shared_from_this();
  auto oldSelected = selectedViewController();
  selected_ = index;
  bar_->setSelectedItem(selectedViewController()->tabBarItem());
  updateShownChild(oldSelected, false);
  updateTabBarVisibility();
}

void TabBarController::setSelectedViewController(
    const std::shared_ptr<ViewController>& controller) {
  auto it = std::find(tabs_.begin(), tabs_.end(), controller);
  if (it != tabs_.end()) setSelectedIndex(static_cast<int>(it - tabs_.begin()));
}

bool TabBarController::isTabBarVisible() const {
  // The hand-set flag wins; otherwise only a selected navigation controller that hides the bottom
  // bar can hide the bar.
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
  // A delegate that answers false stops the switch, and no did-select call follows.
  if (d && !d->tabBarControllerShouldSelectViewController(*this, target)) return;
  setSelectedIndex(static_cast<int>(index));
  // Sent even when the tapped tab was already selected; setSelectedIndex then changes nothing.
  if (d) d->tabBarControllerDidSelectViewController(*this, target);
}

std::shared_ptr<View> TabBarController::containerBar() const {
  return bar_;
}

}  // namespace ui
