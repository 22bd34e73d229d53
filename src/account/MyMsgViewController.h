#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "我的信息": the phone number, the way to the login-password change, the user's consumption
// totals, and the logout.
class MyMsgViewController : public BaseViewController {
 public:
  MyMsgViewController();

  void creatLabelAndBtn();
  // Asks for the consumption totals of the stored number.
  void parseJsonURL();
  void clickMimaAction();
  void clickBackLoginAction();

  // The number shown; the user centre sets it before the push.
  std::string nameStr;
  // The last successful answer's "uInfoList".
  foundation::Json jsonArr = foundation::Json::array();

  static constexpr int kLogoutFailedAlertTag = 3;

  // ui::ViewController
  void viewDidLoad() override;

 private:
  // Back to the screen that opened this page, whatever was pushed above it meanwhile.
  void popSelf();

  std::shared_ptr<ui::Label> moneyText;
  std::shared_ptr<ui::Label> chargeText;
  std::shared_ptr<ui::Label> timeText;
  std::shared_ptr<ui::Label> numText;
};

}  // namespace velmorta
