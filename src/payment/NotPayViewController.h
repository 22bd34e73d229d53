#pragma once

#include "platform/ui/ViewController.h"

namespace velmorta {

// The "未支付" page of "我的订单": the unpaid orders, each with a button to pay it.
class NotPayViewController : public ui::ViewController {
 public:
  NotPayViewController();
};

}  // namespace velmorta
