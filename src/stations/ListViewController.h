#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "列表": the stations near a position, page by page, with distance, pile counts and stars.
class ListViewController : public BaseViewController {
 public:
  ListViewController();

  // Inputs, set before the push.
  double latitude = 0;   // degrees; where distances are measured from
  double longitude = 0;  // degrees
};

}  // namespace velmorta
