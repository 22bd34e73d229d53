#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "电站详情": one station with its piles, opening time, prices by period and latest comment, a
// favourite toggle, and the ways to its pile grid and its comments.
class EleDetailViewController : public BaseViewController {
 public:
  EleDetailViewController();
};

}  // namespace velmorta
