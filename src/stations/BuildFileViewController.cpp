// Opens nothing; sends nothing.
#include "stations/BuildFileViewController.h"

namespace velmorta {

BuildFileViewController::BuildFileViewController() {
  // Set in the constructor so the bottom bar is already hidden when this page is pushed.
  setHidesBottomBarWhenPushed(true);
}

void BuildFileViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("合作建桩");
  showPicturePage("合作建桩");
}

}  // namespace velmorta
