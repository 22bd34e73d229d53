#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ContainerViewController.h"
#include "platform/ui/TabBar.h"

namespace ui {

class TabBarController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool tabBarControllerShouldSelectViewController(
      TabBarController& /*controller*/, const std::shared_ptr<ViewController>& /*selected*/) {
    return true;
  }
  virtual void tabBarControllerDidSelectViewController(
      TabBarController& /*controller*/, const std::shared_ptr<ViewController>& /*selected*/) {}
};

// Tabs of screens (usually navigation stacks) with a tab bar. Switching the selected tab sends
// will-disappear (old), will-appear (new), did-disappear (old), did-appear (new). The bar is shown
// only while no screen above the root of the selected stack hides it when pushed and it is not
// hidden by hand.
class TabBarController : public ContainerViewController {
 public:
  TabBarController();

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                          bool animated = false);
  int selectedIndex() const { return selected_; }  // -1 with no tabs
  void setSelectedIndex(int index);
  std::shared_ptr<ViewController> selectedViewController() const;
  void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

  std::shared_ptr<TabBar> tabBar() const { return bar_; }
  // The rule above, read now.
  bool isTabBarVisible() const;

  std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // Input: the user taps the tab at `index` (asks the delegate, selects, tells the delegate).
  void userSelectTab(std::size_t index);

  // Re-reads the bar's visibility (the navigation stacks call this after every change).
  void updateTabBarVisibility();

  // ViewController
  std::vector<std::shared_ptr<ViewController>> childViewControllers() const override {
    return tabs_;
  }

 protected:
  // ContainerViewController
  std::shared_ptr<ViewController> shownChild() const override { return selectedViewController(); }
  std::shared_ptr<View> containerBar() const override;

 private:
  std::vector<std::shared_ptr<ViewController>> tabs_;
  int selected_ = -1;
  std::shared_ptr<TabBar> bar_;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
};

using TabBarControllerPtr = std::shared_ptr<TabBarController>;

}  // namespace ui
