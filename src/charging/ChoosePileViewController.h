#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class ChoosePileViewController : public BaseViewController {
 public:
  ChoosePileViewController();
};

}  // namespace velmorta
