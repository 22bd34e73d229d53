#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "设置密码": sets the six-digit pay password for the first time.
class PasswordViewController : public BaseViewController {
 public:
  PasswordViewController();
};

}  // namespace velmorta
