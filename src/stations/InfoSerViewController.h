#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class InfoSerViewController : public BaseViewController {
 public:
  InfoSerViewController();
};

}  // namespace velmorta
