// Opens nothing; sends nothing.
#include "stations/AppointmentViewController.h"

#include "platform/ui/Label.h"

namespace velmorta {

AppointmentViewController::AppointmentViewController() {
  setHidesBottomBarWhenPushed(true);
}

void AppointmentViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("我的预约");
  view()->setBackgroundColor(ui::Color::white());
  const auto screen = ui::mainScreenBounds();
  auto label = std::make_shared<ui::Label>(ui::Rect{0, screen.height / 2, screen.width, 20});
  label->setText("暂不支持预约");
  label->setTextAlignment(ui::TextAlignment::Center);
  view()->addSubview(label);
}

}  // namespace velmorta
