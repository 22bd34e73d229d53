#pragma once

#include <cstdint>
#include <string>

#include "widgets/BaseViewController.h"

namespace velmorta {

// "电站详情": one station with its piles, opening time, prices by period and latest comment, a
// favourite toggle, and the ways to its pile grid and its comments.
class EleDetailViewController : public BaseViewController {
 public:
  EleDetailViewController();

  // Inputs, set before the push.
  std::int64_t stationId = 0;
  std::string meterStr;  // the opener's distance text, shown as it is
  std::string nameStr;   // the station's name
  std::string placeStr;  // the station's address
};

}  // namespace velmorta
