#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class PasswordViewController : public BaseViewController {
 public:
  PasswordViewController();
};

}  // namespace velmorta
