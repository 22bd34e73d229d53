#pragma once

#include <memory>

#include "charging/ScanModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "输入终端号": the pile's serial typed by hand instead of scanned.
class SecondViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  // Hides the tab bar while the page is on the stack (and so on every screen above it).
  SecondViewController();

  void initField();
  void SureAction();

  std::shared_ptr<ui::TextField> numberField;
  std::shared_ptr<ScanModel> scanModel;

  // ui::ViewController
  void viewDidLoad() override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
};

}  // namespace velmorta
