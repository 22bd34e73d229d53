#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "我的预约": appointments are not supported yet; the page says so.
class AppointmentViewController : public BaseViewController {
 public:
  AppointmentViewController();
};

}  // namespace velmorta
