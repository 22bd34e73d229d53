#pragma once

#include <cstdint>
#include <memory>

#include "platform/sdk/PointAnnotation.h"
#include "stations/StationTable.h"

namespace velmorta {

// A station's pin: it carries its own station (the table it came from and its row), so that
// everything the pin opens acts on that station, whatever else shares its name.
class StationAnnotation : public sdk::PointAnnotation {
 public:
  StationAnnotation(std::shared_ptr<const StationTable> stations, std::uint32_t row);

  MapModel station() const { return stations_->record(row_); }
  bool isCompanyStation() const { return stations_->isCompanyStation(row_); }

 private:
  std::shared_ptr<const StationTable> stations_;
  std::uint32_t row_;
};

}  // namespace velmorta
