#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class EleStatusViewController : public BaseViewController {
 public:
  EleStatusViewController();
};

}  // namespace velmorta
