#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "地锁管理": parking locks are not supported yet; the page says so.
class LockViewController : public BaseViewController {
 public:
  LockViewController();

  // ui::ViewController
  void viewDidLoad() override;
};

}  // namespace velmorta
