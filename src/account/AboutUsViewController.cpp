// Opens nothing; sends nothing.
#include "account/AboutUsViewController.h"

namespace velmorta {

// Hiding the bottom bar is set in the constructor, so it is already in place when the page is
// pushed.
AboutUsViewController::AboutUsViewController() {
  setHidesBottomBarWhenPushed(true);
}

void AboutUsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("关于我们");
  showPicturePage("沐橙介绍页");
}

}  // namespace velmorta
