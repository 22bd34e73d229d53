#pragma once

#include "platform/foundation/Json.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "订单": the bill of a stopped charge, with the way to pay it and the way back to the first tab.
class EndJoinOrderViewController : public BaseViewController {
 public:
  EndJoinOrderViewController();

  // Input, set before the push: the "order" of the stop answer.
  foundation::Json dic = foundation::Json::object();
};

}  // namespace velmorta
