#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class PayViewController : public BaseViewController {
 public:
  PayViewController();
};

}  // namespace velmorta
