// Opens nothing; sends nothing.
#include "stations/AppointmentViewController.h"

namespace velmorta {

AppointmentViewController::AppointmentViewController() {
  // Hidden from construction, so the bottom bar is gone before any push.
  setHidesBottomBarWhenPushed(true);
}

void AppointmentViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("我的预约");
  // The notice takes the place of any page content.
  showNoticePage("暂不支持预约");
}

}  // namespace velmorta
