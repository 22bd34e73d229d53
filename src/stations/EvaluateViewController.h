#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "全部评论": every comment written about one station.
class EvaluateViewController : public BaseViewController {
 public:
  EvaluateViewController();
};

}  // namespace velmorta
