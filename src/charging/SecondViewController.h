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

  // Builds the hint, the number field, "确认" and the logo.
  void initField();
  // "确认": looks the typed number up.
  void SureAction();

  // ui::ViewController
  void viewDidLoad() override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  std::shared_ptr<ui::TextField> numberField;
  std::shared_ptr<ScanModel> scanModel;  // the looked-up pile
};

}  // namespace velmorta
