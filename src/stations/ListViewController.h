#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// The stations near a position, page by page.
class ListViewController : public BaseViewController {
 public:
  ListViewController();

  // Inputs, set before the push.
  double latitude = 0;   // degrees; where distances are measured from
  double longitude = 0;  // degrees
};

}  // namespace velmorta
