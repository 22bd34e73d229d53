/*
 * Gives screens in a navigation stack a common bar look and, above the root, a back button that
 * pops them. It also shows short toasts over the screen's view. All of it happens in viewDidLoad,
 * so it depends on the screen already being in a stack when it loads.
 */
#include "app/BaseViewController.h"

#include "app/Toast.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

BaseViewController::BaseViewController() = default;

void BaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto nav = navigationController();
  // A screen outside any navigation stack gets neither the bar look nor a back button.
  if (!nav) return;
  // The bar is shared by the whole stack, so the look stays once one such screen has loaded.
  nav->navigationBar()->setBarTintColor(ui::Color::rgb(245, 245, 245));
  nav->navigationBar()->setTitleTextAttributes({ui::Font::systemFont(19), ui::Color::black()});
  // Only a screen above its stack's root gets the back button. In a stack of one, the root shows
  // the platform's default left item.
  if (nav->viewControllers().size() > 1) {
    auto back = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 13, 25});
    back->setImage(ui::Image::named("返回图标"), ui::ControlStateNormal);
    back->addTarget(weak_from_this(), "backAction", [this](const ui::Sender&) { backAction(); });
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
  }
}

void BaseViewController::backAction() {
  // With no stack the tap does nothing.
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void BaseViewController::hud(const std::string& text, bool centred) {
  showToast(view(), text, centred);
}

}  // namespace velmorta
