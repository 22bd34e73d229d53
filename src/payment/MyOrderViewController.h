#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class MyOrderViewController : public BaseViewController {
 public:
  MyOrderViewController();
};

}  // namespace velmorta
