#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class ActivityViewController : public BaseViewController {
 public:
  ActivityViewController();
};

}  // namespace velmorta
