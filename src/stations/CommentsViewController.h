#pragma once

#include "app/BaseViewController.h"

namespace velmorta {

class CommentsViewController : public BaseViewController {
 public:
  CommentsViewController();
};

}  // namespace velmorta
