#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class PayViewController : public BaseViewController {
 public:
  PayViewController();
};

}  // namespace velmorta
