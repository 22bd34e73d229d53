#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class EvaluateViewController : public BaseViewController {
 public:
  EvaluateViewController();
};

}  // namespace velmorta
