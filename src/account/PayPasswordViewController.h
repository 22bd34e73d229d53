#pragma once

#include <string>

#include "account/PasswordFormViewController.h"

namespace velmorta {

// What the two screens that replace the pay password share: the check of the new entry before
// anything is sent, and their "提示" alerts, of which only the success alert leads on (back to
// the screen that opened them).
class PayPasswordViewController : public PasswordFormViewController {
 protected:
  // Whether the new password may be sent: six ASCII digits (else "请输入六位数密码"), typed the
  // same twice (else `mismatchMessage`, or nothing is said when it is empty).
  bool acceptsNewPassword(const std::string& newPassword, const std::string& again,
                          const std::string& mismatchMessage);
};

}  // namespace velmorta
