#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

class CommentsViewController : public BaseViewController {
 public:
  CommentsViewController();
};

}  // namespace velmorta
