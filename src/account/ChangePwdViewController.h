#pragma once

#include <memory>

#include "app/BaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "修改登录密码": a logged-in user replaces the login password with the old one.
class ChangePwdViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  ChangePwdViewController();

  void clickSureAction(const ui::Sender& sender);

  // ui::ViewController
  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // Outlets (resources/layouts/ChangePwdViewController.json).
  std::shared_ptr<ui::TextField> yuanTF;
  std::shared_ptr<ui::TextField> pwdTF;
  std::shared_ptr<ui::TextField> againPwdTF;
};

}  // namespace velmorta
