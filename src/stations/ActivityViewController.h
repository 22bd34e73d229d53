#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "优惠活动": offers are not published yet; the page is empty.
class ActivityViewController : public BaseViewController {
 public:
  ActivityViewController();

  // ui::ViewController
  void viewDidLoad() override;
};

}  // namespace velmorta
