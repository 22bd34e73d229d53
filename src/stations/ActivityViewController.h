#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class ActivityViewController : public BaseViewController {
 public:
  ActivityViewController();
};

}  // namespace velmorta
