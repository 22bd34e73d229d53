#pragma once

#include "platform/ui/ViewController.h"

namespace velmorta {

class NotPayViewController : public ui::ViewController {
 public:
  NotPayViewController();
};

}  // namespace velmorta
