#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class MyMoneyViewController : public BaseViewController {
 public:
  MyMoneyViewController();
};

}  // namespace velmorta
