#pragma once

#include "platform/ui/ViewController.h"

namespace velmorta {

// The "已支付" page of "我的订单": the paid orders; a row opens its details.
class FinishViewController : public ui::ViewController {
 public:
  FinishViewController();
};

}  // namespace velmorta
