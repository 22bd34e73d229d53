#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "widgets/Toast.h"

namespace ui {
class NavigationController;
}  // namespace ui

namespace velmorta {

// The screen most pushed screens derive from: the stack's bar look, and a back button when the
// screen is not the root of its stack.
class BaseViewController : public ui::ViewController {
 public:
  BaseViewController();

  // Pops this screen.
  void backAction();
  // The 2.0 s toast over this screen's view.
  void hud(const std::string& text, ToastPlace place = ToastPlace::BelowCentre);
  // "提示" / `message` with `cancelTitle` (index 0) and `otherTitles` (1, 2, ...). The answer
  // reaches this screen with `tag` when the screen is an alert delegate.
  std::shared_ptr<ui::AlertView> showAlert(const std::string& message,
                                           const std::string& cancelTitle = "确认", int tag = 0,
                                           std::vector<std::string> otherTitles = {});

  // The bar look of the app's stacks: RGB(245,245,245), titles in black system 19. Base screens
  // set it as they load; the tab roots, which are no base screens, set it themselves.
  static void styleNavigationBar(ui::ViewController& screen);

  // ui::ViewController
  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

 protected:
  // A touch on the screen's background closes the keyboard (screens with fields ask for this).
  void setEndsEditingOnTouch(bool ends) { endsEditingOnTouch_ = ends; }
  // The pages that only say or show something: a white page with one centred line at half the
  // screen's height, or one picture filling the page below the navigation bar.
  void showNoticePage(const std::string& text);
  void showPicturePage(const std::string& imageName);

 private:
  bool endsEditingOnTouch_ = false;
};

}  // namespace velmorta
