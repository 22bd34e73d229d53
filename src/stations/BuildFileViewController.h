#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class BuildFileViewController : public BaseViewController {
 public:
  BuildFileViewController();
};

}  // namespace velmorta
