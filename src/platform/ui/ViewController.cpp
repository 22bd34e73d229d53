/*
 * Builds a screen's view lazily, names its interface file after the runtime class, finds its
 * containers by walking the weak parent chain, and drives the appearance cycle. view() calls
 * loadView, then viewDidLoad, with loadingView_ set in between. beginAppearanceTransition and
 * endAppearanceTransition move appearance_ through Appearing/Appeared or Disappearing/Disappeared,
 * remember the animated flag for the matching end call, and then repeat the same call on
 * appearanceChildren().
 */
#include "platform/ui/ViewController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"

namespace ui {

// The item is a member, so the lambda's captured this lives exactly as long as the item.
ViewController::ViewController() {
  // The item lives inside this controller, so it may read the title directly.
  navigationItem_.setFallbackTitle([this] { return title_; });
}

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
  // loadingView_ makes a re-entrant call from inside loadView return the current view_, possibly
  // null, instead of loading again. The shared_from_this call requires the controller to be held
  // by a std::shared_ptr and keeps it alive through the hooks.
  if (view_ || loadingView_) return view_;
  auto self = shared_from_this();
  loadingView_ = true;
  loadView();
  // An overridden loadView that sets no view still leaves a full-screen plain view.
  if (!view_) setView(std::make_shared<View>(mainScreenBounds()));
  loadingView_ = false;
  viewDidLoad();
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  // Clears the old view's back link so it no longer names this controller.
  if (view_) view_->controller_.reset();
  view_ = std::move(view);
  if (view_) view_->controller_ = std::static_pointer_cast<ViewController>(shared_from_this());
}

std::string ViewController::interfaceName() const {
  return className();
}

std::string ViewController::className() const {
  // typeid of *this gives the dynamic type. If demangling fails, the mangled name is used. Only
  // the part after the last "::" is kept, so "ui::LoginViewController" becomes
  // "LoginViewController".
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  auto colon = name.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

void ViewController::loadView() {
  std::string name = interfaceName();
  if (!name.empty() && InterfaceLoader::exists(name)) {
    // When the file exists but loading returns null, control falls through to the plain view.
    if (auto root = InterfaceLoader::load(name, this)) {
      root->setFrame(mainScreenBounds());
      setView(root);
      return;
    }
  }
  setView(std::make_shared<View>(mainScreenBounds()));
}

void ViewController::setTitle(const std::string& title) {
  title_ = title;
  if (tabBarItem_) tabBarItem_->setTitle(title);
  // The bar shows the title when the item has none of its own.
  navigationItem_.refresh();
}

TabBarItemPtr ViewController::tabBarItem() {
  // Takes the title current at first use; setTitle keeps it in step afterwards.
  if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_, nullptr, nullptr);
  return tabBarItem_;
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // Walks upward, so the nearest navigation controller wins.
  for (auto parent = parent_.lock(); parent; parent = parent->parent_.lock()) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(parent)) return nav;
  }
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto parent = parent_.lock(); parent; parent = parent->parent_.lock()) {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parent)) return tabs;
  }
  return nullptr;
}

void ViewController::setParent(const std::shared_ptr<ViewController>& parent) {
  parent_ = parent;
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
  // Skips the view itself and continues from the view's superview.
  return view_ ? view_->superview() : nullptr;
}

std::weak_ptr<const void> ViewController::actionTarget() const {
  return weak_from_this();
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  auto self = shared_from_this();
  if (appearing) {
    // A repeated call in the same direction returns before any hook runs or any child is told. The
    // view is loaded and the insets adjusted before viewWillAppear.
    if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
    view();
    adjustScrollViewInsetsIfNeeded();
    appearance_ = Appearance::Appearing;
    transitionAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
    appearance_ = Appearance::Disappearing;
    transitionAnimated_ = animated;
    viewWillDisappear(animated);
  }
  for (const auto& child : appearanceChildren())
    child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  auto self = shared_from_this();
  // With no transition in progress, nothing happens and the children are not told.
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(transitionAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(transitionAnimated_);
  } else {
    return;
  }
  for (const auto& child : appearanceChildren()) child->endAppearanceTransition();
}

void ViewController::adjustScrollViewInsetsIfNeeded() {
  if (!adjustsScrollViewInsets_ || !view_) return;
  // Only a direct navigation-controller parent counts.
  auto nav = std::dynamic_pointer_cast<NavigationController>(parent_.lock());
  if (!nav || nav->isNavigationBarHidden()) return;
  // The phone looks at the screen's view itself, else its first subview.
  std::shared_ptr<ScrollView> scroll = std::dynamic_pointer_cast<ScrollView>(view_);
  if (!scroll && !view_->subviews().empty()) {
    scroll = std::dynamic_pointer_cast<ScrollView>(view_->subviews().front());
  }
  // Each scroll view is adjusted only once, so later appearances keep its insets.
  if (!scroll || adjustedScrollView_.lock() == scroll) return;
  adjustedScrollView_ = scroll;
  const double top = ScrollView::kTopInsetUnderNavigationBar;
  EdgeInsets inset = scroll->contentInset();
  double previousTop = inset.top;
  inset.top = top;
  scroll->setContentInset(inset);
  EdgeInsets indicators = scroll->scrollIndicatorInsets();
  indicators.top = top;
  scroll->setScrollIndicatorInsets(indicators);
  // If the content rested at the old top inset (for example an offset y of 0 with a previous top
  // of 0), it is moved to rest at the new inset, -top.
  if (scroll->contentOffset().y == -previousTop)
    scroll->setContentOffset({scroll->contentOffset().x, -top});
}

}  // namespace ui
