#pragma once

#include <string>

#include "net/MHNetworkManager.h"
#include "platform/ui/AlertView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// What every screen that sets a password shares: a touch on the background closes the keyboard,
// and the success alert, once answered, closes the screen.
class PasswordFormViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  static constexpr int kDoneAlertTag = 10;

  PasswordFormViewController();

  // "提示" / `message` with "确认", which closes the screen.
  void showDoneAlert(const std::string& message);
  // The answer to a new login password: `done` only when the server says "success"; otherwise
  // its own words, or `failed` when it gives none (a refusal, such as a wrong code or a wrong old
  // password, must not read as a new password).
  void showPasswordAnswer(const Answer& answer, const std::string& done, const std::string& failed);

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
};

}  // namespace velmorta
