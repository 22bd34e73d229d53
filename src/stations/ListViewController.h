#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class ListViewController : public BaseViewController {
 public:
  ListViewController();
};

}  // namespace velmorta
