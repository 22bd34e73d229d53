#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class PreRecordViewController : public BaseViewController {
 public:
  PreRecordViewController();
};

}  // namespace velmorta
