#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace ui {

// What a navigation stack and a tab controller share: a full-screen view with a bar in front and,
// under it, the view of the one screen they show, which they swap with the appearance calls in
// the platform's order.
class ContainerViewController : public ViewController {
 public:
  // ViewController
  std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;
  void loadView() override;
  std::string interfaceName() const override { return {}; }

 protected:
  // The screen shown now (a stack's top, the selected tab), or null.
  virtual std::shared_ptr<ViewController> shownChild() const = 0;
  // The bar kept in front of the shown screen.
  virtual std::shared_ptr<View> containerBar() const = 0;

  // After the shown screen changed from `previous` to shownChild(): shows the new one. While the
  // container itself is shown, the calls come in this order: the new screen's view loads,
  // will-disappear (previous), will-appear (new), did-disappear (previous), did-appear (new).
  void updateShownChild(const std::shared_ptr<ViewController>& previous, bool animated);

  // The screens of `before` that are not in `after`.
  static std::vector<std::shared_ptr<ViewController>> leavingScreens(
      const std::vector<std::shared_ptr<ViewController>>& before,
      const std::vector<std::shared_ptr<ViewController>>& after);
  // Screens that left lose their link to this container now and are released after the current
  // event: whoever took them out may still be running inside one of them.
  void releaseLeavingScreens(std::vector<std::shared_ptr<ViewController>> leaving);

 private:
  void placeShownChild();

  std::shared_ptr<View> shownView_;
};

}  // namespace ui
