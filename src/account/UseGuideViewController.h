#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "使用指南": the usage guide, one tall picture read by scrolling.
class UseGuideViewController : public BaseViewController {
 public:
  UseGuideViewController();

  // ui::ViewController
  void viewDidLoad() override;
};

}  // namespace velmorta
