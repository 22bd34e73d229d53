#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "合作建桩": one picture about building charging piles with us.
class BuildFileViewController : public BaseViewController {
 public:
  BuildFileViewController();

  // ui::ViewController
  void viewDidLoad() override;
};

}  // namespace velmorta
