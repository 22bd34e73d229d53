#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class MyCollectViewController : public BaseViewController {
 public:
  MyCollectViewController();
};

}  // namespace velmorta
