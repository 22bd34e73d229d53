#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class InfoSerViewController : public BaseViewController {
 public:
  InfoSerViewController();
};

}  // namespace velmorta
