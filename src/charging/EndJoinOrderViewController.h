#pragma once

#include "platform/foundation/Json.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

class EndJoinOrderViewController : public BaseViewController {
 public:
  EndJoinOrderViewController();

  // Input, set before the push: the "order" of the stop answer.
  foundation::Json dic = foundation::Json::object();
};

}  // namespace velmorta
