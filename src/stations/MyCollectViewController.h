#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "我的收藏": the user's favourite stations; a row opens the station, its button removes it.
class MyCollectViewController : public BaseViewController {
 public:
  MyCollectViewController();
};

}  // namespace velmorta
