#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ContainerViewController.h"
#include "platform/ui/NavigationBar.h"

namespace ui {

// A stack of screens under one navigation bar. Transitions take effect at once (animated or not;
// animated, the picture slides and the bar's items fade in: Presentation);
// the appearance calls come in this order: will-disappear (old top), will-appear (new top),
// did-disappear (old), did-appear (new), and only while the stack itself is shown. Screens that
// leave the stack lose their link to it at once and are released after the current event.
class NavigationController : public ContainerViewController {
 public:
  NavigationController();
  // The usual "init with a root": make it with create().
  static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root);

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                          bool animated = false);
  std::shared_ptr<ViewController> topViewController() const;
  std::shared_ptr<ViewController> visibleViewController() const { return topViewController(); }

  void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // Each returns what left the stack (nothing when only the root is left).
  std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToViewController(
      const std::shared_ptr<ViewController>& controller, bool animated);

  std::shared_ptr<NavigationBar> navigationBar() const { return bar_; }
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);

  // Whether any screen above the root wants the tab bar hidden.
  bool hidesBottomBar() const;

  // ViewController
  std::vector<std::shared_ptr<ViewController>> childViewControllers() const override {
    return stack_;
  }
  void loadView() override;

  static constexpr double kTransitionDuration = 0.35;

 protected:
  // ContainerViewController
  std::shared_ptr<ViewController> shownChild() const override { return topViewController(); }
  std::shared_ptr<View> containerBar() const override;

 private:
  // Replaces the stack with `next`, showing its top, with the appearance calls in order.
  void transition(std::vector<std::shared_ptr<ViewController>> next, bool animated);
  void refreshBar();
  // What the user sees of an animated change of top screen.
  void slide(const std::shared_ptr<ViewController>& oldTop, bool push, bool oldTopLeaves);
  void fadeInBarItems();

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_;
  bool barHidden_ = false;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

}  // namespace ui
