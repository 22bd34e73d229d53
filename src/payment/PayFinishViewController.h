#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class PayFinishViewController : public BaseViewController {
 public:
  PayFinishViewController();
};

}  // namespace velmorta
