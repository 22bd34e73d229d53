// Opens nothing; sends nothing.
#include "stations/ActivityViewController.h"

namespace velmorta {

ActivityViewController::ActivityViewController() {
  // Set in the constructor, so the bottom bar is already hidden when the page is pushed.
  setHidesBottomBarWhenPushed(true);
}

void ActivityViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("优惠活动");
  // The page shows only a white background.
  view()->setBackgroundColor(ui::Color::white());
}

}  // namespace velmorta
