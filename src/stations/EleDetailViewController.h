#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class EleDetailViewController : public BaseViewController {
 public:
  EleDetailViewController();
};

}  // namespace velmorta
