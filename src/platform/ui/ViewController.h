#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace ui {

class NavigationController;
class TabBarController;

// A screen. Its view is made on first access: loadView (an interface file named after the class
// when there is one, else a plain full-screen view), then viewDidLoad. The appearance calls come
// in the platform's order whenever the screen is shown or hidden by a navigation stack, a tab
// switch or the window's root. Subclasses override the calls they need; the base versions do
// nothing, so calling them is optional.
class ViewController : public Responder, public InterfaceOwner {
 public:
  ViewController();
  ~ViewController() override;

  // The view, loaded on first access.
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Sets the root view (from loadView, or to replace it).
  void setView(std::shared_ptr<View> view);

  // The class's own name without namespace ("LoginViewController").
  std::string className() const;
  // The interface file this class loads: resources/layouts/<name>.json. Default: className().
  virtual std::string interfaceName() const;

  // Lifecycle (override).
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}

  // Where the screen is in its appearance cycle.
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  Appearance appearance() const { return appearance_; }
  bool isVisible() const { return appearance_ == Appearance::Appeared; }

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  NavigationItem& navigationItem() { return navigationItem_; }
  const NavigationItem& navigationItem() const { return navigationItem_; }
  // Made on first use with the title.
  TabBarItemPtr tabBarItem();
  void setTabBarItem(TabBarItemPtr item) { tabBarItem_ = std::move(item); }
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollViewInsets_ = adjusts; }

  // Containers (weak links; null once the screen has left them).
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;
  // The screens a container holds (empty for a plain screen).
  virtual std::vector<std::shared_ptr<ViewController>> childViewControllers() const { return {}; }

  // Responder: touches that reach the screen's view and are not handled go to the screen, then
  // to the view's superview.
  std::shared_ptr<Responder> nextResponder() const override;

  // InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override;

  // The platform drives appearance through these; containers pass them to the screens they show.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // The screens whose appearance follows this one's (a stack's top, the selected tab).
  virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const { return {}; }
  void setParent(const std::shared_ptr<ViewController>& parent);

 protected:
  std::shared_ptr<ViewController> sharedController() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
  }
  // Gives the first scroll view of the view the top inset of the navigation bar when the screen
  // is about to appear in a navigation stack with a visible bar.
  void adjustScrollViewInsetsIfNeeded();

 private:
  friend class View;
  std::shared_ptr<View> view_;
  bool loadingView_ = false;
  std::string title_;
  NavigationItem navigationItem_;
  TabBarItemPtr tabBarItem_;
  bool hidesBottomBarWhenPushed_ = false;
  bool adjustsScrollViewInsets_ = true;
  std::weak_ptr<View> adjustedScrollView_;
  std::weak_ptr<ViewController> parent_;
  Appearance appearance_ = Appearance::Disappeared;
  bool transitionAnimated_ = false;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace ui
