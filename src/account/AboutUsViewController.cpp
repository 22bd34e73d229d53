// Opens nothing; sends nothing.
#include "account/AboutUsViewController.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace velmorta {

AboutUsViewController::AboutUsViewController() {
  setHidesBottomBarWhenPushed(true);
}

void AboutUsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("关于我们");
  view()->setBackgroundColor(ui::Color::white());
  const auto screen = ui::mainScreenBounds();
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 64, screen.width, screen.height - 64});
  picture->setImage(ui::Image::named("沐橙介绍页"));
  view()->addSubview(picture);
}

}  // namespace velmorta
