// Opens nothing; sends nothing.
#include "account/LockViewController.h"

namespace velmorta {

LockViewController::LockViewController() {
  setHidesBottomBarWhenPushed(true);
}

void LockViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("地锁管理");
  showNoticePage("暂不支持地锁管理");
}

}  // namespace velmorta
