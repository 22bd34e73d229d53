#pragma once

#include <cstdint>

#include "widgets/BaseViewController.h"

namespace velmorta {

// The pile grid of one station.
class EleStatusViewController : public BaseViewController {
 public:
  EleStatusViewController();

  // Input, set before the push: the station whose piles are shown.
  void setStationId(std::int64_t stationId) { stationId_ = stationId; }
  std::int64_t stationId() const { return stationId_; }

 private:
  std::int64_t stationId_ = 0;
};

}  // namespace velmorta
