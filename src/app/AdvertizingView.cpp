/*
 * Builds the guide's paged pictures lazily. The constructor only makes the button and the scroll
 * view; the first move into a superview lays them out, with pages as wide as the screen and
 * pictures as tall as the view's own bounds, and puts the button on the third picture.
 */
#include "app/AdvertizingView.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace velmorta {

AdvertizingView::AdvertizingView(const ui::Rect& frame) : ui::View(frame) {
  // Subviews are added once the view is owned (a view cannot hand itself out while it is made).
  commitButton = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  scrollView = std::make_shared<ui::ScrollView>();
}

void AdvertizingView::didMoveToSuperview() {
  // The flag makes build run once, so a later move into a superview does not add a second set of
  // pages.
  if (!built_) build();
}

void AdvertizingView::build() {
  built_ = true;
  const auto screen = ui::mainScreenBounds();
  const double W = screen.width, H = screen.height;
  const double h = bounds().height;

  scrollView->setFrame({0, 0, W, H});
  scrollView->setContentSize({3 * W, h});
  scrollView->setPagingEnabled(true);
  scrollView->setShowsHorizontalScrollIndicator(false);
  scrollView->setBounces(false);
  addSubview(scrollView);

  for (int page = 0; page < 3; ++page) {
    // Each page starts one screen width further right: on a 375-point-wide screen the third
    // picture starts at x = 750.
    auto picture = std::make_shared<ui::ImageView>(ui::Rect{page * W, 0, W, h});
    picture->setImage(ui::Image::named(std::to_string(page + 1) + ".png"));
    scrollView->addSubview(picture);
    if (page == 2) {
      picture->setUserInteractionEnabled(true);
      commitButton->setFrame({W / 2 - 100, 0.9 * H - 40, 200, 40});
      picture->addSubview(commitButton);
    }
  }
}

}  // namespace velmorta
