#pragma once

#include <cstdint>

#include "widgets/BaseViewController.h"

namespace velmorta {

// "评论": rates a station with one to five stars and a text, and sends both.
class CommentsViewController : public BaseViewController {
 public:
  CommentsViewController();

  // Inputs, set before the push.
  std::int64_t staId = 0;  // the station commented on
};

}  // namespace velmorta
