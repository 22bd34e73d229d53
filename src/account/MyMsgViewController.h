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

  // Builds the rows, the four totals and the logout button.
  void creatLabelAndBtn();
  // Asks for the consumption totals of the stored number.
  void parseJsonURL();
  // The "修改密码" ("mima": password) row's arrow: opens the login-password change.
  void clickMimaAction();
  // "退出登录": logs out at the server, then here.
  void clickBackLoginAction();

  // Inputs, set before the push.
  std::string nameStr;  // the phone number shown

  static constexpr int kLogoutFailedAlertTag = 3;

  // ui::ViewController
  void viewDidLoad() override;

 private:
  // Back to the screen that opened this page, whatever was pushed above it meanwhile.
  void popSelf();

  // The last successful answer's "uInfoList".
  foundation::Json jsonArr = foundation::Json::array();
  // The totals: amount spent, energy charged, time charged, number of charges.
  std::shared_ptr<ui::Label> moneyText;
  std::shared_ptr<ui::Label> chargeText;
  std::shared_ptr<ui::Label> timeText;
  std::shared_ptr<ui::Label> numText;
};

}  // namespace velmorta
