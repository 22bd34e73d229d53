#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "合作建桩": one picture about building piles in partnership.
class BuildFileViewController : public BaseViewController {
 public:
  BuildFileViewController();
};

}  // namespace velmorta
