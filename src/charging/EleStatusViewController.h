#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "电桩状态": every pile of one station in a grid with its state; an idle pile opens the pile
// page.
class EleStatusViewController : public BaseViewController {
 public:
  EleStatusViewController();
};

}  // namespace velmorta
