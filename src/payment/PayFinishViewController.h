#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class PayFinishViewController : public BaseViewController {
 public:
  PayFinishViewController();
};

}  // namespace velmorta
