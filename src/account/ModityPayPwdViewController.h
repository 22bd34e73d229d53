#pragma once

#include <memory>

#include "account/PayPasswordViewController.h"
#include "platform/ui/TextField.h"

namespace velmorta {

// "修改支付密码": replaces the six-digit pay password, given the old one.
class ModityPayPwdViewController : public PayPasswordViewController {
 public:
  ModityPayPwdViewController();

  void clickSureAction(const ui::Sender& sender);

  // ui::ViewController
  void viewDidLoad() override;

 private:
  // Outlets (resources/layouts/ModityPayPwdViewController.json).
  std::shared_ptr<ui::TextField> yuanTF;  // the old ("original") pay password
  std::shared_ptr<ui::TextField> newsTF;
  std::shared_ptr<ui::TextField> againNewTF;
};

}  // namespace velmorta
