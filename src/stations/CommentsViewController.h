#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "评论": rates a station with one to five stars and a text, and sends both.
class CommentsViewController : public BaseViewController {
 public:
  CommentsViewController();
};

}  // namespace velmorta
