#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "沐橙收银台": the amount due for one order and three ways to pay it: WeChat Pay, Alipay or
// the coin balance with the pay password.
class PayViewController : public BaseViewController {
 public:
  PayViewController();
};

}  // namespace velmorta
