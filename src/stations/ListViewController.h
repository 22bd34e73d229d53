#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "列表": the stations near a position, page by page, with distance, pile counts and stars.
class ListViewController : public BaseViewController {
 public:
  ListViewController();
};

}  // namespace velmorta
