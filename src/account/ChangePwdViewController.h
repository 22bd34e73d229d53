#pragma once

#include <memory>

#include "account/PasswordFormViewController.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "修改登录密码": a logged-in user replaces the login password with the old one.
class ChangePwdViewController : public PasswordFormViewController {
 public:
  ChangePwdViewController();

  void clickSureAction(const ui::Sender& sender);

  // ui::ViewController
  void viewDidLoad() override;

 private:
  // Outlets (resources/layouts/ChangePwdViewController.json).
  std::shared_ptr<ui::TextField> yuanTF;  // the old ("original") password
  std::shared_ptr<ui::TextField> pwdTF;
  std::shared_ptr<ui::TextField> againPwdTF;
};

}  // namespace velmorta
