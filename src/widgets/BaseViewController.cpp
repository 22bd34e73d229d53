/*
 * Base screen for pushed screens. On load it styles the stack's navigation bar and, when the
 * screen sits above the root of its stack, puts a custom back button on its own item that pops it.
 * A touch on the background can be set to close the keyboard instead of reaching the base class.
 * The remaining helpers draw over this screen's view: a toast, an alert, a centred notice line or
 * a full picture page.
 */
#include "widgets/BaseViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "widgets/Layout.h"
#include "widgets/TipAlert.h"
#include "widgets/Toast.h"

namespace velmorta {

BaseViewController::BaseViewController() = default;

// Does nothing for a screen outside a navigation controller; otherwise it changes the bar of the
// whole stack, not just this screen's item.
void BaseViewController::styleNavigationBar(ui::ViewController& screen) {
  auto nav = screen.navigationController();
  if (!nav) return;
  nav->navigationBar()->setBarTintColor(ui::Color::rgb(245, 245, 245));
  nav->navigationBar()->setTitleTextAttributes({ui::Font::systemFont(19), ui::Color::black()});
}

void BaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto nav = navigationController();
  // A screen outside a stack gets neither the bar look nor a back button.
  if (!nav) return;
  // The bar is shared by the whole stack, so the look stays once one such screen has loaded.
  styleNavigationBar(*this);
  // A count of 1 means this screen is the root, which has nothing to pop to, so it keeps no back
  // button.
  if (nav->viewControllers().size() > 1) {
    auto back = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 13, 25});
    back->setImage(ui::Image::named("返回图标"), ui::ControlStateNormal);
    back->addTarget(*this, "backAction", &BaseViewController::backAction);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
  }
}

void BaseViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  // When set, the touch only makes the view end editing (forced) and is not passed on to the base
  // class.
  if (endsEditingOnTouch_) {
    view()->endEditing(true);
    return;
  }
  ui::ViewController::touchesBegan(touches, event);
}

void BaseViewController::backAction() {
  // Does nothing once the screen is no longer in a stack.
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void BaseViewController::hud(const std::string& text, ToastPlace place) {
  showToast(view(), text, place);
}

std::shared_ptr<ui::AlertView> BaseViewController::showAlert(const std::string& message,
                                                             const std::string& cancelTitle,
                                                             int tag,
                                                             std::vector<std::string> otherTitles) {
  // Hands this screen over weakly as the alert's delegate, so the alert does not keep the screen
  // alive.
  return showTipAlert(weakAs<ui::AlertViewDelegate>(), message, cancelTitle, tag,
                      std::move(otherTitles));
}

void BaseViewController::showNoticePage(const std::string& text) {
  view()->setBackgroundColor(ui::Color::white());
  const auto screen = ui::mainScreenBounds();
  // The label spans the screen's width and is 20 high, its top at half the screen's height: on a
  // 667-high screen it starts at 333.5.
  addLabel(view(), {0, screen.height / 2, screen.width, 20}, text, 17,
           {.alignment = ui::TextAlignment::Center});
}

void BaseViewController::showPicturePage(const std::string& imageName) {
  view()->setBackgroundColor(ui::Color::white());
  const auto screen = ui::mainScreenBounds();
  // The picture starts 64 below the top, under the navigation bar, and fills the rest: on a
  // 667-high screen it is 603 high.
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 64, screen.width, screen.height - 64});
  picture->setImage(ui::Image::named(imageName));
  view()->addSubview(picture);
}

}  // namespace velmorta
