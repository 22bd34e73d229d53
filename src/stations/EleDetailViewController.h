#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class EleDetailViewController : public BaseViewController {
 public:
  EleDetailViewController();
};

}  // namespace velmorta
