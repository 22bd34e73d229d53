#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "我的钱包": the coin balance, with the ways to recharge, see past top-ups and change the pay
// password.
class MyMoneyViewController : public BaseViewController {
 public:
  MyMoneyViewController();
};

}  // namespace velmorta
