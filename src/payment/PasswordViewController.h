#pragma once

#include <memory>

#include "account/PasswordFormViewController.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "设置密码": fixes the six-digit pay password for the first time, typed twice. The wallet opens
// it for a user who has none; once the server has taken the password it goes back there.
class PasswordViewController : public PasswordFormViewController {
 public:
  PasswordViewController();

  // The confirm button: the length, then the two entries, then the request.
  void clickBtnAction();

  // ui::ViewController
  void viewDidLoad() override;

 private:
  std::shared_ptr<ui::TextField> tf1;  // the new pay password
  std::shared_ptr<ui::TextField> tf2;  // the same again
};

}  // namespace velmorta
