#include "stations/StationAnnotation.h"

namespace velmorta {

StationAnnotation::StationAnnotation(std::shared_ptr<const StationTable> stations,
                                     std::uint32_t row)
    : stations_(std::move(stations)), row_(row) {
  // Only a station with a place has a pin.
  if (const auto place = stations_->coordinate(row_)) setCoordinate(*place);
  setTitle(std::string(stations_->name(row_)));
  setSubtitle(std::string(stations_->location(row_)));
}

}  // namespace velmorta
