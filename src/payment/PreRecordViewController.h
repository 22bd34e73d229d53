#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class PreRecordViewController : public BaseViewController {
 public:
  PreRecordViewController();
};

}  // namespace velmorta
