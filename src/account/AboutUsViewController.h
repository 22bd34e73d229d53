#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "关于我们": one picture about the service.
class AboutUsViewController : public BaseViewController {
 public:
  AboutUsViewController();

  // ui::ViewController
  void viewDidLoad() override;
};

}  // namespace velmorta
