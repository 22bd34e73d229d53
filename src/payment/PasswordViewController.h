#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class PasswordViewController : public BaseViewController {
 public:
  PasswordViewController();
};

}  // namespace velmorta
