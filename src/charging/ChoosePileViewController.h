#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class ChoosePileViewController : public BaseViewController {
 public:
  ChoosePileViewController();
};

}  // namespace velmorta
