#include "account/PasswordFormViewController.h"

#include "platform/foundation/Log.h"

namespace velmorta {

PasswordFormViewController::PasswordFormViewController() {
  setEndsEditingOnTouch(true);
}

void PasswordFormViewController::showDoneAlert(const std::string& message) {
  showAlert(message, "确认", kDoneAlertTag);
}

void PasswordFormViewController::showPasswordAnswer(const Answer& answer, const std::string& done,
                                                    const std::string& failed) {
  foundation::Log::info(answer.dic.dump());
  if (answer.succeeded()) {
    showDoneAlert(done);
    return;
  }
  // The server explains a refusal in a "msg" that is a string; a "msg" that is a number, null,
  // empty or missing explains nothing, so the screen's own `failed` text is shown instead.
  const std::string said = answer.msg.value_or("");
  showAlert(said.empty() ? failed : said);
}

void PasswordFormViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                               int buttonIndex) {
  if (alertView.tag() == kDoneAlertTag && buttonIndex == 0) backAction();
}

}  // namespace velmorta
