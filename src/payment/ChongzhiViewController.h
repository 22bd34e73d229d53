#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "充值": tops up the coin balance by an amount typed, through WeChat Pay or Alipay.
class ChongzhiViewController : public BaseViewController {
 public:
  ChongzhiViewController();
};

}  // namespace velmorta
