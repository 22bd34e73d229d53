#pragma once

#include "payment/OrderLabels.h"
#include "platform/foundation/Json.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "订单信息": the details of one paid order. Its layout comes from the interface file named
// after the class; it sends nothing.
class PayFinishViewController : public BaseViewController {
 public:
  PayFinishViewController();

  // Input, set before the push: the order, an element of the paid orders' "data".
  foundation::Json dic = foundation::Json::object();

  // ui::ViewController
  void viewDidLoad() override;

 private:
  // Outlets of the interface file: no energy price, coupon or times here.
  OrderLabels labels;
};

}  // namespace velmorta
