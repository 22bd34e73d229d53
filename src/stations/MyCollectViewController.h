#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class MyCollectViewController : public BaseViewController {
 public:
  MyCollectViewController();
};

}  // namespace velmorta
