#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "优惠活动": the offers page, empty for now.
class ActivityViewController : public BaseViewController {
 public:
  ActivityViewController();
};

}  // namespace velmorta
