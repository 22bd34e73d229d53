#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "订单信息": the details of one paid order.
class PayFinishViewController : public BaseViewController {
 public:
  PayFinishViewController();
};

}  // namespace velmorta
