#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class ChongzhiViewController : public BaseViewController {
 public:
  ChongzhiViewController();
};

}  // namespace velmorta
