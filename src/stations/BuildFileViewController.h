#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class BuildFileViewController : public BaseViewController {
 public:
  BuildFileViewController();
};

}  // namespace velmorta
