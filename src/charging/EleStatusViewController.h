#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class EleStatusViewController : public BaseViewController {
 public:
  EleStatusViewController();
};

}  // namespace velmorta
