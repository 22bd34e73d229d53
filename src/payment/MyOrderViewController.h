#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class MyOrderViewController : public BaseViewController {
 public:
  MyOrderViewController();
};

}  // namespace velmorta
