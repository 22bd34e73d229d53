// Opens nothing; sends nothing.
#include "stations/BuildFileViewController.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace velmorta {

BuildFileViewController::BuildFileViewController() {
  setHidesBottomBarWhenPushed(true);
}

void BuildFileViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("合作建桩");
  view()->setBackgroundColor(ui::Color::white());
  const auto screen = ui::mainScreenBounds();
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 64, screen.width, screen.height - 64});
  picture->setImage(ui::Image::named("合作建桩"));
  view()->addSubview(picture);
}

}  // namespace velmorta
