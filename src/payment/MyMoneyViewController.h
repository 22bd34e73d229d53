#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class MyMoneyViewController : public BaseViewController {
 public:
  MyMoneyViewController();
};

}  // namespace velmorta
