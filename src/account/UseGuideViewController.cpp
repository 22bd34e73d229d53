// Opens nothing; sends nothing.
#include "account/UseGuideViewController.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

namespace velmorta {

UseGuideViewController::UseGuideViewController() = default;

void UseGuideViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("使用指南");
  view()->setBackgroundColor(ui::Color::white());
  const auto screen = ui::mainScreenBounds();
  const double W = screen.width;
  const double H = screen.height;

  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
  scroll->setContentSize({W, 5 * H});
  scroll->setScrollEnabled(true);
  scroll->setShowsVerticalScrollIndicator(false);
  view()->addSubview(scroll);

  // Stretched to five screen heights on purpose: the guide is read by scrolling down it.
  auto guide = std::make_shared<ui::ImageView>(ui::Rect{0, 0, W, 5 * H});
  guide->setImage(ui::Image::named("使用指引"));
  scroll->addSubview(guide);
}

}  // namespace velmorta
