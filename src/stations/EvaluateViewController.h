#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class EvaluateViewController : public BaseViewController {
 public:
  EvaluateViewController();
};

}  // namespace velmorta
