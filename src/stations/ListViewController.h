#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class ListViewController : public BaseViewController {
 public:
  ListViewController();
};

}  // namespace velmorta
