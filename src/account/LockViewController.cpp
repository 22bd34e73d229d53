// Opens nothing; sends nothing.
#include "account/LockViewController.h"

#include "platform/ui/Label.h"

namespace velmorta {

LockViewController::LockViewController() {
  setHidesBottomBarWhenPushed(true);
}

void LockViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("地锁管理");
  view()->setBackgroundColor(ui::Color::white());
  const auto screen = ui::mainScreenBounds();
  auto label = std::make_shared<ui::Label>(ui::Rect{0, screen.height / 2, screen.width, 20});
  label->setText("暂不支持地锁管理");
  label->setTextAlignment(ui::TextAlignment::Center);
  view()->addSubview(label);
}

}  // namespace velmorta
