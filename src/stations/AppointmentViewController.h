#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class AppointmentViewController : public BaseViewController {
 public:
  AppointmentViewController();
};

}  // namespace velmorta
