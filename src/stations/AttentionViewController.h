#pragma once

#include "platform/ui/ViewController.h"

namespace velmorta {

class AttentionViewController : public ui::ViewController {
 public:
  AttentionViewController();
};

}  // namespace velmorta
