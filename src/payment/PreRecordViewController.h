#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "充值记录": the past top-ups of the coin balance, with method, amount and time.
class PreRecordViewController : public BaseViewController {
 public:
  PreRecordViewController();
};

}  // namespace velmorta
