#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "我的订单": the unpaid and the paid orders on two pages, switched by two buttons or a swipe.
class MyOrderViewController : public BaseViewController {
 public:
  MyOrderViewController();
};

}  // namespace velmorta
