#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class AppointmentViewController : public BaseViewController {
 public:
  AppointmentViewController();
};

}  // namespace velmorta
