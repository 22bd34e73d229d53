#pragma once

#include <cstdint>
#include <string>

#include "widgets/BaseViewController.h"

namespace velmorta {

// "全部评论": every comment written about one station.
class EvaluateViewController : public BaseViewController {
 public:
  EvaluateViewController();

  // Inputs, set before the push.
  std::int64_t stationId = 0;
  std::string limit;  // how many comments to ask for: the station's comment count as received
};

}  // namespace velmorta
