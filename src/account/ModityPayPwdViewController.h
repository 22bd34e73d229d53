#pragma once

#include <memory>

#include "app/BaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "修改支付密码": replaces the six-digit pay password, given the old one.
class ModityPayPwdViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  ModityPayPwdViewController();

  void clickSureAction(const ui::Sender& sender);

  static constexpr int kDoneAlertTag = 10;

  // Outlets (resources/layouts/ModityPayPwdViewController.json).
  std::shared_ptr<ui::TextField> yuanTF;
  std::shared_ptr<ui::TextField> newsTF;
  std::shared_ptr<ui::TextField> againNewTF;

  // ui::ViewController
  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  void showAlert(const std::string& message, int tag = 0);
};

}  // namespace velmorta
