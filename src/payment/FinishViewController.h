#pragma once

#include "platform/ui/ViewController.h"

namespace velmorta {

class FinishViewController : public ui::ViewController {
 public:
  FinishViewController();
};

}  // namespace velmorta
