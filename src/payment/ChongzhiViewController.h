#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class ChongzhiViewController : public BaseViewController {
 public:
  ChongzhiViewController();
};

}  // namespace velmorta
